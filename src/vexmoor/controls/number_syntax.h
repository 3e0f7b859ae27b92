// What may be typed into the numeric controls.
#pragma once

#include "vexmoor/platform/types.h"
#include "vexmoor/scanevent/parse_state.h"

namespace Vexmoor::detail {

struct NumberSyntax {
  bool allowsSign = false;
  /// The most characters of the mantissa, its separator included.
  UINT digitLimit = 0;

  UINT decimals = 0;
  char16_t separator = u'.';
  /// A lone '*' is a whole value.
  bool allowsStar = false;
};

/// Both read the zero-terminated `text`, which may have blanks around the number, and leave it at
/// the first unit that does not belong.
ParseState ScanInteger(const char16_t*& text, const NumberSyntax& syntax);
ParseState ScanDecimal(const char16_t*& text, const NumberSyntax& syntax);

}  // namespace Vexmoor::detail

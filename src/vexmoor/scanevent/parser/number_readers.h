// The checks on the numbers in a filter string.
//
// Each reader drops from `text` what it accepted. It answers `Complete` at the end of the text,
// `NumberEnded` at a character that is none of its business, and `Error` for too many digits or
// decimals. A number may lack digits, since it may still be being typed.
#pragma once

#include <string_view>

#include "vexmoor/scanevent/parse_state.h"

namespace Vexmoor::detail {

struct NumberForm {
  /// Before and after the point together.
  int digits;
  int decimals;
  /// Whether a blank may follow the decimals of a signed number.
  bool blankEnds = false;
};

constexpr bool IsSign(char16_t unit) { return unit == u'+' || unit == u'-'; }

/// Digits with at most one point.
ParseState SimpleDouble(std::u16string_view& text, NumberForm form);

/// The same after an optional sign. A second point or a later sign is an error.
ParseState SimpleSignedDouble(std::u16string_view& text, NumberForm form);

/// Two signed numbers joined by '-'. `second` becomes the text after the '-', if there is one.
ParseState SimpleDoubleRange(std::u16string_view& text, std::u16string_view& second,
                             NumberForm form);

/// An unsigned number, '@', and a signed one.
ParseState SimpleDoubleAtDouble(std::u16string_view& text, NumberForm first, NumberForm second);

}  // namespace Vexmoor::detail

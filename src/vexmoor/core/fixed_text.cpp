/*
 * Converts between strings and fixed-width fields padded with zeros.
 */
#include "vexmoor/core/fixed_text.h"

#include <algorithm>

namespace Vexmoor {

CString GetText(std::span<const char16_t> field) {
  const std::u16string_view units(field.data(), field.size());
  return units.substr(0, units.find(u'\0'));
}

void SetText(std::span<char16_t> field, std::u16string_view text) {
  // The field must have at least one unit, or the size wraps.
  const std::size_t length = text.copy(field.data(), field.size() - 1);
  std::ranges::fill(field.subspan(length), u'\0');
}

}  // namespace Vexmoor

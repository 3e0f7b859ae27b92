// Texts in the fixed-width fields of stored structs.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The field up to its first zero; all of it when it has none.
inline CString GetText(std::span<const char16_t> field) {
  const std::u16string_view units(field.data(), field.size());
  return units.substr(0, units.find(u'\0'));
}

/// Stores as much of `text` as leaves room for the terminator, and zeros after it.
inline void SetText(std::span<char16_t> field, std::u16string_view text) {
  const std::size_t length = text.copy(field.data(), field.size() - 1);
  std::ranges::fill(field.subspan(length), u'\0');
}

}  // namespace Vexmoor

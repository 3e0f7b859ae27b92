// Texts in the fixed-width fields of stored structs.
#pragma once

#include <span>
#include <string_view>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The field up to its first zero; all of it when it has none.
CString GetText(std::span<const char16_t> field);

/// Stores as much of `text` as leaves room for the terminator, and zeros after it.
void SetText(std::span<char16_t> field, std::u16string_view text);

}  // namespace Vexmoor

// The string table: messages and the labels of enumerations, in US English.
#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/resources/string_ids.h"

namespace Vexmoor {

/// The text with that `StringId`; empty when there is none.
CString LoadString(int id);

/// Loads the text and returns 0, or empties `text` and returns -1 when there is none.
int SafeLoadString(CString& text, int id);
/// Takes a literal where a caller may give either; returns 0.
int SafeLoadString(CString& text, const char16_t* literal);

}  // namespace Vexmoor

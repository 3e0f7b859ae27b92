// The names that documents give their files.
#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// Sets `result` to `path` with "_" and the local time as yymmddHHMMSS before the extension, and
/// returns 1. A name that would be too long loses the end of its stamp. The two may be one object.
int TimeStampFileName(const CString& path, CString& result);

/// 1 when all that follows the first dot of the file's name is "gzt", in any case.
int IsGlarionLayoutFile(const CString& path);

namespace detail {

/// With its dot; empty for a type that has none.
const char16_t* DefaultExtension(WORD fileType);

/// `path` with the type's extension, unless it ends in an extension of that length.
CString WithDefaultExtension(const CString& path, WORD fileType);

/// Where a save of `path` that failed leaves what it wrote; never `path` itself.
CString CorruptedFileName(const CString& path);

}  // namespace detail
}  // namespace Vexmoor

// How many times this user has locked each document against saving. Paths are compared in their
// canonical form, and no process loses another's update.
#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor::detail {

int LockCount(const CString& path);
bool AddLock(const CString& path, WORD fileType);
/// False also when there was none.
bool RemoveLock(const CString& path);

}  // namespace Vexmoor::detail

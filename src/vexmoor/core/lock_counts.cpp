#include "vexmoor/core/lock_counts.h"

#include <limits>

#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/settings_key.h"

namespace Vexmoor::detail {
namespace {

constexpr char16_t kCountValue[] = u"Lock count";
constexpr char16_t kTypeValue[] = u"File type";

CTressalKey LockedFiles() { return {HKEY_CURRENT_USER, u"Locked Files", 1}; }

CString KeyName(const CString& path) { return CString::FromPath(CanonicalPath(path.ToPath())); }

}  // namespace

int LockCount(const CString& path) {
  int count = 0;
  CTressalKey(LockedFiles(), KeyName(path)).ReadInt(kCountValue, &count);
  return count;
}

bool AddLock(const CString& path, WORD fileType) {
  const SettingsLock lock(HKEY_CURRENT_USER);
  CTressalKey key(LockedFiles(), KeyName(path), 1);
  int count = 0;
  if (!key.ReadInt(kCountValue, &count) && !key.WriteInt(kTypeValue, fileType)) return false;
  return count < std::numeric_limits<int>::max() && key.WriteInt(kCountValue, count + 1);
}

bool RemoveLock(const CString& path) {
  const SettingsLock lock(HKEY_CURRENT_USER);
  const CString name = KeyName(path);
  CTressalKey key(LockedFiles(), name);
  int count = 0;
  if (!key.ReadInt(kCountValue, &count)) return false;
  return count > 1 ? key.WriteInt(kCountValue, count - 1) : LockedFiles().Delete(name);
}

}  // namespace Vexmoor::detail

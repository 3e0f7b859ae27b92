// Named values under nested keys, kept in text files (docs/settings.md). Nothing here throws; a
// result of 0 is a failure or a missing value.
#pragma once

#include <string>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/owner.h"

namespace Vexmoor {

namespace detail {
class KernelLock;
}

/// The two files.
enum class SettingsRoot {
  /// What the user chooses.
  Preferences,
  /// What the library notes for the user: the lock counts.
  UserState,
};
inline constexpr SettingsRoot HKEY_CURRENT_USER = SettingsRoot::UserState;

/// Keeps every other thread and process from changing `root` while it lives, which makes a read
/// and the write that depends on it one step. It may be nested.
class SettingsLock {
 public:
  explicit SettingsLock(SettingsRoot root);
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;
  ~SettingsLock();

  /// Without the lock, every write fails.
  bool IsOwned() const;

 private:
  SettingsRoot m_root;
  /// Null in a nested lock.
  detail::Owner<detail::KernelLock> m_lock;
};

/// One key. Its name may be any text, such as a path, and case matters. Every read sees the file as
/// it is now, and every write is in the file when it returns.
class CTressalKey {
 public:
  /// Without `create`, a key that does not exist is not valid. A new key is stored with its first
  /// value. The last argument has no meaning.
  CTressalKey(SettingsRoot root, const CString& name, int create = 0, int reserved = 0);
  CTressalKey(const CTressalKey& parent, const CString& name, int create = 0, int reserved = 0);

  int IsValid() const { return m_isValid; }
  void Close() { m_isValid = false; }

  /// These leave `value` alone when they fail.
  int ReadInt(const CString& name, int* value) const;
  int ReadDouble(const CString& name, double* value) const;
  int ReadString(const CString& name, CString* value) const;

  int WriteInt(const CString& name, int value);
  int WriteDouble(const CString& name, double value);
  int WriteString(const CString& name, const CString& value);

  /// Removes a subkey and everything in it.
  int Delete(const CString& subkey);

 private:
  SettingsRoot m_root;
  std::string m_section;
  bool m_isValid;
};

}  // namespace Vexmoor

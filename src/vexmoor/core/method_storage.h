#pragma once

#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/storage.h"
#include "vexmoor/platform/string_array.h"

namespace Vexmoor {

/// A method's compound file, open for reading, with some of the storages in its root.
///
/// The storages that it returns stay its own, and last until it opens them anew or ends. A failure
/// gives null, and leaves a status and a message.
class CMethodStg {
 public:
  CMethodStg() = default;
  explicit CMethodStg(const CString& path) { OpenRootStorage(path); }
  /// Opens the root and the storage for `GetMethodStg`, or neither. The name is not listed.
  CMethodStg(const CString& path, const CString& subStorageName);
  CMethodStg(const CMethodStg&) = delete;
  CMethodStg& operator=(const CMethodStg&) = delete;

  /// Closes whatever was open first.
  IStorage* OpenRootStorage(const CString& path);
  IStorage* GetRootStorage() const { return m_root.Get(); }

  IStorage* AddToOpenSubStorages(const CString& name);
  /// Opens all the storages in the root anew, or none of them. The status does not change.
  void OpenSubStorages();
  const CStringArray& GetSubStgNames() const { return m_names; }

  /// The open storage of that name, in any case. If any is listed, null means `GetMethodStg`.
  IStorage* FindSubStorageName(const char16_t* name) const;
  IStorage* FindSubStorageName(const CString& name) const;
  /// The first open storage.
  IStorage* GetMethodStg() const { return m_storages.empty() ? nullptr : m_storages.front().Get(); }

  /// The status of the last storage call; `S_FALSE` before the first.
  HRESULT GetLastErrCode() const { return m_status; }
  CString GetLastErrMsg() const { return m_message; }

 private:
  void CloseSubStorages();

  HRESULT m_status = S_FALSE;
  CString m_message;
  Ref<IStorage> m_root;
  /// The storage that the constructor opened by name, if any, and then one for each of `m_names`.
  std::vector<Ref<IStorage>> m_storages;
  CStringArray m_names;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/core/document.h"
#include "vexmoor/core/method_storage.h"
#include "vexmoor/core/record.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/string_array.h"

namespace Vexmoor {

/// What precedes an embedded method's compound file: its length, and the storages in it.
class CMethodInfo : public CQDObject {
 public:
  int OnCreate();

  DWORD DocumentSize() const { return m_documentSize; }
  void DocumentSize(DWORD bytes) { m_documentSize = bytes; }
  /// Where the compound file was when it was embedded; for information only.
  const CString& GetStorageFileName() const { return m_storageFileName; }
  void SetStorageFileName(const CString& path) { m_storageFileName = path; }

  /// They pair up by their indexes; only whole pairs are stored.
  const CStringArray& GetDescriptions() const { return m_descriptions; }
  const CStringArray& GetStorageNames() const { return m_storageNames; }
  void SetDescriptionsAndStorageNames(const CStringArray& descriptions,
                                      const CStringArray& storageNames);

 private:
  void Transfer(Archive& ar) override;

  DWORD m_documentSize = 0;
  CString m_storageFileName;
  CStringArray m_descriptions;
  CStringArray m_storageNames;
};

/// The instrument method inside a raw file: a compound file with a storage for each instrument.
/// It is used through a file of its own, which goes with this document.
class CMethodFile : public CBaseIO {
 public:
  /// The method at `offset` of the parent's file; an empty one when the parent is new.
  CMethodFile(const CBaseIO* parent, std::int64_t offset);
  /// Reads nothing but the header of the file at `path`.
  explicit CMethodFile(const CString& path = {});
  CMethodFile(const CMethodFile&) = delete;
  CMethodFile& operator=(const CMethodFile&) = delete;
  ~CMethodFile() override;

  /// The root storage, which stays this document's; null when there is none or it is damaged.
  IStorage* GetIStorage();
  CMethodStg& GetMethodStg() { return *m_storage; }

  /// Takes over the compound file at `path`, which it deletes when it is destroyed. The file that
  /// it held before is given back, or deleted if this document made it.
  void SetStorageFileName(const CString& path);
  /// The same with a file that the library made for this document, such as a copy of a method.
  void TakeOverCopy(const CString& path);
  /// Gives that file back: this document no longer uses or deletes it.
  void KeepStorageFile();
  /// Stops using that file: deletes it if this document made it, and otherwise gives it back.
  void LetGoOfStorageFile();

  const CStringArray& GetDescriptions() const { return m_info.GetDescriptions(); }
  const CStringArray& GetStorageNames() const { return m_info.GetStorageNames(); }
  void SetDescriptionsAndStorageNames(const CStringArray& descriptions,
                                      const CStringArray& storageNames) {
    m_info.SetDescriptionsAndStorageNames(descriptions, storageNames);
  }
  /// The description of the storage with that name, in any case; null when there is no such
  /// storage. Throws `std::invalid_argument` when it has no description.
  const char16_t* FindDescription(const CString& storageName) const;

 private:
  int OnCreate() override { return m_info.OnCreate(); }
  void Transfer(Archive& ar) override;
  void Extract(Archive& ar);
  void Embed(Archive& ar);

  CMethodInfo m_info;
  /// Never the name in `m_info` that was read from a file.
  std::filesystem::path m_storageFile;
  /// The file is the library's own, which nobody else needs: an extracted method or a copy.
  bool m_madeTheFile = false;
  detail::Owner<CMethodStg> m_storage{new CMethodStg};
};

}  // namespace Vexmoor

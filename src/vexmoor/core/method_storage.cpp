#include "vexmoor/core/method_storage.h"

#include "vexmoor/core/storage_tools.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {

CMethodStg::CMethodStg(const CString& path, const CString& subStorageName)
    : m_status(StgIsStorageFile(path)) {
  if (m_status != S_OK) {
    m_message = Format(
        u"Unable to open method file: %s\nIt is not a Compound File\n"
        u"StgIsStorageFile() returned an HRESULT of %8.8X.\n",
        path, m_status);
    return;
  }
  m_status = StgOpenStorage(path, kReadRootMode, m_root.Put());
  if (Failed(m_status)) {
    m_message =
        Format(u"Unable to open method file: %s\nStgOpenStorage() returned an HRESULT of %8.8X.\n",
               path, m_status);
    return;
  }
  Ref<IStorage> storage;
  m_status = m_root->OpenStorage(subStorageName, kReadElementMode, storage.Put());
  if (Failed(m_status)) {
    m_root.Reset();
    m_message =
        Format(u"Unable to open %s substorage.\nOpenStorage() returned an HRESULT of %8.8X.\n",
               subStorageName, m_status);
    return;
  }
  m_storages.push_back(std::move(storage));
}

IStorage* CMethodStg::OpenRootStorage(const CString& path) {
  CloseSubStorages();
  m_root.Reset();
  m_status = StgIsStorageFile(path);
  if (m_status == STG_E_FILENOTFOUND) {
    m_message = Format(u"Unable to locate file\nFile: %s\n", path);
  } else if (m_status != S_OK) {
    m_message = Format(
        u"File is not a Compound File\nFile: %s\nStgIsStorageFile() returned an HRESULT of "
        u"%8.8X.\n",
        path, m_status);
  } else if (m_status = StgOpenStorage(path, kReadRootMode, m_root.Put()); Failed(m_status)) {
    m_message =
        Format(u"Unable to open file\nStgOpenStorage() returned an HRESULT of %8.8X.\n", m_status);
  }
  return m_root.Get();
}

IStorage* CMethodStg::AddToOpenSubStorages(const CString& name) {
  m_message.Empty();
  if (!m_root) {
    m_status = S_FALSE;
    m_message = LoadString(StringId::kRootStorageNotOpen);
    return nullptr;
  }
  Ref<IStorage> storage;
  m_status = m_root->OpenStorage(name, kReadElementMode, storage.Put());
  if (Failed(m_status)) {
    m_message = Format(LoadString(StringId::kSubstorageNotOpened), m_status);
    return nullptr;
  }
  m_names.Add(name);
  return m_storages.emplace_back(std::move(storage)).Get();
}

void CMethodStg::OpenSubStorages() {
  if (!m_root) return;
  CloseSubStorages();
  std::vector<IStorage*> opened;
  OpenAllSubStgsNoRecursion(*m_root, m_names, opened);
  for (IStorage* storage : opened) *m_storages.emplace_back().Put() = storage;
}

IStorage* CMethodStg::FindSubStorageName(const char16_t* name) const {
  if (name) return FindSubStorageName(CString(name));
  return m_names.IsEmpty() ? nullptr : GetMethodStg();
}

IStorage* CMethodStg::FindSubStorageName(const CString& name) const {
  auto storage = m_storages.end() - m_names.GetSize();
  for (const CString& listed : m_names) {
    if (listed.CompareNoCase(name) == 0) return storage->Get();
    ++storage;
  }
  return nullptr;
}

void CMethodStg::CloseSubStorages() {
  m_message.Empty();
  m_names.RemoveAll();
  m_storages.clear();
}

}  // namespace Vexmoor

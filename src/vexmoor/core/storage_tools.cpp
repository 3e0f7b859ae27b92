#include "vexmoor/core/storage_tools.h"

#include "vexmoor/core/method_storage.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor {
namespace {

constexpr DWORD kCreateMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

/// Clients catch this by pointer, and delete it.
[[noreturn]] void ThrowText(const CString& text) {
  throw new CString(text);  // NOLINT(misc-throw-by-value-catch-by-reference)
}

CString ReserveTemporaryName() {
  try {
    return CString::FromPath(CreateTemporaryFile("MTH").Path());
  } catch (const std::exception& fault) {
    ThrowText(
        Format(u"GetTempFileName() failed, unable to generate a temporary file\n"
               u"GetLastError() returned %d\n",
               ErrorOf(fault)));
  }
}

/// Returns a paragraph for each element that could not be copied.
CString CopyElements(IStorage* source, IStorage* destination, const CStringArray& names) {
  CString failures;
  for (const CString& name : names) {
    const HRESULT status = CopySubStorage(source, destination, name);
    if (status == S_OK) continue;
    failures += Format(u"\nFailed copying the %s sub storage\nHRESULT Return code was %8.8x\n",
                       name, status);
  }
  return failures;
}

}  // namespace

void CreateTmpStgFromExistingStg(const CString& sourcePath, const CStringArray& names,
                                 CString& temporaryPath) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): both paths may be one object
  const CString from = sourcePath;
  temporaryPath.Empty();
  if (names.IsEmpty()) return;
  const CMethodStg source(from);
  if (!source.GetRootStorage()) {
    ThrowText(Format(u"Failed attempting to open input storage file\n%s\n", from));
  }

  const CString path = ReserveTemporaryName();
  Ref<IStorage> copy;
  CString failures;
  HRESULT status = StgCreateDocfile(path, kCreateMode | STGM_CREATE, copy.Put());
  if (Succeeded(status)) {
    failures = CopyElements(source.GetRootStorage(), copy.Get(), names);
    status = copy->Commit();
  }
  if (Failed(status)) {
    if (copy) copy->Revert();
    DiscardFile(path.ToPath());
    ThrowText(
        Format(u"Failed attempting to create the temporary file\nHRESULT Return code was %8.8x\n",
               status));
  }
  temporaryPath = path;
  if (!failures.IsEmpty()) ThrowText(failures);
}

HRESULT CopySubStorage(IStorage* source, IStorage* destination, const CString& name) {
  if (!source || !destination) return S_FALSE;
  return source->MoveElementTo(name, destination, name, STGMOVE_COPY);
}

HRESULT CopySubStorage(const CString& sourcePath, const CString& destinationPath,
                       const CString& name, int failIfExists) {
  Ref<IStorage> source;
  Ref<IStorage> destination;
  const HRESULT sourceStatus = StgOpenStorage(sourcePath, kReadRootMode, source.Put());
  HRESULT status = StgCreateDocfile(destinationPath, kCreateMode, destination.Put());
  if (status == STG_E_FILEALREADYEXISTS && failIfExists == 0) {
    status =
        StgOpenStorage(destinationPath, STGM_READWRITE | STGM_SHARE_DENY_READ, destination.Put());
  }
  if (Failed(sourceStatus)) return sourceStatus;
  if (Succeeded(status)) status = CopySubStorage(source.Get(), destination.Get(), name);
  if (Failed(status)) return status;
  status = destination->Commit();
  if (Failed(status)) destination->Revert();
  return status;
}

HRESULT EnumSubStgsRecursive(IStorage* storage, CStringArray* names) {
  if (!storage) return S_FALSE;
  CStringArray children;
  if (const HRESULT status = EnumSubStgsNoRecursion(*storage, children); status != S_OK)
    return status;
  for (const CString& child : children) {
    if (names) names->Add(child);
    if (const HRESULT status = EnumSubStgs(storage, child, names); status != S_OK) return status;
  }
  return S_OK;
}

HRESULT EnumSubStgs(IStorage* parent, const CString& name, CStringArray* names) {
  if (!parent || name.IsEmpty()) return S_FALSE;
  Ref<IStorage> child;
  const HRESULT status = parent->OpenStorage(name, kReadElementMode, child.Put());
  return Failed(status) ? status : EnumSubStgsRecursive(child.Get(), names);
}

HRESULT EnumSubStgs(const CString& path, CStringArray* names) {
  Ref<IStorage> root;
  const HRESULT status = StgOpenStorage(path, kReadRootMode, root.Put());
  return Failed(status) ? status : EnumSubStgsRecursive(root.Get(), names);
}

HRESULT EnumSubStgsNoRecursion(IStorage& storage, CStringArray& names) {
  Ref<IEnumSTATSTG> elements;
  if (const HRESULT status = storage.EnumElements(elements.Put()); Failed(status)) return status;
  for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;) {
    if (element.type == STGTY_STORAGE) names.Add(element.pwcsName);
  }
  return S_OK;
}

HRESULT OpenAllSubStgsNoRecursion(IStorage& storage, CStringArray& names,
                                  std::vector<IStorage*>& storages) {
  CStringArray found;
  if (const HRESULT status = EnumSubStgsNoRecursion(storage, found); Failed(status)) return status;
  if (found.IsEmpty()) return S_FALSE;

  std::vector<Ref<IStorage>> opened;
  for (const CString& name : found) {
    const HRESULT status = storage.OpenStorage(name, kReadElementMode, opened.emplace_back().Put());
    if (Failed(status)) return status;
  }
  for (const CString& name : found) names.Add(name);
  for (Ref<IStorage>& child : opened) storages.push_back(child.Detach());
  return S_OK;
}

}  // namespace Vexmoor

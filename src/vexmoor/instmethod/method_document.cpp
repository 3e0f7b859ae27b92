#include "vexmoor/instmethod/method_document.h"

#include "vexmoor/core/storage_tools.h"

namespace Vexmoor::detail {

int MethodDocument::OnConvert(IStorage* storage, DWORD offset, int /*readOnly*/, WORD revision) {
  Ref<IStream> stream;
  const HRESULT status = storage->OpenStream(ContentStream(), kReadElementMode, stream.Put());
  if (Failed(status)) {
    // Taken for missing, a stream that is merely in use would be saved over with defaults.
    if (status != STG_E_FILENOTFOUND) SetError(ErrorValue::Bare(static_cast<UINT>(status)));
    return 0;
  }
  Archive ar = Archive::Reader(*stream, offset, revision);
  Transfer(ar);
  return static_cast<int>(ar.Position() - offset);
}

int MethodDocument::OnSave(IStorage* storage) {
  if (IsError()) return 0;
  const Ref<IStream> stream = ReplaceStream(*storage, ContentStream());
  Archive ar = Archive::Writer(*stream);
  Transfer(ar);
  return 1;
}

int MethodDocument::OnSave(int partial) { return !IsError() && CBaseIO::OnSave(partial); }

Ref<IStream> MethodDocument::ReplaceStream(IStorage& storage, const CString& name) {
  Ref<IStream> stream;
  ThrowIfFailed(storage.CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                     stream.Put()));
  return stream;
}

}  // namespace Vexmoor::detail

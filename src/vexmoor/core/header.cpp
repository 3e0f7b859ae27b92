/*
 * Keeps the header of a document, from its creation or reading through the stamps of each save to
 * its stream in a compound document. `UpdateHeader` sets the stamps and counters, and `OnSave`
 * writes the bytes as they stand without calling it. `ShareWithOpenersOf` can replace the private
 * copy with shared memory tied to the open document.
 */
#include "vexmoor/core/header.h"

#include "vexmoor/core/archive.h"
#include "vexmoor/core/storage_tools.h"

namespace Vexmoor {
namespace {

constexpr char16_t kTag[] = u"QDRA_HEADER";

/// Whether the two agree on all that an open verifies.
bool SameDocument(const file_header& a, const file_header& b) {
  // Stamps, edit counts and the description are left out, so headers that differ only there still
  // match.
  return a.id == b.id && SameBytes(a.signature, b.signature) && a.fileType == b.fileType &&
         a.revision == b.revision && a.checksum == b.checksum;
}

}  // namespace

CHeader::CHeader(const CString& prefix, int readOnly)
    : CSQDObject(kHeaderSize, kTag, prefix, readOnly) {}

CHeader::CHeader(const CHeader& other) : CHeader({}, other.IsReadOnly()) { *this = other; }

CHeader& CHeader::operator=(const CHeader& other) {
  if (this == &other) return *this;
  // The source is copied out in full before the assignment, so the two headers may stand on the
  // same memory.
  Edit() = file_header(other.Get());
  m_file = other.m_file;
  m_creationDate = other.m_creationDate;
  return *this;
}

void CHeader::Identify() {
  file_header& header = Edit();
  header.id = file_header::kIdentifier;
  header.revision = kCurrentRevision;
  // What follows the terminator is not ours to clear.
  std::ranges::copy(file_header::kSignature, header.signature);
}

int CHeader::OnCreate() {
  CSQDObject::OnCreate();
  Identify();
  file_header& header = Edit();
  // One reading of the clock serves both, so a new header's two stamps are equal.
  header.created = header.changed = user_stamp::Now();
  return kHeaderSize;
}

int CHeader::UpdateHeader(int newFile) {
  // The result is the same whether or not the header was stamped, so it does not tell the caller
  // which happened.
  if (IsReadOnly() && !IsCreator()) return kHeaderSize;
  Identify();
  file_header& header = Edit();
  const user_stamp now = user_stamp::Now();
  if (newFile) {
    header.created = now;
    header.timesEdited = 0;
  }
  // Follows the `newFile` step so that a creation date held by this object wins over the present
  // time. The rest of the stamp is kept.
  if (m_creationDate) header.created.time = ToFileTime(*m_creationDate);

  if (header.fileType == DocumentType::kRaw) {
    // However often a run is saved on its way, it is acquired once.
    header.timesEdited = 1;
    header.changed.time = now.time;
  } else {
    // A new file was set to 0 above, so its first save counts as 1.
    ++header.timesEdited;
    header.changed = now;
  }
  return kHeaderSize;
}

int CHeader::OnVerify() const {
  return Id() == file_header::kIdentifier && Signature() == file_header::kSignature;
}

CString CHeader::QueryLogonID() {
  CString name = CurrentLogon();
  SetLastError(SystemError::kNone);
  return name;
}

int CHeader::OnConvert(ByteView view, std::uint64_t offset, int readOnly) {
  return CSQDObject::OnConvert(view, offset, readOnly, kCurrentRevision);
}

int CHeader::OnConvert(IStorage* storage, int readOnly) {
  Ref<IStream> stream;
  if (!storage || Failed(storage->OpenStream(kHeaderStream, kReadElementMode, stream.Put()))) {
    // Without a stream the caller still gets a usable new header, and the 0 says that it was not
    // read.
    OnCreate();
    return 0;
  }
  return CSQDObject::OnConvert(stream.Get(), 0, readOnly, kCurrentRevision);
}

int CHeader::OnSave(IStorage* storage) {
  if (IsReadOnly()) return 0;
  Ref<IStream> stream;
  constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  HRESULT status =
      storage ? storage->CreateStream(kHeaderStream, kMode, stream.Put()) : STG_E_INVALIDPOINTER;
  if (Succeeded(status)) status = stream->Write(Bytes().data(), kHeaderSize, nullptr);
  return Succeeded(status) ? 1 : Fail(static_cast<DWORD>(status));
}

void CHeader::ShareWithOpenersOf(const File& document) {
  // A document is no worse for a header of its own, so a failure here is nobody's business.
  const DWORD lastError = GetLastError();
  try {
    using enum SharedMemory::Access;
    const SharedScope scope(document);
    // A read-only header joins only memory that exists already; a writable one may create it,
    // filled with its own bytes.
    std::optional<SharedMemory> shared =
        IsReadOnly() ? SharedMemory::Attach(scope, kTag, kHeaderSize, Read)
                     : SharedMemory::AttachOrCreate(scope, kTag, kHeaderSize, ReadWrite, Bytes());
    // Memory that is already there may describe another state of the document; on a mismatch the
    // private copy stays in use.
    if (shared && SameDocument(Get(), LoadAt<file_header>(shared->View(), 0))) {
      Adopt(std::move(*shared), scope);
    }
  } catch (const CException& fault) {
    Fail(ErrorOf(fault));
  }
  // Restored on success and failure alike, so the attempt leaves no trace in the caller's last
  // error.
  SetLastError(lastError);
}

}  // namespace Vexmoor

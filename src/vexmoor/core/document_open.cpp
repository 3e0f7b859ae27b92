// How a document finds its file, verifies it and reads it.
#include <algorithm>
#include <new>

#include "vexmoor/core/document.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/core/storage_tools.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/memory_status.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor {
namespace {

constexpr std::uint64_t kLargestWholeRawFile = 0xA00000;
constexpr double kLeastFreeMemoryShare = 0.25;
/// A client's own string lookup may leave this behind; it says nothing about the document.
constexpr DWORD kResourceNotFound = 1812;

/// Ends an open, of this document or of the one that embeds it, with a particular error value.
class Refusal : public CCorruptFileException {
 public:
  explicit Refusal(ErrorValue reason)
      : CCorruptFileException(u"the document is not one that can be read"), error(reason) {}
  explicit Refusal(UINT bareCode) : Refusal(ErrorValue::Bare(bareCode)) {}

  ErrorValue error;
};

bool IsDevelopmentRevision(WORD revision, WORD type) {
  return revision == 0 || revision == 25 || revision == 38 ||
         ((type & DocumentType::kLayoutBit) && revision < 12) ||
         (type == DocumentType::kQuantitation && revision >= 26 && revision <= 33);
}

/// Throws when the name is so long that a stamp no longer changes it.
CString StampedAgain(const CString& path) {
  CString stamped;
  TimeStampFileName(path, stamped);
  if (stamped == path) ThrowFileError(SystemError::kFileExists, path);
  return stamped;
}

/// Where the system refused a compound file, its error says more than the storage status does.
void RequireOpened(HRESULT status, const CString& path) {
  if (Failed(status) && GetLastError() != SystemError::kNone) ThrowFileError(GetLastError(), path);
  ThrowIfFailed(status);
}

}  // namespace

void CBaseIO::Guarded(const auto& open) {
  try {
    open();
  } catch (const std::exception& fault) {
    SetError(ErrorValue::Bare(ErrorOf(fault)));
    m_state.unreadable = !m_state.isNew;
    ReleaseFile();
  }
}

CBaseIO::CBaseIO(const CString& path, WORD fileType, const OpenOptions& options) {
  Describe(path, fileType, options);
  Guarded([&] { OpenFlat(options.uniqueName); });
}

CBaseIO::CBaseIO(IStorage* storage, const CString& path, WORD fileType,
                 const OpenOptions& options) {
  Describe(path, fileType, options);
  m_state.form = storage ? Form::ClientStorage : Form::OwnStorage;
  m_state.storage = Ref(storage);
  m_state.isEmpty = false;
  if (!storage) Guarded([&] { OpenStorage(options.uniqueName); });
}

CBaseIO::CBaseIO(const CBaseIO* parent, WORD fileType, std::int64_t offset, int headerOnly) {
  if (!parent) throw std::invalid_argument("An embedded document needs a parent.");
  Describe(parent->FileName(), fileType,
           {.readOnly = parent->IsReadOnly(),
            .temporary = parent->IsTempFile(),
            .headerOnly = headerOnly,
            .startOffset = std::max<std::int64_t>(offset, 1)});
  if (parent->m_state.mapping) {
    m_state.mapping = parent->m_state.mapping;
    m_state.isEmpty = false;
  } else if (parent->IsNewFile()) {
    BecomeNew();
  } else {
    Guarded([this] { OpenFlat(0); });
  }
}

CBaseIO::CBaseIO(const CString& path, WORD fileType, std::int64_t startOffset, int headerOnly,
                 int temporary, int readOnly, int uniqueName, int /*ignored*/)
    : CBaseIO(path, fileType, {readOnly, temporary, uniqueName, headerOnly, startOffset}) {}

CBaseIO::CBaseIO(IStorage* storage, const CString& path, WORD fileType, std::int64_t startOffset,
                 int headerOnly, int temporary, int readOnly, int uniqueName)
    : CBaseIO(storage, path, fileType, {readOnly, temporary, uniqueName, headerOnly, startOffset}) {
}

void CBaseIO::Describe(const CString& path, WORD fileType, const OpenOptions& options) {
  ResetErrorCode();
  m_state.expectedType = fileType;
  m_state.start = m_state.end = std::max<std::int64_t>(options.startOffset, 0);
  m_state.embedded = options.startOffset > 0;
  m_state.readOnly = options.readOnly != 0;
  m_state.temporary = options.temporary != 0;
  m_state.headerOnly = options.headerOnly != 0;
  m_state.unnamed = path.IsEmpty();
  m_header.IsReadOnly(m_state.readOnly);

  if (m_state.unnamed) {
    std::filesystem::path name = UniquePath(TemporaryFolder(), "");
    m_state.fileName = CString::FromPath(name.replace_extension()) + DefaultFileExt(fileType);
  } else {
    m_state.fileName = m_state.embedded ? path : detail::WithDefaultExtension(path, fileType);
  }
}

NamedMutex CBaseIO::CreateNamedMutexAndWait(const CString& path) {
  return NamedMutex(path.ToPath());
}

void CBaseIO::FixupFileName(int uniqueName) {
  if (m_state.readOnly || m_state.embedded || !(uniqueName || m_state.temporary)) return;
  while (FileExists(FileName().ToPath())) m_state.fileName = StampedAgain(FileName());
}

void CBaseIO::OpenFlat(int uniqueName) {
  const bool newRun =
      m_state.expectedType == DocumentType::kRaw && !m_state.readOnly && !m_state.embedded;
  if (m_state.unnamed && !newRun) return BecomeNew();

  const NamedMutex turn = CreateNamedMutexAndWait(m_state.embedded ? CString() : FileName());
  if (newRun) return ReserveRawFile();
  FixupFileName(uniqueName);
  if (!FileExists(FileName().ToPath())) return BecomeNew();
  MapFile();
}

void CBaseIO::ReserveRawFile() {
  BecomeNew();
  while (!m_state.file) {
    try {
      m_state.file = std::make_shared<File>(File::Open(FileName().ToPath(), File::Mode::CreateNew));
    } catch (const CFileException& fault) {
      if (fault.Error() != SystemError::kFileExists) throw;
      ResetErrorCode();
      m_state.fileName = StampedAgain(FileName());
    }
  }
  m_header.ShareWithOpenersOf(*m_state.file);
}

void CBaseIO::MapFile() {
  const bool writes = !m_state.readOnly && !m_state.embedded;
  auto file = std::make_shared<File>(
      File::Open(FileName().ToPath(), writes ? File::Mode::ReadWrite : File::Mode::Read));

  // The header is taken before the length: a run that is being sealed gets its checksum last.
  const std::size_t read =
      file->ReadAt(static_cast<std::uint64_t>(m_state.start), m_header.MutableBytes());
  if (read == 0 && (!m_state.embedded || file->Size() == 0)) {
    m_state.isNew = true;
    m_header.OnCreate();
    StampHeader(true);
    return;
  }
  m_state.mapping = std::make_shared<const FileMapping>(*file);
  m_state.file = std::move(file);
  m_state.isEmpty = false;
  m_state.windowed =
      m_state.expectedType == DocumentType::kRaw &&
      (View().size() > kLargestWholeRawFile || FreeMemoryShare() < kLeastFreeMemoryShare);
}

void CBaseIO::OpenStorage(int uniqueName) {
  if (m_state.unnamed) return BecomeNew();
  FixupFileName(uniqueName);
  constexpr DWORD kForWriting = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  if (FileExists(FileName().ToPath())) {
    const DWORD mode = m_state.readOnly ? kReadRootMode : kForWriting;
    const HRESULT status = StgOpenStorage(FileName(), mode, m_state.storage.Put());
    if (status == STG_E_DOCFILECORRUPT) return Refuse(ErrorValue::Fatal(DocumentError::kCorrupted));
    if (status == STG_E_FILEALREADYEXISTS) {
      // A writer that died before its first save leaves an empty file, with nothing to protect.
      const std::optional<FileStatus> file = StatusOf(FileName().ToPath());
      m_state.unstamped = file && file->size == 0;
      return Refuse(ErrorValue::Bare(DocumentError::kWrongFormat));
    }
    RequireOpened(status, FileName());
  } else {
    BecomeNew();
    if (m_state.readOnly) return;
    RequireOpened(StgCreateDocfile(FileName(), kForWriting, m_state.storage.Put()), FileName());
  }
}

void CBaseIO::BecomeNew() {
  m_state.isNew = true;
  m_header.OnCreate();
  StampFileType();
  if (m_state.readOnly && !m_state.embedded) {
    SetError(ErrorValue::Fatal(DocumentError::kMissing));
    SetLastError(GetErrorCode());
  }
}

void CBaseIO::StampFileType() {
  if (m_state.expectedType != DocumentType::kAny) m_header.FileType(m_state.expectedType);
}

int CBaseIO::OnInitialStartup() {
  int result = 0;
  try {
    if (m_state.error) return 0;
    if (m_state.isNew) return OnCreate();
    m_state.storage ? ReadStorageHeader() : ReadFileHeader();
    VerifyHeader();
    if (m_state.file && !m_state.embedded) m_header.ShareWithOpenersOf(*m_state.file);
    m_state.unstamped ? ReadUnstampedContent() : ReadContent();
    result = 1;
  } catch (const Refusal& refusal) {
    Refuse(refusal.error);
  } catch (const CException&) {
    Refuse(ErrorValue::Fatal(DocumentError::kCorrupted));
  } catch (const std::bad_alloc&) {
    Refuse(ErrorValue::Fatal(DocumentError::kCorrupted));
  } catch (const std::exception&) {
    Refuse(ErrorValue::Fatal(DocumentError::kWrongFormat));
  }
  if (m_state.expectedType != DocumentType::kRaw) ReleaseFile();
  return result;
}

void CBaseIO::ReadFileHeader() {
  const auto start = static_cast<std::uint64_t>(m_state.start);
  if (!m_state.file) m_header.OnConvert(View(), start, m_state.readOnly);
  // A few bytes of something else are a foreign file; a few of ours are a damaged one.
  if (m_state.embedded || m_header.OnVerify()) Slice(View(), start, kHeaderSize);
  m_state.end = m_state.start + kHeaderSize;
}

void CBaseIO::ReadStorageHeader() {
  Ref<IStream> stream;
  const HRESULT status = m_state.storage->OpenStream(kHeaderStream, kReadElementMode, stream.Put());
  stream.Reset();
  if (Failed(status) && status != STG_E_FILENOTFOUND) throw Refusal(static_cast<UINT>(status));
  if (m_header.OnConvert(m_state.storage.Get(), m_state.readOnly)) return;
  StampFileType();
  m_state.unstamped = true;
}

void CBaseIO::VerifyHeader() {
  const WORD revision = m_header.Revision();
  const bool anyType = m_state.embedded || m_state.headerOnly;
  if (!m_header.OnVerify() || (!anyType && FileType() != m_state.expectedType)) {
    throw Refusal(DocumentError::kWrongFormat);
  }
  if (m_state.checkChecksum && !m_state.unstamped && !IsCRCValid()) {
    throw Refusal(DocumentError::kChecksumFailed);
  }
  if (IsDevelopmentRevision(revision, FileType())) {
    throw Refusal(DocumentError::kDevelopmentRevision);
  }
  if (revision > kCurrentRevision) throw Refusal(DocumentError::kLaterRevision);
  m_state.storedRevision = revision;
}

void CBaseIO::ReadContent() {
  ResetErrorCode();
  if (m_state.headerOnly) return;
  IStorage* storage = m_state.storage.Get();
  m_state.end +=
      storage ? OnConvert(storage, static_cast<DWORD>(m_state.end), IsReadOnly(), StoredRevision())
              : OnConvert(m_state.end, IsReadOnly(), StoredRevision());
  if (!m_state.error && GetLastError() != kResourceNotFound) {
    SetError(ErrorValue::Bare(GetLastError()));
  }
  m_state.unreadable = IsError();
  ResetErrorCode();
}

// A storage that was never stamped fails its checksum, and the first save stamps it. What it holds
// is read all the same, so that the save keeps it; what cannot be read is not saved over.
void CBaseIO::ReadUnstampedContent() {
  m_state.unstamped = false;  // until it has been read, nothing passes
  ReadContent();
  m_state.unstamped = true;
  if (m_state.checkChecksum && !m_state.unreadable) throw Refusal(DocumentError::kChecksumFailed);
}

void CBaseIO::ReadEmbedded(Archive& ar) {
  m_state.isNew = m_state.isEmpty = false;
  m_state.start = static_cast<std::int64_t>(ar.Position());
  ar.Value(m_header.Edit());
  VerifyHeader();
  if (!m_state.headerOnly) ar.AtRevision(StoredRevision(), [&] { Transfer(ar); });
  m_state.end = static_cast<std::int64_t>(ar.Position());
  RequireReadable(*this);
}

void CBaseIO::RequireReadable(const CBaseIO& child) {
  if (child.IsError()) throw Refusal(child.m_state.error);
}

void CBaseIO::Refuse(ErrorValue error) {
  SetError(error);
  m_state.errorFlag = true;
  m_state.errorPasses = m_state.unstamped;
  m_state.unreadable = !m_state.unstamped && !m_state.isNew;
}

void CBaseIO::ReleaseFile() {
  m_state.mapping.reset();
  m_state.file.reset();
}

}  // namespace Vexmoor

// What a document is asked between its opening and its saving.
#include "vexmoor/core/document.h"

#include "vexmoor/core/checksum.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/core/lock_counts.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor {
namespace {

/// Stores what `compute` returns; a fault becomes the thread's last error and the result false.
bool TryChecksum(DWORD* checksum, const auto& compute) {
  if (!checksum) return false;
  try {
    *checksum = compute();
    return true;
  } catch (const CException& fault) {
    SetLastError(ErrorOf(fault));
    return false;
  }
}

}  // namespace

CBaseIO::CBaseIO(const CBaseIO& other) { *this = other; }

CBaseIO& CBaseIO::operator=(const CBaseIO& other) {
  if (this == &other) return *this;
  m_state = other.m_state;
  m_state.temporary = m_state.saveChanges = false;
  m_header.Unshare();
  m_header = other.m_header;
  return *this;
}

CBaseIO::~CBaseIO() {
  if (m_state.temporary && m_state.file && !m_state.embedded) DiscardFile(m_state.file->Path());
}

void CBaseIO::FileName(const CString& path) {
  if (path == m_state.fileName) return;
  m_state.fileName = path;
  m_state.nameChanged = true;
  m_state.unnamed = false;
  if (m_state.expectedType != DocumentType::kRaw) m_state.readOnly = false;
}

void CBaseIO::SaveChanges() {
  m_state.saveChanges = true;
  m_state.temporary = false;
}

int CBaseIO::CanSave() const {
  return !m_state.readOnly && (m_state.ignoreLocks || GetLockCount() == 0);
}

int CBaseIO::Lock() { return detail::AddLock(FileName(), FileType()); }

int CBaseIO::Unlock() { return detail::RemoveLock(FileName()); }

int CBaseIO::GetLockCount() const { return detail::LockCount(FileName()); }

void CBaseIO::SetErrorCode(UINT facility, UINT severity, UINT code) {
  SetError(ErrorValue::Composed(facility, severity, code));
}

void CBaseIO::SetError(ErrorValue error) {
  m_state.error = error;
  m_state.errorPasses = false;
}

void CBaseIO::ResetErrorCode() { SetLastError(SystemError::kNone); }

CString CBaseIO::DefaultFileExt(WORD fileType) { return detail::DefaultExtension(fileType); }

const CString& CBaseIO::MakeFilemapName(CString& text, int embedded) {
  text.MakeLower().Remove(u'\\');
  if (embedded) text += u"EMBEDDED";
  return text;
}

const CString& CBaseIO::GetFilemapName(CString& name) const {
  name = FileName();
  return MakeFilemapName(name, m_state.embedded);
}

int CBaseIO::FindDiskFile() const { return MayRead(FileName().ToPath()); }

bool CBaseIO::CalcCRC(DWORD* crc) const {
  if (!m_state.storage && !m_state.file) return false;
  const file_header& header = m_header.Get();
  return TryChecksum(crc, [&]() -> DWORD {
    if (header.revision < detail::kFirstChecksumRevision) return 0;
    return m_state.storage ? detail::ChecksumOf(header, *m_state.storage)
                           : detail::ChecksumOf(header, *m_state.file);
  });
}

bool CBaseIO::IsCRCValid() const {
  if (m_header.Revision() < detail::kFirstChecksumRevision) return true;
  if (!m_state.storage && m_header.CRC() == 0) return true;
  // Nothing writes a checksum into the header of a flat document inside another.
  if (!m_state.storage && m_state.embedded) return false;
  DWORD checksum = 0;
  return CalcCRC(&checksum) && checksum == m_header.CRC();
}

bool CBaseIO::CalcCRCForFileSave(DWORD* crc) const {
  return FileHandle() &&
         TryChecksum(crc, [this] { return detail::ChecksumOf(m_header.Get(), *FileHandle()); });
}

bool CBaseIO::CalcCRCForIStream(IStorage* storage, const CString& name, DWORD* crc) {
  return storage && TryChecksum(crc, [&] { return detail::UpdateChecksum(*crc, *storage, name); });
}

DWORD CBaseIO::CalcCRCForRev(DWORD crc, ByteView data) const {
  if (m_header.Revision() < detail::kFirstChecksumRevision) return crc;
  return detail::UpdateChecksum(crc, data);
}

void CBaseIO::Transfer(Archive& /*ar*/) {}

std::int64_t CBaseIO::OnConvert(std::int64_t offset, int /*readOnly*/, WORD revision) {
  Archive ar = Archive::Reader(View(), static_cast<std::uint64_t>(offset), revision);
  Transfer(ar);
  return static_cast<std::int64_t>(ar.Position()) - offset;
}

int CBaseIO::OnSave(int /*partial*/) {
  if (!FileHandle()) return 0;
  Archive ar = Archive::Writer(*FileHandle());
  Transfer(ar);
  return 1;
}

int CBaseIO::OnConvert(IStorage* /*storage*/, DWORD /*offset*/, int /*readOnly*/,
                       WORD /*revision*/) {
  return 0;
}

int CBaseIO::OnSave(IStorage* /*storage*/) { return 0; }

}  // namespace Vexmoor

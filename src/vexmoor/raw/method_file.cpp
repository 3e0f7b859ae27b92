#include "vexmoor/raw/method_file.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor {
namespace {

/// Passes a buffer to `move` until `size` bytes have gone through it.
void InPieces(std::uint64_t size, const auto& move) {
  constexpr std::uint64_t kPiece = 1 << 16;
  std::vector<std::byte> buffer(std::min(size, kPiece));
  for (std::uint64_t done = 0; done < size; done += kPiece) {
    move(done, MutableByteView(buffer).first(std::min(size - done, kPiece)));
  }
}

}  // namespace

int CMethodInfo::OnCreate() {
  *this = {};
  return 1;
}

void CMethodInfo::SetDescriptionsAndStorageNames(const CStringArray& descriptions,
                                                 const CStringArray& storageNames) {
  m_descriptions = descriptions;
  m_storageNames = storageNames;
}

void CMethodInfo::Transfer(Archive& ar) {
  ar.Block(m_documentSize);
  ar.String(m_storageFileName);
  if (ar.Reading()) SetDescriptionsAndStorageNames({}, {});
  if (ar.Before(44)) return;

  const int pairs = ar.Count(std::min(m_descriptions.GetSize(), m_storageNames.GetSize()),
                             2 * sizeof(std::int32_t));
  if (ar.Reading()) {
    m_descriptions.SetSize(pairs);
    m_storageNames.SetSize(pairs);
  }
  for (int i = 0; i < pairs; ++i) {
    ar.String(m_descriptions[i]);
    ar.String(m_storageNames[i]);
  }
}

CMethodFile::CMethodFile(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kMethodStorage, offset) {
  OnInitialStartup();
}

CMethodFile::CMethodFile(const CString& path)
    : CBaseIO(path, DocumentType::kMethodStorage, {.readOnly = 1, .headerOnly = 1}) {
  OnInitialStartup();
}

CMethodFile::~CMethodFile() {
  OnFinish(0);
  m_storage.reset();
  if (!m_storageFile.empty()) DiscardFile(m_storageFile);
}

IStorage* CMethodFile::GetIStorage() {
  if (!m_storage->GetRootStorage() && !m_storageFile.empty() && !IsError()) {
    m_storage->OpenRootStorage(CString::FromPath(m_storageFile));
  }
  return m_storage->GetRootStorage();
}

void CMethodFile::SetStorageFileName(const CString& path) {
  std::error_code ignored;
  const std::filesystem::path file = std::filesystem::absolute(path.ToPath(), ignored);
  if (!m_storageFile.empty() && CanonicalPath(m_storageFile) == CanonicalPath(file)) {
    m_storage = std::make_unique<CMethodStg>();
  } else {
    LetGoOfStorageFile();
  }
  m_storageFile = file;
  m_madeTheFile = false;
  m_info.SetStorageFileName(path);
}

void CMethodFile::TakeOverCopy(const CString& path) {
  SetStorageFileName(path);
  m_madeTheFile = true;
}

void CMethodFile::KeepStorageFile() {
  m_storage = std::make_unique<CMethodStg>();
  m_storageFile.clear();
  m_madeTheFile = false;
}

void CMethodFile::LetGoOfStorageFile() {
  if (m_madeTheFile && !m_storageFile.empty()) {
    m_storage = std::make_unique<CMethodStg>();  // closes the file before it goes
    DiscardFile(m_storageFile);
  }
  KeepStorageFile();
}

const char16_t* CMethodFile::FindDescription(const CString& storageName) const {
  for (int i = 0; i < GetStorageNames().GetSize(); ++i) {
    if (GetStorageNames()[i].CompareNoCase(storageName) == 0)
      return GetDescriptions()[i].GetString();
  }
  return nullptr;
}

void CMethodFile::Transfer(Archive& ar) { ar.Reading() ? Extract(ar) : Embed(ar); }

void CMethodFile::Extract(Archive& ar) {
  ar.Record(m_info);
  if (m_info.DocumentSize() == 0) return;
  ar.CheckCount(m_info.DocumentSize());

  File file = CreateTemporaryFile("OMD");
  m_storageFile = file.Path();
  m_madeTheFile = true;
  InPieces(m_info.DocumentSize(), [&](std::uint64_t /*offset*/, MutableByteView piece) {
    ar.Bytes(piece);
    file.Write(piece);
  });
  file.Close();
  if (!GetIStorage()) ThrowCorrupt("the method is not a compound file");
}

void CMethodFile::Embed(Archive& ar) {
  const File file = m_storageFile.empty() ? File() : File::Open(m_storageFile, File::Mode::Read);
  const std::uint64_t size = file.IsOpen() ? file.Size() : 0;
  if (size > std::numeric_limits<DWORD>::max()) ThrowFileError(SystemError::kFileTooLarge);

  m_info.DocumentSize(static_cast<DWORD>(size));
  ar.Record(m_info);
  InPieces(size, [&](std::uint64_t offset, MutableByteView piece) {
    file.ReadExactAt(offset, piece);
    ar.Bytes(piece);
  });
}

}  // namespace Vexmoor

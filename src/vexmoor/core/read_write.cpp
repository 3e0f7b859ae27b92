#include "vexmoor/core/read_write.h"

#include <algorithm>

#include "vexmoor/core/stream_file.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

std::uint64_t Unsigned(std::int64_t position) {
  if (position < 0) ThrowFileError(SystemError::kNegativeSeek);
  return static_cast<std::uint64_t>(position);
}

ByteView From(ByteView view, std::uint64_t offset) {
  return view.subspan(std::min<std::uint64_t>(offset, view.size()));
}

}  // namespace

CReadWrite::CReadWrite(int recordSize, const CString& mapName, const CString& streamName,
                       int readOnly)
    : CSharedStream(recordSize, mapName, streamName, readOnly),
      m_recordSize(std::max(recordSize, 0)) {}

CReadWrite::~CReadWrite() {
  if (m_ownsCallersFile && !TmpName().IsEmpty()) DiscardFile(TmpName().ToPath());
}

void CReadWrite::Restart(Source source, std::int64_t position) {
  m_source = source;
  m_ownsCallersFile = false;
  m_startPosition = m_endPosition = position;
  m_mapping = {};
  m_data = {};
}

int CReadWrite::OnCreate(int ownsFile, DWORD startOffset) {
  LetGo();
  Restart(Source::WrittenInPlace, startOffset);
  m_ownsCallersFile = ownsFile != 0;
  return ObjectSize();
}

int CReadWrite::OnCreate(const CString& path, int createTemporary) {
  if (createTemporary) {
    if (!Attempt([this] { CreateBuffer(); })) return 0;
  } else {
    LetGo();
    if (!path.IsEmpty()) TmpName(path);
  }
  Restart(Source::StreamFile, 0);
  return ObjectSize();
}

int CReadWrite::OnConvert(ByteView view, std::int64_t offset, int /*readOnly*/, WORD /*revision*/) {
  const auto start = static_cast<std::uint64_t>(offset);
  const ByteView data = Slice(view, start, view.size() - start);
  LetGo();
  Restart(Source::ReadInPlace, offset);
  m_data = data;
  return ObjectSize();
}

int CReadWrite::OnConvert(const CString& path, int mapView) {
  const auto follow = [&] {
    if (Follow(path)) Restart(Source::StreamFile, 0);
  };
  return Attempt(follow) && ReMapViewOfFile(mapView) ? ObjectSize() : 0;
}

File& CReadWrite::DataFile() {
  if (m_source == Source::StreamFile) {
    if (!LiveFile()) Follow(TmpName());
    return LiveFile()->Data();
  }
  if (!m_callersFile) {
    const auto mode = Appends() ? File::Mode::OpenOrCreate : File::Mode::Read;
    m_callersFile = std::make_shared<File>(File::Open(TmpName().ToPath(), mode));
  }
  return *m_callersFile;
}

std::uint64_t CReadWrite::Origin() const {
  return m_source == Source::StreamFile ? 0 : Unsigned(m_origin.value_or(m_startPosition));
}

void CReadWrite::StreamLiesAt(std::int64_t filePosition) {
  if (!Appends() || m_endPosition == m_startPosition) m_origin = filePosition;
}

std::uint64_t CReadWrite::AppendPosition() {
  if (!Appends()) ThrowFileError(SystemError::kAccessDenied, TmpName());
  if (!m_origin && !LiveFile()) m_origin = static_cast<std::int64_t>(DataFile().Size());
  return Origin() + Unsigned(m_endPosition - m_startPosition);
}

void CReadWrite::EndPosition(std::int64_t position) {
  m_endPosition = position;
  Publish({0, static_cast<std::uint64_t>(std::max<std::int64_t>(position - m_startPosition, 0))});
}

int CReadWrite::OnWriteData(const void* data, int bytes, int records) {
  if (!data || bytes <= 0 || records < 0) return 0;
  if (Current() > 0 && !OnFlush(1)) return 0;
  return Attempt([&] {
    const std::uint64_t position = AppendPosition();
    DataFile().WriteAt(position,
                       {static_cast<const std::byte*>(data), static_cast<std::size_t>(bytes)});
    EndPosition(m_endPosition + bytes);
    CountRecords(records);
    MarkFlushed();
  });
}

std::size_t CReadWrite::PendingBytes() const {
  return static_cast<std::size_t>(std::clamp(Current(), 0, kBufferRecords)) *
         static_cast<std::size_t>(m_recordSize);
}

MutableByteView CReadWrite::PendingRoom() {
  m_pending.resize(static_cast<std::size_t>(ObjectSize()));
  return std::span(m_pending).subspan(PendingBytes());
}

ByteView CReadWrite::PendingRecords() const {
  return ByteView(m_pending).first(std::min(m_pending.size(), PendingBytes()));
}

void CReadWrite::Hold(int count) {
  Current(Current() + count);
  EndIndex(SaturatingCast(std::int64_t{EndIndex()} + count));
}

// The pending block is this object's own, so no follower counts a record before it is in the file.
int CReadWrite::OnAdd(int count, int flush) {
  if (!Appends()) return Fail(SystemError::kAccessDenied);
  if (count < 0 || count > kBufferRecords - Current()) return Fail(SystemError::kInvalidParameter);
  Hold(count);
  if (!flush || Current() == 0 || OnFlush(1)) return 1;
  Hold(-count);
  return 0;
}

int CReadWrite::OnFlush(int flush) {
  if (!flush || Current() == 0) return 0;
  return Attempt([this] {
    const std::uint64_t position = AppendPosition();
    const std::uint64_t written =
        WriteAt(DataFile(), position, [this](File* file) { return WriteData(file); });
    EndPosition(m_endPosition + static_cast<std::int64_t>(written));
    NumElements(SaturatingCast(std::int64_t{NumElements()} + Current()));
    MarkFlushed();
  });
}

int CReadWrite::WriteData(File* file) {
  return file && Attempt([&] { file->Write(PendingRecords()); });
}

int CReadWrite::OnTransfer(File* destination) {
  if (Current() > 0 && Appends() && !OnFlush(1)) return 0;
  const auto copy = [this](File& out) {
    if (LiveFile()) return out.WriteFrom(DataFile(), 0, Unsigned(m_endPosition - m_startPosition));
    // A file that is handed over need not be one that this process may write.
    const std::filesystem::path path = TmpName().ToPath();
    if (!FileExists(path)) DataFile();
    const File source = File::Open(path, File::Mode::Read);
    out.WriteFrom(source, 0, source.Size());
  };
  return Transfer(destination, LiveFile() || m_ownsCallersFile, copy) && GetErrorCode() == 0;
}

int CReadWrite::ReMapViewOfFile(int mapView) {
  File* file = nullptr;
  return Attempt([&] { file = &DataFile(); }) && MapReadBuffer(file, mapView);
}

int CReadWrite::ReMapViewOfFilePartial(std::int64_t offset) {
  return ReMapViewOfFile(1) && Attempt([&] { m_data = From(m_data, Unsigned(offset)); });
}

int CReadWrite::MapReadBuffer(const File* file, int mapView) {
  if (!file) return Fail(SystemError::kInvalidHandle);
  return Attempt([&] {
    const std::uint64_t origin = Origin();
    const bool isOwn = LiveFile() && file == &LiveFile()->Data();
    const std::uint64_t end = isOwn ? TakeCounts().end : file->Size();
    if (m_mappedFile != file || (m_mapping.View().size() < end && !m_mapping.Extend(*file))) {
      m_mapping = FileMapping::Growing(*file);
      m_mappedFile = file;
      m_data = {};
    }
    const ByteView published = Slice(m_mapping.View(), 0, end);
    m_data = mapView ? From(published, origin) : ByteView();
    if (isOwn && !IsWriter()) m_endPosition = static_cast<std::int64_t>(end);
  });
}

CBlobInfo::CBlobInfo() : CReadWrite(0, {}, u"BLOBDATA", 0) {}

void CBlobInfo::SetTempName(const CString& path) {
  TmpName(path);
  UseFile(nullptr);
  if (!HasDataToWrite()) IncReferenceCount();
  OnCreate(1, DWORD{0});
}

int CBlobInfo::OnSave(File* destination, std::uint64_t maxSize) {
  m_sourceFailed = false;
  if (!HasDataToWrite()) return 1;
  if (!destination) return Fail(kErrorNoDestination);
  const std::filesystem::path path = TmpName().ToPath();
  File source;
  std::uint64_t size = 0;
  const auto open = [&] {
    // A missing file in a folder that is there is an empty blob.
    if (!FileExists(path)) File::Open(path, File::Mode::OpenOrCreate);
    source = File::Open(path, File::Mode::Read);
    size = source.Size();
    if (size > maxSize) ThrowFileError(SystemError::kFileTooLarge, TmpName());
  };
  if (!Attempt(open)) {
    m_sourceFailed = true;
    return 0;
  }
  try {
    destination->WriteFrom(source, 0, size);
    destination->Flush();
    return 1;
  } catch (const CFileException& fault) {
    // The copy reads nothing but the source, which is named by its faults; it ends early only
    // when the source has shrunk.
    m_sourceFailed = dynamic_cast<const CCorruptFileException*>(&fault) ||
                     fault.m_strFileName == CString::FromPath(path);
    return Fail(ErrorOf(fault));
  } catch (const CException& fault) {
    return Fail(ErrorOf(fault));
  }
}

}  // namespace Vexmoor

#include "vexmoor/core/shared_stream.h"

#include <algorithm>

#include "vexmoor/core/stream_file.h"
#include "vexmoor/platform/numeric.h"
#include "vexmoor/platform/shared_memory.h"

namespace Vexmoor {
namespace {

using detail::StreamFile;

int Plus(int count, int more) { return SaturatingCast(std::int64_t{count} + more); }

}  // namespace

CSharedStream::CSharedStream(int recordSize, const CString& mapName, const CString& streamName,
                             int readOnly)
    : m_mapName(mapName), m_streamName(streamName), m_readOnly(readOnly != 0) {
  Size(recordSize);
}

CSharedStream::~CSharedStream() = default;

void CSharedStream::RemoveFile() noexcept {
  if (m_file) m_file->Remove();
}

void CSharedStream::LimitCount(int count) {
  if (!IsWriter()) NumElements(std::min(NumElements(), std::max(count, 0)));
}

void CSharedStream::CreateBuffer() {
  if (m_readOnly) ThrowFileError(SystemError::kAccessDenied);
  auto file = StreamFile::Create({m_document.ToPath(), m_streamName});
  BufferInfo& info = file->Counts()->info;
  info.size = Size();
  info.randomOrder = RandomOrder();
  TmpName(CString::FromPath(file->Data().Path()));
  Attach(&info);
  m_file = std::move(file);
  m_role = Role::Writer;
}

bool CSharedStream::Follow(const CString& path) {
  if (m_file && m_file->Data().Path() == path.ToPath()) return false;
  auto file = StreamFile::Open(path.ToPath(), {m_document.ToPath(), m_streamName}, m_readOnly);
  LetGo();
  NumElements(0);
  TmpName(path);
  m_file = std::move(file);
  m_role = Role::Follower;
  return true;
}

void CSharedStream::LetGo() noexcept {
  const int size = Size();
  Attach(nullptr);
  Size(size);
  m_file.reset();
  m_role = Role::View;
}

CSharedStream::Extent CSharedStream::TakeCounts() {
  StreamFile::Shared* shared = m_file->Counts();
  if (!shared) {
    const std::uint64_t size = m_file->Data().Size();
    const std::uint64_t count = Size() > 0 ? size / static_cast<std::uint64_t>(Size()) : 0;
    NumElements(SaturatingCast(count));
    return {0, size};
  }
  if (!IsWriter()) CopyCountsFrom(shared->info);
  // In the reverse of the order in which they are published.
  const std::uint64_t begin = LoadAcquire(shared->begin);
  return {begin, LoadAcquire(shared->end)};
}

void CSharedStream::CopyCountsFrom(const BufferInfo& writer) {
  BufferInfo counts = {.numElements = std::max(LoadAcquire(writer.numElements), 0),
                       .startIndex = LoadAcquire(writer.startIndex),
                       .endIndex = LoadAcquire(writer.endIndex),
                       .current = LoadAcquire(writer.current),
                       .size = Size(),
                       .randomOrder = LoadAcquire(writer.randomOrder),
                       .referenceCount = LoadAcquire(writer.referenceCount),
                       .inAcquisition = LoadAcquire(writer.inAcquisition)};
  // The writer has a header that this follower has not read yet.
  if (LoadAcquire(writer.size) != counts.size) counts.numElements = 0;
  OwnBlock() = counts;
}

void CSharedStream::Publish(Extent extent) {
  if (!IsWriter()) return;
  StoreRelease(m_file->Counts()->end, extent.end);
  StoreRelease(m_file->Counts()->begin, extent.begin);
}

void CSharedStream::CountRecords(int count) {
  Current(Plus(Current(), count));
  EndIndex(Plus(EndIndex(), count));
  NumElements(Plus(NumElements(), count));
}

void CSharedStream::MarkFlushed() {
  Current(0);
  StartIndex(NumElements());
  EndIndex(NumElements());
}

int CSharedStream::Transfer(File* destination, bool hasData,
                            const std::function<void(File&)>& write) {
  if (!destination) return Fail(kErrorNoDestination);
  if (!hasData) return Fail(kErrorNoDataFile);
  return Attempt([&] {
    write(*destination);
    destination->Flush();
  });
}

int CSharedStream::Fail(DWORD error) {
  m_error = error;
  SetLastError(error);
  return 0;
}

std::uint64_t CSharedStream::WriteAt(File& file, std::uint64_t position,
                                     const std::function<int(File*)>& write) {
  const auto before = file.SignedPosition();
  file.Seek(static_cast<std::int64_t>(position));
  try {
    if (!write(&file)) {
      ThrowFileError(GetLastError() ? GetLastError() : SystemError::kGeneralFailure);
    }
    file.Flush();
  } catch (...) {
    file.Rewind(position);
    file.Seek(before);
    throw;
  }
  const std::uint64_t written = file.Position() - position;
  file.Seek(before);
  return written;
}

}  // namespace Vexmoor

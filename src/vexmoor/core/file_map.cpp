/*
 * Lets records be read in place through a mapping, from a caller's view, a window on a large file
 * or a file that its writer is still extending. `Bind` serves the first two; for a file, `Refresh`
 * takes the published counts, maps far enough and hands over to `Load`. A writer of fixed-size
 * records fills what `NextRecord` returns and then calls `OnAdd(1)`, while records of varying size
 * go through `Append`. The count, `m_extent` and the mapping have to agree for `m_data` to hold
 * the counted records.
 */
#include "vexmoor/core/file_map.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "vexmoor/core/map_file_window.h"
#include "vexmoor/core/shared_record.h"
#include "vexmoor/core/stream_file.h"

namespace Vexmoor {
namespace {

ByteView From(ByteView view, std::int64_t offset) {
  const auto start = static_cast<std::uint64_t>(offset);
  return Slice(view, start, view.size() - start);
}

}  // namespace

CFileMap::CFileMap(int recordSize, const CString& mapName, const CString& streamName, int readOnly)
    : CSharedStream(recordSize, mapName, streamName, readOnly) {}

CFileMap::~CFileMap() = default;

int CFileMap::OnCreate(const CString& path, int createTemporary) {
  return Create(path, createTemporary) ? Size() : 0;
}

int CFileMap::Create(const CString& path, int createTemporary) {
  m_resumable = false;
  if (!path.IsEmpty() && !LiveFile()) TmpName(path);
  if (!createTemporary) return 1;
  return Attempt([this] {
    // The new buffer comes first: if creating it throws, the old data and mapping still stand.
    // `Forget` then clears `m_isMapped`, so the last call maps the new file from scratch.
    CreateBuffer();
    Forget();
    m_mapping = {};
    CreateFileMapFromFile(1);
  });
}

void CFileMap::Forget() {
  m_data = {};
  m_extent = {};
  m_revision = kCurrentRevision;
  m_resumable = false;
  m_isView = false;
  m_isMapped = false;
}

std::int64_t CFileMap::OnConvert(ByteView view, std::int64_t offset, int /*readOnly*/,
                                 WORD revision) {
  return Bind(view, offset, revision, nullptr);
}

std::int64_t CFileMap::OnConvertForLargeFile(const CMapFileWindow* window, std::int64_t offset,
                                             int /*readOnly*/, WORD revision) {
  if (!window) throw std::invalid_argument("There is no window to read through.");
  return Bind(window->WholeFile(), offset, revision, std::make_unique<CMapFileWindow>(*window));
}

std::int64_t CFileMap::Bind(ByteView view, std::int64_t offset, WORD revision,
                            std::unique_ptr<CMapFileWindow> window) {
  // Taken before anything is let go, so that an offset outside the view throws while the present
  // binding is intact.
  const ByteView data = From(view, offset);
  LetGo();
  Forget();
  m_mapping = {};
  m_window = std::move(window);
  m_data = data;
  m_revision = revision;
  m_isView = true;
  // An offset beyond the range of an int survives only in `StartOffsetL`: 0x100000010 arrives here
  // as 0x10.
  StartOffset(static_cast<int>(offset));
  StartOffsetL(offset);
  return Load(false);
}

int CFileMap::OnConvertNoMap(const CString& path) {
  try {
    if (Follow(path)) Forget();
  } catch (const CFileException& fault) {
    Fail(ErrorOf(fault));
    throw CFileException(CFileException::fileNotFound, GetErrorCode(), path);
  }
  return Size();
}

std::int64_t CFileMap::OnConvert(const CString& path, WORD revision) {
  OnConvertNoMap(path);
  // Set after the file is opened, because `Forget` puts the current revision back, and before
  // `Refresh`, whose `Load` may ask for it.
  m_revision = revision;
  try {
    return Refresh();
  } catch (const CCorruptFileException&) {
    // Caught ahead of the general case so that corruption reaches the caller as such and not as
    // `invalidFile`.
    throw;
  } catch (const CFileException& fault) {
    Fail(ErrorOf(fault));
    throw CFileException(CFileException::invalidFile, GetErrorCode(), path);
  }
}

int CFileMap::ReMapViewOfFile(const CString& path) {
  if (m_isView) return 0;
  if (LiveFile()) return Attempt([this] { Refresh(); });
  OnConvert(path);
  return 1;
}

std::int64_t CFileMap::Refresh() {
  const int counted = NumElements();
  const Extent known = m_extent;
  m_extent = TakeCounts();
  try {
    CreateFileMapFromFile(1);
  } catch (...) {
    // Without a mapping to match, the new counts would promise records that `m_data` does not
    // have, so both go back.
    NumElements(counted);
    m_extent = known;
    throw;
  }
  m_window.reset();
  // The exchange clears the flag before `Load` runs, so a `Load` that throws is followed by a full
  // one. A changed `begin` means another version of the record, which has to be read from its
  // start.
  const bool resume = std::exchange(m_resumable, false) && m_extent.begin == known.begin;
  const std::int64_t result = Load(resume);
  m_resumable = true;
  return result;
}

void CFileMap::CreateFileMapFromFile(int grow) {
  if (!LiveFile()) ThrowFileError(SystemError::kInvalidHandle);
  File& file = LiveFile()->Data();
  const bool isFixed = Size() >= 0;
  const bool fillsMapping = IsWriter() && isFixed;
  // With 120 records of 16 bytes, a growing writer asks for 620 records, or 9,920 bytes; a
  // follower asks for just the 1,920 that are counted.
  const std::int64_t room = fillsMapping && grow ? kRemapStep : 0;
  const std::uint64_t begin = isFixed ? 0 : m_extent.begin;
  const std::uint64_t end = isFixed ? BytesFor(NumElements() + room) : m_extent.end;

  const bool isShort = m_mapping.View().size() < end;
  const auto extend = [&] {
    return fillsMapping ? m_mapping.ExtendForWriting(file, end) : m_mapping.Extend(file);
  };
  if (!m_isMapped || (isShort && !extend())) {
    FileMapping mapping =
        fillsMapping ? FileMapping::GrowingForWriting(file, end) : FileMapping::Growing(file);
    Slice(mapping.View(), begin, end - begin);  // while the old mapping still stands
    m_mapping = std::move(mapping);
    m_isMapped = true;
  }
  // Sliced even where `m_data` takes the whole mapping, because an extended mapping may still lack
  // the counted bytes.
  const ByteView records = Slice(m_mapping.View(), begin, end - begin);
  m_data = isFixed ? m_mapping.View() : records;
}

std::int64_t CFileMap::Load(bool /*resume*/) { return Size(); }

std::uint64_t CFileMap::BytesFor(std::int64_t records) const {
  if (records < 0) ThrowCorrupt("a count of records is negative");
  // Widened before multiplying, as 3,000,000 records of 1,000 bytes pass the range of an int. A
  // variable size is negative and gives 0 bytes.
  return static_cast<std::uint64_t>(records) * static_cast<std::uint64_t>(std::max(Size(), 0));
}

ByteView CFileMap::AllRecords() const { return Slice(m_data, 0, BytesFor(NumElements())); }

int CFileMap::AdoptCount(int count) {
  if (LiveFile() && LiveFile()->Counts()) {
    LimitCount(count);
  } else {
    if (count < 0) ThrowCorrupt("a count of records is negative");
    NumElements(count);
  }
  return NumElements();
}

bool CFileMap::HasRoomFor(int count) const {
  // Summed in 64 bits, so that a count near the limit of an int cannot wrap and pass for a small
  // one.
  const std::int64_t total = std::int64_t{NumElements()} + count;
  return m_mapping.IsWritable() && count >= 0 && total <= std::numeric_limits<int>::max() &&
         BytesFor(total) <= m_mapping.View().size();
}

MutableByteView CFileMap::NextRecord() {
  const bool isReady = IsWriter() && Size() > 0 ? HasRoomFor(1) || Grow() : Fail(kErrorNoDataFile);
  if (!isReady) return {};
  return m_mapping.MutableView().subspan(BytesFor(NumElements()), BytesFor(1));
}

int CFileMap::Grow() {
  if (NumElements() == std::numeric_limits<int>::max()) return Fail(SystemError::kFileTooLarge);
  return Attempt([this] { CreateFileMapFromFile(1); });
}

int CFileMap::OnAdd(int count) {
  if (!IsWriter()) return Fail(kErrorNoDataFile);
  if (!HasRoomFor(count)) return Fail(SystemError::kInvalidParameter);
  CountRecords(count);
  return OnFlush(1);
}

int CFileMap::OnFlush(int /*flush*/) {
  if (!IsWriter() || Size() < 0 || Current() < kRemapStep || !Grow()) return 0;
  // Reached only when `Grow` succeeded; after a failure the mark stays where it was, and the next
  // call tries again.
  MarkFlushed();
  return 1;
}

int CFileMap::Append(const std::function<int(File*)>& save, Addition addition) {
  if (!IsWriter() || Size() != kVariableSize) return Fail(kErrorNoDataFile);
  return Attempt([&] {
    // The end moves only once the write has returned. After a lead of 4 bytes, an element of 40
    // takes the extent from 0-4 to 0-44; a version of 40 bytes behind one at 0-40 gives 40-80.
    const std::uint64_t start = m_extent.end;
    m_extent.end += WriteAt(LiveFile()->Data(), start, save);
    // A new version goes behind the old one, which a follower may be reading at this moment.
    if (addition == Addition::Version) {
      // `Refresh` would compare against this already moved `begin` and see no change, so the
      // writer has to clear the flag itself.
      m_extent.begin = start;
      m_resumable = false;
    }
    // Published before the record is counted; the other way round, the count would for a moment be
    // ahead of the extent.
    Publish(m_extent);
    if (addition != Addition::Lead) CountRecords(1);
  });
}

int CFileMap::OnAdd(const CQDObject* object) {
  return object && Append([&](File* file) { return object->OnSave(file); }, Addition::Version);
}

int CFileMap::OnAdd(CSQDObject* record) {
  return record && Append([&](File* file) { return record->OnSave(file); }, Addition::Version) &&
         ReMapViewOfFile(TmpName());
}

int CFileMap::OnArrayAddInitialize() {
  if (NumElements() != 0) return 0;
  // The lead is not counted, so a second call before the first element starts over at the
  // beginning of the file.
  m_extent = {};
  return Append([](File* file) { return CQDObject::OnIntegerWrite(file, 0); }, Addition::Lead);
}

int CFileMap::OnArrayAdd(const CQDObject* object) {
  return object && Append([&](File* file) { return object->OnSave(file); }, Addition::Element);
}

int CFileMap::OnTransfer(File* destination) {
  return TransferBytes(destination, BytesFor(std::max(NumElements(), 0)));
}

int CFileMap::OnTransfer(File* destination, const CQDObject* /*object*/) {
  return OnArrayTransfer(destination);
}

int CFileMap::OnArrayTransfer(File* destination) {
  // For a stream of versions the extent spans the last one alone; for a list it includes the lead.
  return TransferBytes(destination, m_extent.end - m_extent.begin);
}

int CFileMap::TransferBytes(File* destination, std::uint64_t size) {
  return Transfer(destination, LiveFile() != nullptr,
                  [&](File& out) { out.WriteFrom(LiveFile()->Data(), m_extent.begin, size); });
}

}  // namespace Vexmoor

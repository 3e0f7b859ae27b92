// A device's life as a reader: opening, following a live run, and finding scans.
#include "vexmoor/raw/devices/virtual_data.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "vexmoor/core/error_value.h"
#include "vexmoor/core/map_file_window.h"
#include "vexmoor/platform/file_mapping.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/raw/live_run.h"

namespace Vexmoor {
namespace {

// A type without a case of its own shares the name `MS`.
const char16_t* KindInNames(VirtualDeviceType type) {
  switch (type) {
    case VirtualDeviceType::MSAnalog: return u"MSA";
    case VirtualDeviceType::ADCard: return u"AD";
    case VirtualDeviceType::PDA: return u"PDA";
    case VirtualDeviceType::UV: return u"UV";
    default: return u"MS";
  }
}

/// Scan numbers, wide enough to step beyond either end.
struct ScanRange {
  std::int64_t first;
  std::int64_t last;

  bool Contains(std::int64_t scan) const { return first <= scan && scan <= last; }
};

// A run without spectra gives a last scan just before the first, such as 1 to 0, and so contains
// nothing.
ScanRange ScansOf(const CRunHeader& header) {
  const std::int64_t first = header.RunHeader().firstScan;
  return {first, first + header.NumSpectra() - 1};
}

/// The first scan from `scan` on, in steps of `step`, that passes the test.
int FindScan(ScanRange range, std::int64_t scan, int step, const std::function<bool(int)>& passes) {
  // A start outside the range ends the search at once, even when the steps lead towards the range.
  // An empty `passes` accepts the first scan tried.
  for (; range.Contains(scan); scan += step) {
    if (!passes || passes(static_cast<int>(scan))) return static_cast<int>(scan);
  }
  return -1;
}

}  // namespace

// The initializers depend on the order of the members in the class: the writer's index comes from
// `JoinAsWriter`, the prefix is built from that index, and the streams declared after it take the
// prefix. Moving a member could hand a stream an unfinished prefix.
CVirtualData::CVirtualData(const CString& fileName, VirtualDeviceType type, int controllerIndex,
                           int writableMaps)
    : m_fileName(fileName),
      m_type(type),
      m_isWriter(controllerIndex == kNewController),
      m_writableMaps(writableMaps != 0),
      m_controllerIndex(m_isWriter ? JoinAsWriter() : controllerIndex),
      m_mapPrefix(MakeMapPrefix()) {
  Adopt(m_instID);
  Adopt(m_statusHeader);
  Adopt(m_statusLog);
  Adopt(m_errorLog);
  m_errorLog.RunHeader(&m_runHeader);
}

// The index passed on is the one that `other` holds after joining, not the request for a new one,
// so a writer's copy does not register a controller.
CVirtualData::CVirtualData(const CVirtualData& other)
    : CVirtualData(other.m_fileName, other.m_type, other.m_controllerIndex, other.m_writableMaps) {
  m_runHeader = other.m_runHeader;
}

CVirtualData& CVirtualData::operator=(const CVirtualData& other) {
  if (this != &other) m_runHeader = other.m_runHeader;
  return *this;
}

// Defined here because the header only declares `CMapFileWindow`, which `m_window` has to destroy.
CVirtualData::~CVirtualData() = default;

// The streams know their document by its identity, so its name need not be in the prefix.
CString CVirtualData::MakeMapPrefix() const {
  CString prefix;
  return BuildUniqueFileMapName(m_type, m_controllerIndex, prefix);
}

// A UV device with index 2 appends `_UV_2_`.
CString& CVirtualData::BuildUniqueFileMapName(VirtualDeviceType type, int index, CString& name) {
  return name += Format(u"_%s_%d_", KindInNames(type), index);
}

// Keeps the address, so the stream must be a member that stays in place as long as the device.
void CVirtualData::Adopt(CSharedStream& stream) {
  stream.BelongsTo(m_fileName);
  m_streams.push_back(&stream);
}

void CVirtualData::RemoveStreamFiles() noexcept {
  for (CSharedStream* stream : m_streams) stream->RemoveFile();
}

int CVirtualData::IsWarning() const { return ErrorValue::Bare(m_error).IsWarning(); }

void CVirtualData::SetErrorCode(UINT facility, UINT severity, UINT code) {
  m_error = ErrorValue::Composed(facility, severity, code).Value();
}

// Returns 0 so that a writing member can report and leave in one statement.
int CVirtualData::Fail(UINT code) {
  SetErrorCode(kLibraryFacility, kSeverityError, code);
  return 0;
}

void CVirtualData::NoteCorruption() const {
  // Any error stops a writer's writes and its final save, which a query must not do to a run.
  if (m_isWriter) return;
  UINT none = 0;  // the first cause stays
  m_error.compare_exchange_strong(none, ErrorValue::Fatal(DocumentError::kCorrupted).Value());
}

// Finished files.

std::int64_t CVirtualData::OnConvert(ByteView view, std::int64_t offset, int live, WORD revision) {
  // Only a finished file is read through `view` and `offset`; a live run goes by the paths in its
  // shared header, and the result then counts the run header alone.
  if (m_isWriter) throw std::invalid_argument("A device writer cannot open a controller.");
  if (!live) return BindBlock(view, offset, revision);
  JoinRun();
  if (!TakeCounts()) ThrowCorrupt("a stream of the live run cannot be read");
  return sizeof(runheader);
}

std::int64_t CVirtualData::OnConvertForLargeFile(std::int64_t offset, int live, WORD revision,
                                                 const CMapFileWindow* window) {
  if (!window) throw std::invalid_argument("There is no window to read through.");
  // The device keeps its own window, as the bound streams go on reading through its view after the
  // call.
  m_window = std::make_unique<CMapFileWindow>(*window);
  return OnConvert(m_window->WholeFile(), offset, live, revision);
}

std::int64_t CVirtualData::OnConvertForLargeFile(std::int64_t offset, int live, WORD revision,
                                                 std::shared_ptr<const FileMapping> mapping) {
  if (!mapping) throw std::invalid_argument("There is no mapping to read through.");
  // Holding a share of the mapping keeps the bound bytes in place after the caller lets go of its
  // own.
  m_source.mapping = std::move(mapping);
  return OnConvert(m_source.mapping->View(), offset, live, revision);
}

// The run header is read first because it gives the positions and counts of the logs. The
// identification and the status log's header follow it directly, so each starts where the one
// before ended, while the two logs are found by position. Their bytes still add to `next`, which
// tells the subclass where the common streams end.
std::int64_t CVirtualData::BindBlock(ByteView file, std::int64_t offset, WORD revision) {
  m_state = State::Finished;
  m_source.run.reset();
  m_runHeader.Detach();
  m_blockOffset = offset;
  std::int64_t next = offset;
  next += m_runHeader.OnConvert(file, static_cast<std::uint64_t>(offset), 0, revision);
  m_runHeader.InAcquisition(0);  // older writers left it set

  const runheader& run = GetRunHeader();
  next += m_instID.OnConvert(file, next, 0, revision);
  next += m_statusHeader.OnConvert(file, next, 0, revision);
  // The size of a status record is computed from the header that was bound just above.
  next += Bind(m_statusLog, file, run.statusLogPos, revision, run.numStatusLog,
               m_statusHeader.CalcBufferSize());
  m_errorLog.NumElements(run.numErrorLog);
  next += m_errorLog.OnConvert(file, run.errorLogPos, 0, revision);
  return next - offset + BindStreams(file, next, revision);
}

std::int64_t CVirtualData::Bind(BlockStream& stream, ByteView file, std::int64_t offset,
                                WORD revision, int count, int blockSize) {
  // Size and count are set first, since they tell the stream how many bytes are its own.
  stream.BlockSize(blockSize);
  stream.NumElements(count);
  return stream.OnConvert(file, offset, 0, revision);
}

// Live runs.

// Paths are taken only from a run header that a writer shares, never from a file's own bytes.
void CVirtualData::JoinRun() {
  // An earlier join is reused, and only the header is shared again. When nobody is acquiring,
  // `run` stays null and the state unchanged, so a later refresh tries once more.
  if (!m_source.run) {
    const auto mode = m_writableMaps ? File::Mode::ReadWrite : File::Mode::Read;
    m_source.file = std::make_shared<File>(File::Open(m_fileName.ToPath(), mode));
    m_source.run = detail::LiveRun::Join(m_source.file);
    if (!m_source.run) ThrowCorrupt("nobody is acquiring into the file");
  }
  m_source.run->Share(m_runHeader, m_controllerIndex,
                      m_writableMaps ? detail::Role::Editor : detail::Role::Onlooker);
  m_state = State::Live;
}

int CVirtualData::ReMapViewOfFile() {
  if (!m_isWriter) return Refresh();
  // A refresh moves the streams that other threads may be appending to.
  const std::unique_lock lock(m_mutex, kLockPatience);
  return lock ? Refresh() : 0;
}

// Moves the device from `Unopened` to `Live` and at last to `Ended`. A failure on the way returns
// 0 but leaves the state, so the next call tries again; once `Ended` or `Finished`, there is
// nothing more to take in.
int CVirtualData::Refresh() {
  if (m_state == State::Ended || m_state == State::Finished) return 0;
  try {
    if (m_state == State::Unopened) {
      if (m_isWriter) return 0;
      JoinRun();
    }
    // Asked before the counts are taken. Should the run end in between, this call returns 1 and
    // the next one fetches the final counts; the other way round, the last scans could be missed
    // for good.
    const bool over = m_source.run->IsOver();
    if (!TakeCounts()) return 0;
    if (!over) return 1;
  } catch (const CException&) {
    return 0;
  }
  m_state = State::Ended;
  // A writer, or a device with writable maps, keeps its header attached.
  if (ReadOnlyMaps()) {
    m_runHeader.Detach();
    m_runHeader.InAcquisition(0);  // a writer that was killed cannot say so
  }
  return 0;
}

// The counts come first: every stream then holds at least what they cover.
bool CVirtualData::TakeCounts() {
  m_runHeader.ReMapViewOfFile();
  bool whole = Follow(m_instID, &runheader::instIDFilename);
  whole &= Follow(m_statusHeader, &runheader::statusLogHeaderFilename);
  // Needs the status header to be refreshed already, as that gives the record size.
  whole &= Follow(m_statusLog, &runheader::statusLogFilename, m_runHeader.NumStatusLog(),
                  m_statusHeader.CalcBufferSize());
  whole &= Follow(m_errorLog, &runheader::errorLogFilename, m_runHeader.NumErrorLog());
  // `FollowStreams` stands on the left so that it runs even when a common stream has failed.
  return FollowStreams() && whole;
}

bool CVirtualData::Follow(CFileMap& stream, PathField field, std::optional<int> count) {
  try {
    const bool refreshed = stream.ReMapViewOfFile(PathOf(field)) != 0;
    // A writer may have stored more than it has published: with 12 records in the stream and a
    // count of 10, only 10 are shown.
    if (count) stream.LimitCount(*count);
    return refreshed;
  } catch (const CException&) {
    return false;
  }
}

bool CVirtualData::Follow(BlockStream& stream, PathField field, int count, int blockSize) {
  // A writer keeps the size that its stream already has.
  if (!m_isWriter) stream.BlockSize(blockSize);
  return Follow(stream, field, count);
}

// Finding scans.

std::optional<int> CVirtualData::RecordOf(int scan) const {
  const ScanRange range = ScansOf(m_runHeader);
  // The index may be shorter than the run header says. With 100 spectra from scan 1 but 90 index
  // records, scan 90 is record 89 and scan 91 gives nothing.
  if (!range.Contains(scan) || scan - range.first >= NumScanIndexes()) return {};
  return static_cast<int>(scan - range.first);
}

detail::ScanSpan CVirtualData::ScansBetween(int first, int last) const {
  // Works in 64 bits until both ends are known to lie in the run. For scans 1 to 100 with 90 index
  // records, asking for 50 to 200 gives 50 to 90; with nothing in common, the default span of no
  // scans is returned.
  ScanRange range = ScansOf(m_runHeader);
  range.last = std::min(range.last, range.first + NumScanIndexes() - 1);
  if (first != -1) range.first = std::max<std::int64_t>(range.first, first);
  if (last != -1) range.last = std::min<std::int64_t>(range.last, last);
  if (range.first > range.last) return {};
  return {static_cast<int>(range.first), static_cast<int>(range.last)};
}

// Bisects on start times, which must not fall from one scan to the next. After the two checks at
// the ends, `low` starts before `time` and `high` at or after it, and each step keeps that until
// they are neighbours.
int CVirtualData::FindScanPosition(double time) const {
  int low = GetRunHeader().firstScan;
  int high = GetRunHeader().lastScan;
  if (high < 1) return 0;
  if (StartTime(low) >= time) return low;
  if (time > StartTime(high)) return high;
  while (std::int64_t{high} - low > 1) {
    const int middle = std::midpoint(low, high);
    (time > StartTime(middle) ? low : high) = middle;
  }
  // A tie goes to the later scan: for starts at 1.0 and 2.0, the time 1.5 gives `high`.
  return StartTime(high) - time > time - StartTime(low) ? low : high;
}

// The step to the next scan is made in 64 bits, so the largest `int` does not overflow but simply
// falls outside the run.
int CVirtualData::GetNextScanIndex(int scan, const CFilter* filter) const {
  return FindScan(ScansOf(m_runHeader), std::int64_t{scan} + 1, 1,
                  filter ? ScanTest(*filter) : nullptr);
}

int CVirtualData::GetPrevScanIndex(int scan, const CFilter* filter) const {
  return FindScan(ScansOf(m_runHeader), std::int64_t{scan} - 1, -1,
                  filter ? ScanTest(*filter) : nullptr);
}

int CVirtualData::CountScans(const CFilter* filter, int first, int last) const {
  const ScanRange run = ScansOf(m_runHeader);
  const ScanRange asked{first == -1 ? run.first : first, last == -1 ? run.last : last};
  // Without a filter no scan is looked at, and a reversed range counts as none: 20 to 10 gives -9,
  // which is raised to 0.
  if (!filter)
    return static_cast<int>(std::clamp<std::int64_t>(asked.last - asked.first + 1, 0, INT32_MAX));

  const auto passes = ScanTest(*filter);
  int count = 0;
  // The range is cut to the run before the test sees a scan number, and an empty test counts each
  // scan left.
  for (auto scan = std::max(asked.first, run.first); scan <= std::min(asked.last, run.last);
       ++scan) {
    if (!passes || passes(static_cast<int>(scan))) ++count;
  }
  return count;
}

}  // namespace Vexmoor

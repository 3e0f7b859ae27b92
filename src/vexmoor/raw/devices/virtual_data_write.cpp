// A device's life as a writer, and the saving of its block.
#include <algorithm>
#include <array>
#include <utility>

#include "vexmoor/core/stream_file.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/platform/named_mutex.h"
#include "vexmoor/raw/devices/virtual_data.h"
#include "vexmoor/raw/live_run.h"

namespace Vexmoor {
namespace {

/// The low ends of a run's ranges start here, so that the first scan replaces them.
constexpr double kAboveEverything = 1e20;

// Both bounds are in minutes and inclusive; `WriteInstExpectedRunTime` turns away whatever lies
// outside them.
constexpr double kShortestRunTime = 0.1;
constexpr double kLongestRunTime = 1e20;

// `Lower` and `Raise` store only on a strict improvement, so an equal value or a NaN leaves the
// field alone. The comparison and the store are separate steps, so two threads must not widen the
// same field at once.
void Lower(double& shared, double value) {
  if (value < shared) StoreRelease(shared, value);
}

void Raise(double& shared, double value) {
  if (value > shared) StoreRelease(shared, value);
}

}  // namespace

// Joining the run.

// The index is only a forecast. It is taken last of all, so a writer that fails leaves no hole.
int CVirtualData::JoinAsWriter() {
  try {
    const auto path = m_fileName.ToPath();
    // Held until the `try` block ends, so opening the file, joining the run and asking for the
    // index all happen in one turn.
    const NamedMutex turn(path);  // the document may still be starting the run
    m_source.file = std::make_shared<File>(File::Open(path, File::Mode::ReadWrite));
    m_source.run = detail::LiveRun::Join(m_source.file);
    if (!m_source.run || !m_source.run->IsWritable() || m_source.run->IsOver()) {
      ThrowFileError(SystemError::kAccessDenied, m_fileName);
    }
    return m_source.run->NextIndexFor(m_type);
  } catch (const CException& fault) {
    // No exception leaves this method: the error is kept in the device, and `kMaxControllers` is
    // returned in place of an index.
    Fail(ErrorOf(fault));
    return kMaxControllers;
  }
}

// Does its work once, for a writer that has joined without error; any other call only reports
// whether the device is free of errors. The header is reset first because the streams then enter
// their paths in it, and registration comes last.
int CVirtualData::OnCreate() {
  if (!m_isWriter || IsError() || m_state != State::Unopened) return !IsError();
  detail::StreamFile::RemoveMarked();
  try {
    runheader& run = m_runHeader.RunHeader();
    run = {};
    m_runHeader.OnCreate();
    run.lowMass = kAboveEverything;
    run.startTime = kAboveEverything;
    run.deviceType = m_type;

    Create(m_instID, &runheader::instIDFilename);
    Create(m_statusHeader, &runheader::statusLogHeaderFilename);
    Create(m_statusLog, &runheader::statusLogFilename);
    Create(m_errorLog, &runheader::errorLogFilename);
    CreateStreams();

    // The run learns of the device only now, when the header names every stream. The index that
    // `Register` gives replaces the forecast of `JoinAsWriter`.
    const WritePermit permit(*m_source.run);
    if (!permit) ThrowFileError(SystemError::kAccessDenied, m_fileName);
    m_controllerIndex = m_source.run->Register(m_runHeader);
    m_state = State::Live;
  } catch (const CException& fault) {
    // Nothing has been registered if a step before `Register` threw, so the stream files made so
    // far can be removed.
    Fail(ErrorOf(fault));
    RemoveStreamFiles();
  }
  return !IsError();
}

void CVirtualData::NotePath(const CSharedStream& stream, int created, PathField field) {
  if (!created) ThrowFileError(stream.GetErrorCode(), stream.TmpName());
  SetText(m_runHeader.RunHeader().*field, stream.TmpName());
  // Reading the field back shows whether the path fitted. A path that was cut would send readers
  // to a file that does not exist, so the device fails instead.
  if (PathOf(field) != stream.TmpName())
    ThrowFileError(SystemError::kNameTooLong, stream.TmpName());
}

// Writing.

CVirtualData::WritePermit::WritePermit(detail::LiveRun& run)
    : m_run(run.BeginWrite() ? &run : nullptr) {}

// The exchange empties the permit before the write is ended, so a second call returns false and
// does not end the write twice.
bool CVirtualData::WritePermit::End() { return m_run && std::exchange(m_run, nullptr)->EndWrite(); }

bool CVirtualData::Written(int result, const CSharedStream& stream) {
  if (result) return true;
  // A record that the stream merely refused, such as an overlong message, does not end the run.
  const DWORD error = stream.GetErrorCode();
  // Error 0 and the two "invalid" codes mean that only this record is lost and the device stays
  // usable. Any other code, such as a full disk, is kept as the device's own error.
  if (error != 0 && error != SystemError::kInvalidParameter && error != SystemError::kInvalidData) {
    Fail(error);
  }
  return false;
}

int CVirtualData::WriteInstIDData(const CInstID* id) {
  return id && Locked([&] { return Written(m_instID.WriteInstIDData(id), m_instID); });
}

// Block size and header must agree, since readers split the blocks by the header's layout. The
// size is set first, then `store` writes the header, and both happen under one lock.
int CVirtualData::WriteBlockHeader(BlockStream& blocks, int blockSize, GenericHeaderStream& headers,
                                   const std::function<int()>& store) {
  return Locked([&] {
    const int oldSize = blocks.BlockSize();
    if (!Written(blocks.BlockSize(blockSize, blocks.TmpName()), blocks)) return false;
    if (!Written(store(), headers)) {
      // The header was not taken, so the blocks go back to the size that matches the old one.
      blocks.BlockSize(oldSize);
      return false;
    }
    return headers.ReMapViewOfFile(headers.TmpName()) != 0;
  });
}

int CVirtualData::WriteStatusLogHeader(const CGenericDataHeader* header) {
  // The null test comes first in the `&&`, so the block size is never computed from a missing
  // header.
  return header && WriteBlockHeader(m_statusLog, CStatusLogHeaderFileMap::BlockSizeFor(*header),
                                    m_statusHeader,
                                    [&] { return m_statusHeader.WriteStatusLogHeader(header); });
}

int CVirtualData::WriteStatusLog(float time, ByteView values) {
  return Locked([&] {
    if (!Written(m_statusLog.WriteStatusLogItem(time, values), m_statusLog)) return false;
    // The count is taken from the stream after the item is stored, so the header does not announce
    // an entry that was refused.
    m_runHeader.NumStatusLog(m_statusLog.NumElements());
    return true;
  });
}

int CVirtualData::WriteErrorLog(const CErrorLogItem* item) {
  return item &&
         Locked([&] { return Written(m_errorLog.WriteErrorLogItemData(item), m_errorLog); });
}

int CVirtualData::WriteInstExpectedRunTime(double minutes) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. For
  // example, 0.05 returns 0 and 0.1 is accepted; a refusal sets no error.
  if (!(minutes >= kShortestRunTime && minutes <= kLongestRunTime)) return 0;
  return Locked([&] {
    m_runHeader.ExpectedRunTime(minutes);
    return true;
  });
}

void CVirtualData::WidenTimeRange(double time) {
  Lower(m_runHeader.RunHeader().startTime, time);
  Raise(m_runHeader.RunHeader().endTime, time);
}

// The ranges are widened before the count is raised, so that the scan is announced only once the
// header's ranges cover it.
void CVirtualData::PublishScan(int count, double startTime, double tic, double low, double high) {
  runheader& run = m_runHeader.RunHeader();
  Lower(run.lowMass, low);
  Raise(run.highMass, high);
  Raise(run.maxTIC, tic);
  WidenTimeRange(startTime);
  m_runHeader.NumSpectra(count);
}

void CVirtualData::DumpStatusLog(int n) {
  // The two floats fill bytes 0 to 7, bytes 8 and 30 are set to 1, and the rest stay zero. The
  // time counts two seconds for each `n`, in minutes: 30 gives 1.0.
  std::array<std::byte, 43> values{};
  std::ranges::copy(BytesOf(std::array{100.0F, 200.0F}), values.begin());
  values[8] = values[30] = std::byte{1};
  WriteStatusLog(static_cast<float>(n * 2.0 / 60.0), values);
}

void CVirtualData::DumpErrorLog(int n) {
  CErrorLogItem item;
  // One second for each `n` here, so 30 gives 0.5 minutes, half the time that `DumpStatusLog`
  // gives for the same number.
  item.Time(static_cast<float>(n / 60.0));
  item.ErrorText(Format(u"Scan Number: %d", n));
  WriteErrorLog(&item);
}

// Saving.

bool CVirtualData::Saved(int result, UINT errorCode) { return result != 0 || Fail(errorCode); }

int CVirtualData::OnSave(File* file, std::int64_t& offset) {
  if (IsError()) return 0;
  if (!file || !m_source.run || m_state == State::Unopened) {
    return Fail(DeviceError::kRunHeaderNotSaved);
  }
  try {
    // Only a live device still has counts to take; in a later state the save uses those it already
    // holds.
    if (m_state == State::Live && !TakeCounts()) return Fail(DeviceError::kRunHeaderNotSaved);
    return SaveBlock(*file, offset);
  } catch (const CException&) {
    return Fail(DeviceError::kRunHeaderNotSaved);
  }
}

// Every stream is copied once; only the run header is written again, with their positions.
bool CVirtualData::SaveBlock(File& file, std::int64_t& offset) {
  // The save fills in a copy, and the device's own header learns of the result only through
  // `MarkSaved`, after everything has been written.
  runheader run = GetRunHeader();
  run.inAcquisition = 0;
  // A client can set the header's counts, and one that exceeds its stream makes the file
  // unreadable.
  if (m_runHeader.NumSpectra() > NumScanIndexes()) {
    // With a first scan of 1 and 10 index records, a header that claims 12 scans is saved with 10
    // as its last scan. Without records the last scan is 0.
    run.lastScan = NumScanIndexes() > 0 ? run.firstScan + NumScanIndexes() - 1 : 0;
  }
  file.Seek(offset);
  if (!SavePackets(file, run)) return false;

  // Read after `SavePackets`, which may have moved the file position. The caller's `offset` now
  // points at the run header, not at where the save began.
  offset = run.deviceFileOffset = file.SignedPosition();
  // This first copy reserves the header's space; the positions of the streams behind it are not
  // known yet.
  file.Write(BytesOf(run));
  file.Flush();
  if (!Saved(m_instID.OnSave(&file), DeviceError::kInstIDNotSaved)) return false;
  if (!Saved(m_statusHeader.OnSave(&file), DeviceError::kStatusLogHeaderNotSaved)) return false;
  // Each position is read just before its stream is written, so it marks the stream's first byte.
  run.statusLogPos = file.SignedPosition();
  run.numStatusLog = m_statusLog.NumElements();
  if (!Saved(m_statusLog.OnSave(&file), DeviceError::kStatusLogNotSaved)) return false;
  run.errorLogPos = file.SignedPosition();
  run.numErrorLog = m_errorLog.NumElements();
  if (!Saved(m_errorLog.OnSave(&file), DeviceError::kErrorLogNotSaved)) return false;
  if (!SaveStreams(file, run)) return false;

  // Overwrites the reserved copy in place, with the same size, so the streams behind it are
  // untouched.
  file.WriteAt(static_cast<std::uint64_t>(offset), BytesOf(run));
  m_runHeader.MarkSaved(run);
  return true;
}

// The codes are listed in the order of `m_streams`, and `ForgetSave` puts them back by position,
// so no stream may be added or reordered in between.
CVirtualData::SaveErrors CVirtualData::ErrorsBeforeSave() const {
  SaveErrors errors{.device = m_error, .streams = {}};
  for (const CSharedStream* stream : m_streams) errors.streams.push_back(stream->GetErrorCode());
  return errors;
}

// The run header is left as it is: the next save writes every position in it again.
void CVirtualData::ForgetSave(const SaveErrors& before) {
  m_error = before.device;
  for (std::size_t i = 0; i < m_streams.size() && i < before.streams.size(); ++i) {
    m_streams[i]->RestoreErrorCode(before.streams[i]);
  }
}

}  // namespace Vexmoor

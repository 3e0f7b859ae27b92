#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/maybe.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/platform/synchronization.h"
#include "vexmoor/raw/devices/trace_batch.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/run_header.h"
#include "vexmoor/raw/streams/block_streams.h"
#include "vexmoor/raw/streams/error_log.h"
#include "vexmoor/raw/streams/header_streams.h"

namespace Vexmoor {

class CFilter;
class CMapFileWindow;
class CRawScan;
class FileMapping;

namespace detail {
class LegacyConverter;
struct LegacyTables;
class LiveRun;

/// The scans of a larger file are read from it, which is faster than touching a fresh mapping.
inline constexpr std::int64_t kLargestMappedFile = 0xA00000;

/// The raw file behind a document and its devices.
struct RawSource {
  std::shared_ptr<File> file;
  /// A finished file has a mapping and a packet offset; one that is being acquired has a run.
  std::shared_ptr<const FileMapping> mapping;
  Maybe<std::int64_t> msDataOffset;
  std::shared_ptr<LiveRun> run;
  /// What the streams of a file below revision 25 are bound to.
  std::shared_ptr<const LegacyTables> legacyTables;
};
}  // namespace detail

/// The codes, in the low 16 bits of an error value, that are a device's own. Beside them a device
/// reports `SystemError` values.
namespace DeviceError {
inline constexpr UINT kRunHeaderNotSaved = 4;
inline constexpr UINT kInstIDNotSaved = 5;
inline constexpr UINT kStatusLogHeaderNotSaved = 6;
inline constexpr UINT kStatusLogNotSaved = 7;
inline constexpr UINT kErrorLogNotSaved = 9;
inline constexpr UINT kScanEventsNotSaved = 10;
inline constexpr UINT kTrailerHeaderNotSaved = 11;
inline constexpr UINT kTuneHeaderNotSaved = 18;
inline constexpr UINT kTuneDataNotSaved = 19;
inline constexpr UINT kScanIndexNotSaved = 20;
inline constexpr UINT kTrailerEventsNotSaved = 21;
inline constexpr UINT kTrailerExtraNotSaved = 22;
inline constexpr UINT kLockTimedOut = 50;
}  // namespace DeviceError

/// One controller of a raw file: its run header, identification, status log and error log.
///
/// A device that is constructed with the index `kNewController` is a **writer**. The instrument
/// program makes and owns it, one for each instrument, after the document; check `IsError` then.
/// What it has written stays with the run when it is destroyed. Its `Write` members may be called
/// from several threads. They return 1, or 0 for arguments that they cannot take, once the final
/// save has begun, and when writing fails, which sets an error code that refuses all later writes.
///
/// Every other device is a **reader**, which the document makes and owns. One thread uses it at a
/// time. It shows a live run as of the last refresh, and the bytes and references that it hands out
/// last until the next.
class CVirtualData {
 public:
  static constexpr int kNewController = -1;

  virtual ~CVirtualData();

  VirtualDeviceType GetControllerType() const { return m_type; }
  const CString& FileName() const { return m_fileName; }
  const CString& GetLocaleName() const { return m_localeName; }
  void SetLocaleName(const CString& name) { m_localeName = name; }

  UINT GetErrorCode() const { return m_error; }
  int IsError() const { return m_error != 0; }
  /// 1 for a warning or worse.
  int IsWarning() const;
  void SetErrorCode(UINT facility, UINT severity, UINT code);

  const runheader& GetRunHeader() const { return m_runHeader.RunHeader(); }
  CRunHeader& RunHeader() { return m_runHeader; }
  const CRunHeader& RunHeader() const { return m_runHeader; }
  CInstID& InstID() { return m_instID.InstID(); }
  const CInstID& InstID() const { return m_instID.InstID(); }

  // The logs. A status record is its time, a float of minutes, and then its values.

  CGenericDataHeader& StatusLogHeader() { return m_statusHeader.StatusLogHeader(); }
  const CGenericDataHeader& StatusLogHeader() const { return m_statusHeader.StatusLogHeader(); }
  int IsStatusLogExist() const { return GetStatusLogCount() > 0; }
  int GetStatusLogCount() const { return m_statusLog.NumElements(); }
  /// No bytes when there is no such record.
  ByteView GetStatusLog(int index) const { return m_statusLog[index]; }
  double GetStatusLogTime(int index, ByteView* record) const {
    return m_statusLog.GetTime(index, record);
  }
  /// The record nearest to `time`; returns 0 when the log is empty.
  int GetStatusLogAtTime(double time, ByteView* record) const {
    return m_statusLog.AtTime(time, record);
  }

  int GetErrorCount() const { return m_errorLog.NumElements(); }
  /// Throws `std::invalid_argument` when there is no such message.
  const CErrorLogItem& GetErrorLog(int index) const { return m_errorLog[index]; }
  int GetErrorLogAtTime(double time, CErrorLogItem& item) const {
    return m_errorLog.AtTime(time, item);
  }

  // Scans, by their numbers. A number outside the run gives 0.

  virtual int PacketType(int /*scan*/) const { return 0; }
  virtual int NumberOfPackets(int /*scan*/) const { return 0; }
  virtual double StartTime(int /*scan*/) const { return 0; }
  virtual double TIC(int /*scan*/) const { return 0; }
  /// The ends of the scan's mass or wavelength range.
  virtual double StartDataValue(int /*scan*/) const { return 0; }
  virtual double EndDataValue(int /*scan*/) const { return 0; }

  virtual int NumScanIndexes() const = 0;
  /// The caller deletes the scan.
  virtual CRawScan* GetScan(int scan) = 0;

  /// The scan that starts nearest to `time`, the later of two; 0 when there are no scans.
  virtual int FindScanPosition(double time) const;
  /// The neighbouring scan that passes `filter`, which may be null; -1 when there is none. These
  /// and `CountScans` pass a scan whose event is damaged through no filter that tests the event;
  /// one that passes every scan, such as `CFilter()`, passes it too. They then set the error 1501
  /// unless the device has an error already; a writer device keeps no error for it.
  virtual int GetNextScanIndex(int scan, const CFilter* filter) const;
  virtual int GetPrevScanIndex(int scan, const CFilter* filter) const;
  /// -1 for `first` or `last` is that end of the run.
  virtual int CountScans(const CFilter* filter, int first, int last) const;

  // Filters and chromatograms, of the scans `first` to `last` as far as the run has them; -1 is
  // that end of the run. A device without scans does nothing. A scan whose event is damaged lists
  // no filter and names no compound, and sets the error 1501 as above; events are read only when
  // a query needs them, so the open does not notice. None of these throws for such a scan.

  /// Replaces `filters` by the distinct ones of the scans, sorted.
  virtual void GetFilters(QdraArray<CFilter>& /*filters*/, int /*first*/, int /*last*/) const {}
  /// Fills those of the `count` traces at `traces` that are there (not null) and enabled, from the
  /// scans `first` to `last`, where -1 is that end of the run. With `rebuild` nonzero they start
  /// anew at `first`; with 0, they gain the scans after those that the first enabled one has
  /// processed, which is how a live run is followed. `added`, unless null, has `count` entries and
  /// receives the number of new readings of each trace. `CRawChro` says what a reading holds.
  /// A scan whose points are needed but damaged gives no reading; one whose event is damaged gives
  /// none to a trace that looks at it: through a filter, compound names or a precursor.
  virtual void GetChro(CRawChro* const* /*traces*/, int /*count*/, int* /*added*/, int /*rebuild*/,
                       int /*first*/, int /*last*/) {}
  /// Adds `other` to `trace`, or subtracts it, reading by reading, and cuts `trace` to its length.
  /// An `other` without readings changes none.
  virtual void CalcChro(CRawChro* /*trace*/, ChroTraceOperator /*op*/, const CRawChro* /*other*/,
                        bool /*allowNegative*/) {}
  /// Replaces `names` by those of the method's events, or else of the scans', each once. The second
  /// form takes only the events that pass a filter string.
  virtual void GetCompoundNames(CStringArray& /*names*/) const {}
  virtual void GetCompoundNames(CStringArray& /*names*/, const CString& /*filterText*/) const {}

  // Writing.

  int WriteInstIDData(const CInstID* id);
  /// Comes before the first status record; after it, the size of a record cannot change.
  int WriteStatusLogHeader(const CGenericDataHeader* header);
  /// `values` is a block as the header describes it; `time` is in minutes.
  virtual int WriteStatusLog(float time, ByteView values);
  int WriteErrorLog(const CErrorLogItem* item);
  /// Takes 0.1 to 1e20 minutes.
  int WriteInstExpectedRunTime(double minutes);

  /// Generators of test data.
  void DumpStatusLog(int n);
  void DumpErrorLog(int n);
  virtual int SimulateDataCollection(void* /*context*/) { return 1; }

  // What the document calls.

  /// A writer makes its streams and registers its controller; its constructor has called this.
  int OnCreate();
  /// Reads the block whose run header lies at `offset` of `view`, which is the whole file and must
  /// outlive the device; with `live`, follows the run's writer instead. Returns the bytes read.
  /// Throws `CFileException`.
  std::int64_t OnConvert(ByteView view, std::int64_t offset, int live, WORD revision);
  /// The same through a window on the file, or through a mapping of it.
  std::int64_t OnConvertForLargeFile(std::int64_t offset, int live, WORD revision,
                                     const CMapFileWindow* window);
  std::int64_t OnConvertForLargeFile(std::int64_t offset, int live, WORD revision,
                                     std::shared_ptr<const FileMapping> mapping);

  /// Takes in what has been written since the last refresh. Returns 1 while more may come; 0 when
  /// it has taken the run's final counts, for a finished file, and on failure.
  int ReMapViewOfFile();
  int SaveToDisk() { return ReMapViewOfFile(); }
  int SaveChanges() { return 1; }

  /// Writes the controller's block at `offset`, which then becomes the position of its run header.
  int OnSave(File* file, std::int64_t& offset);

 protected:
  /// Where the run header keeps the path of a stream's file.
  using PathField = runheader::FileName runheader::*;

  /// A subclass constructor then `Adopt`s its streams and calls `OnCreate`.
  CVirtualData(const CString& fileName, VirtualDeviceType type, int controllerIndex,
               int writableMaps);
  /// A copy is a reader of the same controller that holds only the run header.
  CVirtualData(const CVirtualData& other);
  CVirtualData& operator=(const CVirtualData& other);

  // What each kind of device does with its own streams, after the base has seen to the common ones.

  /// The writer makes their files, through `Create`. Throws on failure.
  virtual void CreateStreams() = 0;
  /// Opens or refreshes them, through `Follow`, up to the counts of the run header. Goes on after a
  /// failure, and returns whether there was none.
  virtual bool FollowStreams() = 0;
  /// Binds them to a finished file, in which the common streams end at `next`. Returns the bytes
  /// read. Throws when the bytes cannot be those streams.
  virtual std::int64_t BindStreams(ByteView file, std::int64_t next, WORD revision) = 0;
  /// These write, through `Saved`, what precedes the run header and what follows the error log, and
  /// note positions and counts in `run`.
  virtual bool SavePackets(File& file, runheader& run) = 0;
  virtual bool SaveStreams(File& file, runheader& run) = 0;

  /// Tells by its number whether a scan passes `filter`; empty when every scan does.
  virtual std::function<bool(int)> ScanTest(const CFilter& /*filter*/) const { return {}; }

  void Adopt(CSharedStream& stream);
  template <class Stream>
  void Create(Stream& stream, PathField field) {
    NotePath(stream, stream.OnCreate({}, 1), field);
  }
  /// With a `count`, the stream shows no more records than that.
  bool Follow(CFileMap& stream, PathField field, std::optional<int> count = {});
  bool Follow(BlockStream& stream, PathField field, int count, int blockSize);
  CString PathOf(PathField field) const { return GetText(GetRunHeader().*field); }
  /// Binds `count` blocks at `offset` of a finished file, and returns their bytes.
  static std::int64_t Bind(BlockStream& stream, ByteView file, std::int64_t offset, WORD revision,
                           int count, int blockSize);
  /// Passes on the result of a stream's `OnSave`, and on failure sets `errorCode`.
  bool Saved(int result, UINT errorCode);

  /// The frame of every writing member: runs `write` under the device's lock, unless the device
  /// may not write, and returns whether it succeeded.
  int Locked(const auto& write) {
    if (IsError() || !m_isWriter) return 0;
    const std::unique_lock lock(m_mutex, kLockPatience);
    if (!lock) return Fail(DeviceError::kLockTimedOut);
    WritePermit permit(*m_source.run);
    return permit && write() && permit.End() ? 1 : 0;
  }
  /// Passes on the result of a write to `stream`, and takes over its error, if it has one.
  bool Written(int result, const CSharedStream& stream);
  /// Stores the header of `blocks` in `headers`, as `store` does; the frame is `Locked`.
  int WriteBlockHeader(BlockStream& blocks, int blockSize, GenericHeaderStream& headers,
                       const std::function<int()>& store);
  /// Widens the run's ranges by a scan whose index record is in place, and then publishes it.
  void PublishScan(int count, double startTime, double tic, double low, double high);
  void WidenTimeRange(double time);

  /// Sets the error code and returns 0.
  int Fail(UINT code);
  /// The result of `read`, or nothing when that finds stored bytes damaged, which a query reports
  /// as the error 1501 instead of throwing: unless the device has an error already, or is a writer,
  /// whose writes and final save any error would stop.
  template <class Read>
  auto Salvage(const Read& read) const -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const CCorruptFileException&) {
      NoteCorruption();
      return std::nullopt;
    }
  }
  void NoteCorruption() const;

  bool IsWriter() const { return m_isWriter; }
  const detail::RawSource& Source() const { return m_source; }
  /// Where the run header lies in a finished file.
  std::int64_t BlockOffset() const { return m_blockOffset; }
  const CString& MapPrefix() const { return m_mapPrefix; }
  int ReadOnlyMaps() const { return !m_isWriter && !m_writableMaps; }
  /// The place of a scan in the index stream, or nothing for a number outside the run.
  std::optional<int> RecordOf(int scan) const;
  /// The run's scans among `first` to `last`; -1 is that end of the run.
  detail::ScanSpan ScansBetween(int first, int last) const;

  int UseMapFileWindow() const { return m_window != nullptr; }
  int FileTooLargeToMap() const { return m_fileTooLargeToMap; }
  void FileTooLargeToMap(int flag) { m_fileTooLargeToMap = flag; }
  /// Appends what sets one controller's names apart from the others', and returns `name`.
  static CString& BuildUniqueFileMapName(VirtualDeviceType type, int index, CString& name);

 private:
  friend class CRawfile;
  friend class detail::LegacyConverter;

  static constexpr std::chrono::milliseconds kLockPatience{5000};

  /// Holds the final save off while it lives; false when that has already begun.
  class WritePermit {
   public:
    explicit WritePermit(detail::LiveRun& run);
    WritePermit(const WritePermit&) = delete;
    WritePermit& operator=(const WritePermit&) = delete;
    ~WritePermit() { End(); }
    explicit operator bool() const { return m_run != nullptr; }
    /// False when the final save has given up waiting, and may lack what was written.
    bool End();

   private:
    detail::LiveRun* m_run;
  };

  int JoinAsWriter();
  CString MakeMapPrefix() const;
  void NotePath(const CSharedStream& stream, int created, PathField field);

  void JoinRun();
  int Refresh();
  bool TakeCounts();
  std::int64_t BindBlock(ByteView file, std::int64_t offset, WORD revision);
  bool SaveBlock(File& file, std::int64_t& offset);
  /// The error values of the device and of its streams, which a failed `OnSave` sets. The document
  /// puts them back before it writes the block again, into another file.
  struct SaveErrors {
    UINT device = 0;
    std::vector<DWORD> streams;
  };
  SaveErrors ErrorsBeforeSave() const;
  void ForgetSave(const SaveErrors& before);
  void RemoveStreamFiles() noexcept;

  /// Queries also set it, to report damage that they find.
  mutable std::atomic<UINT> m_error = 0;
  CString m_fileName;
  CString m_localeName = u"en-US";
  VirtualDeviceType m_type;
  bool m_isWriter;
  bool m_writableMaps;
  detail::RawSource m_source;
  int m_controllerIndex;
  CString m_mapPrefix;

  enum class State { Unopened, Live, Ended, Finished };
  State m_state = State::Unopened;
  std::int64_t m_blockOffset = 0;
  int m_fileTooLargeToMap = 0;
  detail::Owner<CMapFileWindow> m_window;
  TimedMutex m_mutex;

  CRunHeader m_runHeader;
  CInstIDFileMap m_instID{m_mapPrefix, ReadOnlyMaps()};
  CStatusLogHeaderFileMap m_statusHeader{m_mapPrefix, ReadOnlyMaps()};
  CStatusLogFileMap m_statusLog{m_mapPrefix, ReadOnlyMaps()};
  CErrorLogFileMap m_errorLog{m_mapPrefix, ReadOnlyMaps()};
  std::vector<CSharedStream*> m_streams;
};

}  // namespace Vexmoor

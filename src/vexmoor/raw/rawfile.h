#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/core/read_write.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/raw/as_info.h"
#include "vexmoor/raw/devices/virtual_ms.h"
#include "vexmoor/raw/devices/virtual_status.h"
#include "vexmoor/raw/devices/virtual_uv.h"
#include "vexmoor/raw/method_file.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/seq_row.h"

namespace Vexmoor {

class ReplacementFile;

/// What a save of a raw file could not write, in the low 16 bits of its error value. A controller's
/// block reports a `DeviceError`.
namespace RawfileError {
inline constexpr UINT kSampleRowNotSaved = 2;
/// Also when a partial save finds no room for the leading records.
inline constexpr UINT kTableNotSaved = 3;
inline constexpr UINT kAuditTrailNotSaved = 12;
inline constexpr UINT kAutosamplerNotSaved = 13;
inline constexpr UINT kMethodNotSaved = 14;
inline constexpr UINT kBlobNotSaved = 15;
inline constexpr UINT kLockTimedOut = 50;
/// Plus the `SystemError`: the last step of the final save failed.
inline constexpr UINT kNotSealed = 3000;
}  // namespace RawfileError

/// A raw file: one run, with a controller for each instrument.
///
/// **Reading.** Open it read-only and ask `IsError`. The queries go to the current controller, at
/// first that of the table's first entry. Without one of the right kind they answer as for a run
/// without scans. A file that is still being acquired opens in the same way; call `ReMapViewOfFile`
/// for what has come since.
///
/// **Acquiring.** A writable document is always a new run, under a time-stamped name if the path is
/// taken. Fill in the sample row and store the method, then make a device writer for each
/// instrument on `FileName()`. `SaveToDisk(0)`, or the destructor, seals the file.
class CRawfile : public CBaseIO {
 public:
  explicit CRawfile(const CString& path, int writable = 0);
  /// Read-only; the first argument has no effect.
  CRawfile(int /*largeFile*/, const CString& path) : CRawfile(path, 0) {}
  /// These copy the sample row, the autosampler record, the audit trail and the controller table,
  /// but not over the controllers of a run that is being acquired. A new copy has no devices and no
  /// method, and cannot be saved.
  CRawfile(const CRawfile& other);
  CRawfile& operator=(const CRawfile& other);
  ~CRawfile() override;

  CSeqRow& SeqRow() { return m_seqRow; }
  const CSeqRow& SeqRow() const { return m_seqRow; }
  CASInfo& ASInfo() { return m_asInfo; }
  const CASInfo& ASInfo() const { return m_asInfo; }
  CRawfileInfo& RawfileInfo() { return m_table; }
  const CRawfileInfo& RawfileInfo() const { return m_table; }
  /// Without a storage when the file has no method.
  CMethodFile& rMethodFile() { return Method(); }
  const CMethodFile& rMethodFile() const { return Method(); }
  /// What a writer adds here is saved with the run. Opening a file does not read it back.
  CAuditTrail& AuditTrail() { return m_auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_auditTrail; }
  CAuditData operator[](int index) const { return m_auditTrail[index]; }

  /// 1 for a file of over 10 MiB, or when memory was short at the open.
  int FileTooLargeToMap() const { return m_fileTooLargeToMap; }
  void FileTooLargeToMap(int flag) { m_fileTooLargeToMap = flag; }

  /// Takes in the controllers and scans that have come since the last refresh, and makes the first
  /// controller current. Returns 1 while more may come. The call that finds the run sealed, or its
  /// writer dead, takes in the last of it and returns 0, as do all later calls and a failure.
  int ReMapViewOfFile();

  // Controllers. An index is a place in the table; a number counts, from 1, those of one type.

  int IsThereDataOfType(VirtualDeviceType type) const {
    return m_table.NumberOfVirtualControllersOfType(type) > 0;
  }
  int IsThereMSData() const { return IsThereDataOfType(VirtualDeviceType::MS); }
  /// Both give -1 when there is no such controller.
  int ControllerNumberToIndex(VirtualDeviceType type, int number) const;
  int ControllerIndexToNumber(VirtualDeviceType type, int index) const;
  /// Writes the types of at most `max` controllers, and returns how many there are.
  int EnumerateVirtualControllers(int max, VirtualDeviceType* types) const;

  /// These make a controller current and return its device, which stays the document's; null when
  /// there is none. The type `None` asks for the current one.
  CVirtualData* SetVirtualDataObject(VirtualDeviceType type, int number);
  CVirtualMS* GetVirtualMS();
  CVirtualUV* GetVirtualUV(VirtualDeviceType type);
  /// These walk the UV-like controllers, from the table's start, from the one after the last found
  /// or from an index. After the last one they give null, once, and leave the current one alone.
  CVirtualUV* GetFirstVirtualUV() { return GetNextVirtualUV(0); }
  CVirtualUV* GetNextVirtualUV() { return GetNextVirtualUV(m_nextUV); }
  CVirtualUV* GetNextVirtualUV(int start);
  VirtualDeviceType GetVirtualDeviceType() const {
    return m_current ? m_current->GetControllerType() : VirtualDeviceType::None;
  }

  /// An unopened reader for the entry, which is given `index`; the caller deletes it. Null for a
  /// type that has no device.
  CVirtualData* BuildVirtualDataObject(VirtualControllerInfo& entry, int index) const;

  // The current controller; see `CVirtualData`.

  const runheader& GetRunHeader() const;
  int NumScanIndexes() const { return m_current ? m_current->NumScanIndexes() : 0; }
  int PacketType(int scan) const { return m_current ? m_current->PacketType(scan) : 0; }
  int NumberOfPackets(int scan) const { return m_current ? m_current->NumberOfPackets(scan) : 0; }
  double StartTime(int scan) const { return m_current ? m_current->StartTime(scan) : 0; }
  double TIC(int scan) const { return m_current ? m_current->TIC(scan) : 0; }

  /// For a status device, the position in its status log.
  int FindScanPosition(double time) const;
  int CountScans(const CFilter* filter, int first, int last) const {
    return m_current ? m_current->CountScans(filter, first, last) : 0;
  }
  int GetNextScanIndex(int scan, const CFilter* filter) const {
    return m_current ? m_current->GetNextScanIndex(scan, filter) : -1;
  }
  int GetPrevScanIndex(int scan, const CFilter* filter) const {
    return m_current ? m_current->GetPrevScanIndex(scan, filter) : -1;
  }

  /// The caller deletes these scans with `delete` (a `std::unique_ptr<CRawScan>` does), and with
  /// them their points. `GetScan` gives an empty scan when there is no current controller, and
  /// null for a status controller; the other two give null where there is no such scan.
  CRawScan* GetScan(int scan) { return m_current ? m_current->GetScan(scan) : new CRawScan(); }
  CRawScan* GetNextScan(int* scan, const CFilter* filter);
  CRawScan* GetPrevScan(int* scan, const CFilter* filter);
  /// The `*count` points of that segment of a mass spectrum (all of them, whatever the segment, in
  /// a format that stores no segments), or of that channel, or spectrum segment, of a UV-like
  /// controller, as `CVirtualMS::GetScanData` and `CVirtualUV::GetScanData` read them. The caller
  /// frees them with `delete[]`. Null, with a count of 0, when there are none, or when the current
  /// controller is neither. Throws `CFileException` for damaged data, and `std::bad_alloc` when the
  /// points do not fit in memory.
  _kv_data_peak* GetScanData(int scan, int* count, int segment) const;
  int SetScan(CRawScan* /*scan*/) { return 0; }

  void GetFilters(QdraArray<CFilter>& filters, int first, int last) const;
  /// Fills the traces from the current controller: `CVirtualData::GetChro` says what the arguments
  /// mean, and `CVirtualMS::GetChro` and `CVirtualUV::GetChro` what their traces take. Without a
  /// current controller, it only sets each of the `count` entries of `added` to 0.
  ///
  /// When the first trace asks an analog device for channel n, which it lacks, the n-th controller
  /// of its type becomes current and the trace becomes one of that controller's first channel.
  /// Without so many, the first controller answers.
  void GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first, int last);
  void CalcChro(CRawChro* trace, ChroTraceOperator op, const CRawChro* other, bool allowNegative) {
    if (m_current) m_current->CalcChro(trace, op, other, allowNegative);
  }

  int IsStatusLogExist() const { return m_current && m_current->IsStatusLogExist(); }
  ByteView GetStatusLog(int index) const {
    return m_current ? m_current->GetStatusLog(index) : ByteView();
  }
  int GetStatusLogAtTime(double time, ByteView* record) const {
    return m_current && m_current->GetStatusLogAtTime(time, record);
  }
  /// 0 below revision 25, where the run header counts messages that cannot be read.
  int GetErrorCount() const { return m_source.legacyTables ? 0 : GetRunHeader().numErrorLog; }
  /// Throws `std::invalid_argument` when there is no such message.
  const CErrorLogItem& GetErrorLog(int index) const;
  int GetErrorLogAtTime(double time, CErrorLogItem& item) const {
    return m_current && m_current->GetErrorLogAtTime(time, item);
  }

  // The current controller, if it is a mass spectrometer; see `CVirtualMS`.

  _kv_scan_index GetScanIndex(int scan) const {
    return CurrentMS() ? CurrentMS()->GetScanIndex(scan) : _kv_scan_index();
  }
  CRawScan* GetScan(const _kv_scan_index& index) {
    return CurrentMS() ? CurrentMS()->GetScan(index) : new CRawScan();
  }
  _kv_data_peak get_packet(int point, const _kv_scan_index& index) const {
    return CurrentMS() ? CurrentMS()->get_packet(point, index) : _kv_data_peak();
  }
  int put_packet(const _kv_data_peak* peaks, int count) {
    return CurrentMS() && CurrentMS()->put_packet(peaks, count);
  }
  int NumTuneData() const { return CurrentMS() ? CurrentMS()->NumTuneData() : 0; }
  ByteView TuneData(int segment) const {
    return CurrentMS() ? CurrentMS()->TuneData(segment) : ByteView();
  }

  /// Makes the first mass spectrometer current, and asks that.
  void GetCompoundNames(CStringArray& names);

  // The current controller, if it is UV-like; see `CVirtualUV`.

  _kv_uv_scan_index GetUVScanIndex(int scan) const {
    return CurrentUV() ? CurrentUV()->GetScanIndex(scan) : _kv_uv_scan_index();
  }
  CRawScan* GetUVScan(const _kv_uv_scan_index& record) {
    return CurrentUV() ? CurrentUV()->GetScan(record) : new CRawScan();
  }
  _kv_data_peak get_uv_packet(int point, const _kv_uv_scan_index& record, int segment) const {
    return CurrentUV() ? CurrentUV()->get_packet(point, record, segment) : _kv_data_peak();
  }

  // Saving.

  /// A partial save shows readers the sample row, autosampler record, labels and method as they now
  /// are. Once packets follow these it fails if they have grown, and they wait for the final save.
  /// No failure of a partial save harms the run.
  ///
  /// The final save seals the file; device writes are refused from then on. If it fails, the file
  /// gets "_CORRUPTED" into its name, and the streams' temporary files, the method file (unless it
  /// is a copy of another run's method) and the blob file stay. A method file that cannot be read,
  /// or a blob file that cannot be made, opened or read or holds 4 GiB or more, fails it too, with
  /// `kMethodNotSaved` or `kBlobNotSaved` (the first, when both), but the run is sealed without it,
  /// and a file that the client gave is left to it. So does a method or blob that the disk has no
  /// room for, as long as the seal can finish without it. A method stored after the first scan has,
  /// as a rule, no room before the packets, which then go into a new file with it; where that file
  /// cannot be written, and the packets would stay without the method, the run is sealed in place
  /// without the method. These two codes mean nothing else here; a seal that cannot finish gives
  /// `kNotSealed` plus the system error, or the code of the part that it could not write. Later
  /// calls write nothing and repeat its result.
  ///
  /// A writable document whose file could not be made (in a folder that is missing, or that the
  /// user may not write to) has nothing to save: both `SaveToDisk` calls of this class return 0 and
  /// leave the error of the open as it is.
  int SaveToDisk(int partial);
  /// The final save, unless the file is locked.
  int SaveToDisk() { return CanSave() && SaveToDisk(0); }

  /// Embeds the compound file at `storagePath` and makes a partial save, whose result it returns.
  /// Refused when the file cannot be read or the run is not being acquired. Otherwise the document
  /// takes the file over, and deletes it when the document is destroyed, if the run was sealed with
  /// the method; a run that is sealed without it, fails or is abandoned leaves it where it was, as
  /// does another method stored in its place.
  int StoreMethod(const CString& storagePath, const CStringArray& descriptions,
                  const CStringArray& storageNames);
  /// The same with a copy of the method of `source`, made in its folder or else in the temporary
  /// folder; the copy is deleted wherever the run goes without it, also when it is refused.
  /// Returns 1 when `source` has no method.
  int CopyInstrumentMethod(CRawfile* source);
  /// Takes over a file that the final save appends to the run, and that is then deleted. The
  /// empty path names none. A file missing from a folder that is there is an empty blob. If it
  /// cannot be made, opened or read, or holds 4 GiB or more, the run is sealed without it; what
  /// was copied of it before then stays, unused, at the end of the file.
  void SetTempBlobFilePath(const CString& path);

 protected:
  int OnCreate() override;
  std::int64_t OnConvert(std::int64_t offset, int readOnly, WORD revision) override;
  using CBaseIO::OnConvert;
  int OnSave(int partial) override;
  using CBaseIO::OnSave;
  /// A partial save without the document's lock.
  int OnPartialSave();

 private:
  friend class detail::LegacyConverter;

  /// `NotMade`: a writable document whose run could not be made; nothing of it is on the disk.
  enum class Stage { NotWriting, NotMade, Acquiring, Sealed, Failed };
  class LeadingRecords;
  struct Packets;

  CRawfile(const CString& path, int writable, const std::optional<NamedMutex>& turn);

  // Opening and following.
  static std::optional<NamedMutex> TakeTurn(const CString& path);
  void InitializeInternalData();
  /// See legacy/converter.cpp.
  int OnConvertOldZTR(DWORD offset, int readOnly, WORD revision);
  void JoinRun();
  std::unique_ptr<CVirtualData> OpenController(int index, std::int64_t* bytesRead);
  std::unique_ptr<CVirtualData> OpenLateController(int index, bool runIsOver);
  bool RefreshControllers(bool runIsOver);
  void SelectFirstController();
  CVirtualMS* CurrentMS() const { return dynamic_cast<CVirtualMS*>(m_current); }
  CVirtualUV* CurrentUV() const { return dynamic_cast<CVirtualUV*>(m_current); }
  void SelectAnalogController(CRawChro& trace, int first);
  CMethodFile& Method() const;
  /// `StoreMethod`; a copy is deleted wherever the run goes without it.
  int TakeMethod(const CString& storagePath, const CStringArray& descriptions,
                 const CStringArray& storageNames, bool isCopy);

  // Saving.
  int SaveFlat(int partial) override { return OnSave(partial); }
  int Fail(UINT code);
  bool Attempt(UINT failureCode, const auto& step);
  /// Puts the records before the packets together. While `sealing`, a method that cannot be
  /// embedded is left out.
  bool Compose(LeadingRecords& leading, bool sealing);
  void LeaveOutMethod(LeadingRecords& leading);
  /// Notes what the final save could not take into the run, whose failure it reports at the end.
  void LeaveOut(UINT failureCode);
  bool StillHasItsName() const;
  bool Seal();
  /// Seals the run with the blocks after the packets, which go into a new file if `move`.
  bool SealWith(LeadingRecords& leading, const Packets& packets, bool move);
  /// Where the packets move only for the method: seals the run in place without it when the new
  /// file cannot be written.
  bool SealWithMethodIfThereIsRoom(LeadingRecords& leading, const Packets& packets);
  void Commit(LeadingRecords& leading, std::int64_t room, ReplacementFile* sibling);
  /// Appends every block after the packets. In a new file, `roomToClaim` is the room that the
  /// records will be given, which is claimed before the blob takes what is left of the disk.
  bool AppendBlocks(File& file, LeadingRecords& leading, std::optional<std::int64_t> roomToClaim);
  void PublishSealedTable(const struct RawfileInfo& table);
  void Condemn();
  void Abandon();
  void RemoveStreamFiles();

  std::filesystem::path m_path;
  detail::RawSource m_source;
  int m_fileTooLargeToMap = 0;

  CSeqRow m_seqRow;
  CASInfo m_asInfo;
  CRawfileInfo m_table;
  mutable detail::Owner<CMethodFile> m_method;
  CAuditTrail m_auditTrail;
  CBlobInfo m_blob;

  /// One for each entry of the table; null where there is no device.
  std::vector<std::unique_ptr<CVirtualData>> m_devices;
  CVirtualData* m_current = nullptr;
  int m_nextUV = 0;
  bool m_hasFinalCounts = false;

  Stage m_stage = Stage::NotWriting;
  UINT m_finalFailure = 0;
  /// The first of `LeaveOut`, unless the method was left out too.
  UINT m_leftOut = 0;
  /// The table says so only once the method is in the file.
  bool m_hasMethodToSave = false;
  TimedMutex m_saveMutex;
};

}  // namespace Vexmoor

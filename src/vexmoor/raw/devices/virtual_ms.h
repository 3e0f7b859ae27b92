#pragma once

#include <cstdint>
#include <optional>

#include "vexmoor/packets/packet_device.h"
#include "vexmoor/platform/maybe.h"
#include "vexmoor/raw/devices/virtual_data.h"
#include "vexmoor/raw/streams/peak_data.h"
#include "vexmoor/raw/streams/scan_event_streams.h"
#include "vexmoor/raw/streams/scan_header.h"
#include "vexmoor/scan/raw_scan.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {

namespace detail {
class DistinctEvents;
class MSChroBuilder;
struct LastRoutes;
}  // namespace detail

/// The controller of a mass spectrometer; a raw file has at most one that is written.
///
///     CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
///     ms.InitializeScanIndex(number, packetType);   // for every scan
///     ms.WriteInstData(points, count);
///     ms.WriteTrailerExtraData(values);
///     ms.WriteInstScanIndex(&index, &event);        // readers see the scan from here on
///
/// The calls for one scan come from one thread.
class CVirtualMS : public CVirtualData, public ScanDevice, public MSPacketDevice {
 public:
  CVirtualMS(const CString& fileName, int controllerIndex, int writableMaps);
  CVirtualMS(const CVirtualMS& other);
  CVirtualMS& operator=(const CVirtualMS& other);
  ~CVirtualMS() override;

  // Reading scans.

  /// All zero for a number outside the run.
  _kv_scan_index GetScanIndex(int scan) const;
  int NumScanIndexes() const override { return m_index.NumScanIndexes(); }
  int PacketType(int scan) const override { return GetScanIndex(scan).PacketType; }
  int NumberOfPackets(int scan) const override { return GetScanIndex(scan).NumberOfPackets; }
  double StartTime(int scan) const override { return GetScanIndex(scan).StartTime; }
  double TIC(int scan) const override { return GetScanIndex(scan).TIC; }
  double StartDataValue(int scan) const override { return GetScanIndex(scan).LowMass; }
  double EndDataValue(int scan) const override { return GetScanIndex(scan).HighMass; }

  /// Never null. A scan that cannot be read comes back without points, index record or device.
  CRawScan* GetScan(int scan) override { return GetScan(GetScanIndex(scan)); }
  CRawScan* GetScan(const _kv_scan_index& index);
  /// These move `*scan` to its neighbour that passes `filter` and read that; null when there is
  /// none.
  CRawScan* GetNextScan(int* scan, const CFilter* filter);
  CRawScan* GetPrevScan(int* scan, const CFilter* filter);
  int SetScan(CRawScan* /*scan*/) { return 0; }

  /// The `*count` points of a segment, which the caller frees with `delete[]`. Throws
  /// `CFileException` for a scan that cannot be read.
  _kv_data_peak* GetScanData(int scan, int* count, int segment) const;
  /// Decodes the scan of index record `record`, counted from 0, without its reference peaks.
  /// Throws `std::invalid_argument` when there is none, and as `GetScanData` does.
  const _kv_scan_index& get_spectrum(int record);
  /// A point of the scan that was decoded last.
  const _kv_data_peak& get_packet(int point, const _kv_scan_index& index) const;

  /// Nonzero keeps reference and exception peaks in the scans that are read; 0 at first.
  int GetRefFlag() const { return m_keepReferencePeaks; }
  void SetRefFlag(int keep) { m_keepReferencePeaks = keep; }

  // Filters and chromatograms.

  /// A live run also lists the events of its method that no scan has used yet.
  void GetFilters(QdraArray<CFilter>& filters, int first, int last) const override;
  /// The arguments are as `CVirtualData::GetChro` says.
  /// A range of a single mass in a `MassRange` trace is widened by the run's mass resolution. All
  /// traces see reference peaks if the array's first includes them, but for the totals of type 2
  /// and the base peaks in mass ranges. Such a base peak is the most intense point above 0 in the
  /// ranges, and 0 where there is none. It is taken among the points that the scan's reader gives
  /// with the first trace's setting (every stored point, for the KR and FT formats), but where the
  /// trace itself leaves reference peaks out: then, in a scan of FT centroids or profiles, among
  /// the centroids that sums with its own setting count, and in one of KR centroids among the
  /// points that a `MassRange` trace's sums count, with the first trace's setting, which so still
  /// decides for KR centroids where it includes them. The reference flag is left as the last trace
  /// had it.
  void GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first,
               int last) override;
  void CalcChro(CRawChro* trace, ChroTraceOperator op, const CRawChro* other,
                bool allowNegative) override;
  void GetCompoundNames(CStringArray& names) const override;
  void GetCompoundNames(CStringArray& names, const CString& filterText) const override;

  // Events, trailers and tune data.

  /// The method's event that the record names, unless that is custom or data-dependent; otherwise
  /// the scan's own. A scan that has neither gets an empty event; so does one whose own event is
  /// damaged, which also sets the error 1501 as `GetNextScanIndex` says, and nothing throws. The
  /// device's filter tests, and `CRawScan::TestScan` given that empty event, pass such a scan
  /// through no filter that tests the event; one that passes every scan, such as `CFilter()`,
  /// passes it too.
  CScanEvent GetScanEvent(const _kv_scan_index& index) const override;
  /// The same without a copy; valid until `scratch` is used again or the device is refreshed.
  const CScanEvent* GetScanEventPtr(CScanEvent& scratch, const _kv_scan_index& index) const;

  CMSScanEvents& ScanEvents() { return m_methodEvents.ScanEvents(); }
  const CMSScanEvents& ScanEvents() const { return m_methodEvents.ScanEvents(); }

  CGenericDataHeader& TrailerExtraHeader() { return m_trailerHeader.TrailerExtraHeader(); }
  const CGenericDataHeader& TrailerExtraHeader() const {
    return m_trailerHeader.TrailerExtraHeader();
  }
  int NumTrailerExtraData() const { return m_trailerExtra.NumElements(); }
  int TrailerExtraDataSize() const { return m_trailerExtra.BlockSize(); }
  /// The block of a scan, numbered from 1; no bytes when it has none.
  ByteView TrailerExtraData(int scan) const {
    return scan > 0 ? m_trailerExtra[scan - 1] : ByteView();
  }

  CGenericDataHeader& TuneDataHeader() { return m_tuneHeader.TuneDataHeader(); }
  const CGenericDataHeader& TuneDataHeader() const { return m_tuneHeader.TuneDataHeader(); }
  int NumTuneData() const { return m_tuneData.NumElements(); }
  /// The block of a segment, counted from 0. A single block serves every segment.
  ByteView TuneData(int segment) const { return m_tuneData[segment]; }

  // Writing a scan.

  /// Opens a scan, and gives up one that is still open. Scans are numbered as they are published.
  void InitializeScanIndex(int scanNumber, int packetType);
  /// Appends packets in their stored form. With `PacketFormat::ProfileIndex`, `data` is the index
  /// record of the segment written last. Formats that are not a mass spectrometer's are ignored.
  int WriteInstData(const void* data, int size, int packetType);
  /// These pack points, or a whole scan, in the open scan's format; 0 for a format that is not made
  /// that way or cannot hold them. An FT profile needs its `event`.
  int WriteInstData(const _kv_data_peak* peaks, int count);
  int WriteInstData(const CRawScan* scan, const CScanEvent* event = nullptr);
  /// The same for the formats of plain records: types 1, 2, 4 to 7 and 15.
  int put_packet(const _kv_data_peak* peaks, int count);
  /// Appends bytes; when `counted`, the scan gains one packet for each `elementSize` of them.
  int WriteInstDataPackets(const void* data, int size, int elementSize, int counted);
  /// Publishes the open scan. Its number, packet count, data offset and trailer offset are filled
  /// in; the rest of the record is the caller's.
  int WriteInstScanIndex(const _kv_scan_index* index);
  int WriteInstScanIndex(const _kv_scan_index* index, const CScanEvent* event);

  // Writing the rest. A header comes before its blocks.

  int WriteScanEventData(const CMSScanEvents* events);
  int WriteTrailerHeader(const CGenericDataHeader* header);
  int WriteTrailerExtraData(ByteView block);
  int WriteTuneDataHeader(const CGenericDataHeader* header);
  int WriteTuneData(ByteView block);
  /// Takes a resolution within the bounds of the "Mass Resolution" setting; `unit` is not used.
  int WriteInstMassResolution(double resolution, int unit);
  /// Nonzero makes the final save sort the scans by their start times and number them anew.
  void RandomOrder(int flag);

  /// Generators of test data: a whole scan with its log entries, and the two halves of the scan.
  using CVirtualData::SimulateDataCollection;
  virtual int SimulateDataCollection(std::int32_t n);
  void DumpInstData(int n);
  void DumpTrailer(int n);

  // The packets and their file.

  /// What is written through this bypasses the device's lock, and must end before the final save.
  CPeakData* PeakDataPtr() const;
  std::int64_t GetMSDataOffset() const;
  /// 0 when the raw file cannot be reached.
  std::int64_t FileSize() const;
  void VerifyFileSize();

  // What scans, filters and decoders ask of their device.

  int FilterMassPrecision() const override { return RunHeader().FilterMassPrecision(); }
  MassTolerance RunTolerance() const override;
  const CVirtualMS* AsVirtualMS() const override { return this; }
  /// Throws `CCorruptFileException` for a damaged event, so that a decoder fails as it should.
  CScanEvent ScanEventOf(const _kv_scan_index& index) const override;
  std::optional<CScanEvent> ScanEventIfReadable(const _kv_scan_index& index) const override;
  bool IsScanEventKnownDamaged(const _kv_scan_index& index) const override;
  std::int32_t TrailerExtraInteger(int scanNumber, const CString& label) const override;

 protected:
  int WriteTrailerScanEventItem(const CScanEvent* event);

  /// Gives `filter` the tolerance with which this instrument's precursors are told apart.
  void SetPrecursorTolerance(CFilter& filter) const;
  /// The method's event that stands for the scan, or null when the scan has one of its own.
  const CScanEvent* MethodEventOf(const _kv_scan_index& index) const;

 private:
  friend class detail::DistinctEvents;
  friend class detail::LegacyConverter;
  friend class detail::MSChroBuilder;

  /// A decoding, as far as it takes to repeat it.
  struct Decoding {
    _kv_scan_index index;
    int keepReferencePeaks = 0;
  };

  void OnInitialize();
  void CreateStreams() override;
  bool FollowStreams() override;
  std::int64_t BindStreams(ByteView file, std::int64_t next, WORD revision) override;
  bool SavePackets(File& file, runheader& run) override;
  bool SaveStreams(File& file, runheader& run) override;
  std::function<bool(int)> ScanTest(const CFilter& filter) const override;

  bool HasTrailerEvent(const _kv_scan_index& index) const;
  /// As `GetScanEventPtr`, but throws `CCorruptFileException` for a damaged event.
  const CScanEvent& StoredScanEvent(CScanEvent& scratch, const _kv_scan_index& index) const;
  /// As `GetScanEventPtr`, but null for a damaged event.
  const CScanEvent* ReadableScanEvent(CScanEvent& scratch, const _kv_scan_index& index) const;
  /// The result of `read`, which reads the scan's own event at `entry`; nothing when that is
  /// damaged, which sets the error 1501. An event that is known to be damaged is not read again.
  template <class Read>
  auto SalvageOwnEvent(int entry, const Read& read) const -> std::optional<decltype(read())> {
    if (m_trailerEvents.IsKnownDamaged(entry)) {
      NoteCorruption();
      return std::nullopt;
    }
    return Salvage(read);
  }
  CDataPktBase& Decode(_kv_scan_index& index, int keepReferencePeaks) const;
  CDataPktBase& DecodeToTake(_kv_scan_index& index) const;
  std::unique_ptr<CRawScan> LocalGetScan(_kv_scan_index index) const;
  std::unique_ptr<CPeakPackets> OpenPoints(_kv_scan_index index, int keepReferencePeaks) const;
  /// A copy of the record at `record` in the index stream; an empty one when there is none.
  _kv_scan_index IndexRecord(int record) const {
    return record >= 0 && record < m_index.NumScanIndexes() ? m_index[record] : _kv_scan_index();
  }
  CPeakData& PacketsToWrite() const;
  int WritePacked(const CDataPktBase* packed);

  CScanEventFileMap m_methodEvents{MapPrefix(), ReadOnlyMaps()};
  CTrailerHeaderFileMap m_trailerHeader{MapPrefix(), ReadOnlyMaps()};
  CTuneDataHeaderFileMap m_tuneHeader{MapPrefix(), ReadOnlyMaps()};
  CTuneDataFileMap m_tuneData{MapPrefix(), ReadOnlyMaps()};
  CScanHeader m_index{MapPrefix(), ReadOnlyMaps()};
  CTrailerScanEventFileMap m_trailerEvents{MapPrefix(), ReadOnlyMaps()};
  CTrailerExtraFileMap m_trailerExtra{MapPrefix(), ReadOnlyMaps()};
  mutable CPeakData m_packets{FileName(), MapPrefix(), ReadOnlyMaps()};

  int m_keepReferencePeaks = 0;
  _kv_scan_index m_currentSpectrum;
  /// Set while the stream's decoder is without the points that it has handed over.
  mutable detail::Maybe<Decoding> m_taken;

  _kv_scan_index m_openScan;
  mutable bool m_packetBaseIsFixed = false;
  /// How the last chromatograms' filters took the scans, until the next refresh.
  std::shared_ptr<const detail::LastRoutes> m_lastRoutes;
  /// The view of the packets (`CPeakData::ViewsTaken`) in which a chromatogram last summed FT
  /// windows: the pages that it looked at are then mapped.
  detail::Maybe<std::uint64_t> m_windowsSummedInView;
};

}  // namespace Vexmoor

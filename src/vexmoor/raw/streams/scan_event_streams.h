// The scan events of an MS device: those of its method, and one for each scan.
#pragma once

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/raw/streams/record_stream.h"
#include "vexmoor/raw/streams/unique_scan_events.h"
#include "vexmoor/scanevent/scan_event_list.h"

namespace Vexmoor {

class CRunHeader;

/// The events that the method defines, by segment.
class CScanEventFileMap : public SingleRecordStream<CMSScanEvents> {
 public:
  CScanEventFileMap(const CString& mapPrefix, int readOnly);

  CMSScanEvents& ScanEvents() { return Held(); }
  const CMSScanEvents& ScanEvents() const { return Held(); }
  /// The event at segment << 16 | event.
  const CScanEvent& operator[](int scanTypeIndex) const { return Held()[scanTypeIndex]; }

  int WriteScanEventData(const CMSScanEvents* events);
};

/// The events that the scans were acquired with; a scan's `TrailerOffset` is its index here. Their
/// number is the run header's `NumTrailerScanEvents`.
///
/// Events are read only when they are asked for, so a damaged one throws `CCorruptFileException`
/// then; so do all after it, without being read again. Without a run header nothing is bound, and
/// `OnConvert` returns 0. An index outside the stream throws `std::invalid_argument`. A copy holds
/// the same events and is bound to nothing.
class CTrailerScanEventFileMap : public CFileMap {
 public:
  CTrailerScanEventFileMap(const CString& mapPrefix, int readOnly)
      : CFileMap(kVariableSize, mapPrefix, u"TRAILER_EVENTS", readOnly) {}
  CTrailerScanEventFileMap(const CTrailerScanEventFileMap& other);
  CTrailerScanEventFileMap& operator=(const CTrailerScanEventFileMap& other);
  ~CTrailerScanEventFileMap() override = default;

  /// The run header must outlive its use here.
  void RunHeader(CRunHeader* runHeader) { m_runHeader = runHeader; }

  /// Returns 1, or 0 on failure.
  int OnCreate(const CString& path, int createTemporary);

  /// For stored bytes, these step over all events to return the bytes that the stream takes. For a
  /// path the result is only the 4 bytes before the first.
  using CFileMap::OnConvert;
  std::int64_t OnConvert(ByteView view, std::int64_t offset, int readOnly, WORD revision);
  std::int64_t OnConvertForLargeFile(const CMapFileWindow* window, std::int64_t offset,
                                     int readOnly, WORD revision);
  /// Binds stored bytes without touching an event, for a caller that has no need of their size.
  void BindUnread(ByteView view, std::int64_t offset, WORD revision) {
    CFileMap::OnConvert(view, offset, IsReadOnly(), revision);
  }

  /// Appends the event, and then counts it in the run header. It is listed from the next refresh.
  int WriteScanEventData(const CScanEvent* event);

  /// Events in memory, which serve while the stream has no stored ones: those of an old file.
  QdraArray<CScanEvent>& FallbackEvents() { return m_fallback; }

  int NumScanEventItems() const;

  /// A scan's own event: as a copy; read into `scratch` if need be, which suits a walk over many
  /// scans; or kept by the stream until it is bound anew.
  CScanEvent operator[](int scan) const;
  const CScanEvent& GetScanEvent(int scan, CScanEvent& scratch) const;
  const CScanEvent& GetScanEventRef(int scan) const;
  bool ScanEventRefAvailable() const { return true; }

  /// See `CTrailerScanEventFileMapArrayHelper`. The fallback events are not grouped.
  bool IsGrouped() const { return m_table.NumScans() > 0; }
  int NumberUniqueScanEvents() const { return m_table.NumberUniqueScanEvents(); }
  const CScanEvent& GetUniqueScanEvent(int unique) const {
    return m_table.GetUniqueScanEvent(unique);
  }
  int GetScanIndexToUniqueScanEventIndex(int scan) const {
    return m_table.GetScanIndexToUniqueScanEventIndex(scan);
  }
  bool IsTestedAsUnique(int scan) const { return m_table.IsTestedAsUnique(scan); }
  /// Whether a read has found the scan's event, or one before it, damaged; those throw at once.
  bool IsKnownDamaged(int scan) const { return IsGrouped() && m_table.IsKnownDamaged(scan); }
  std::function<bool(int)> TestOf(const CFilter& filter) const { return m_table.TestOf(filter); }
  int GetUniqueScanIndexesAssociatedWithFilter(std::vector<std::map<int, int>>& maps,
                                               const QdraArray<CFilter>& filters) const {
    return m_table.GetUniqueScanIndexesAssociatedWithFilter(maps, filters);
  }

  /// Writes the stream at the file's position; nothing at all when it has no events.
  int OnSave(File* file);

 private:
  std::int64_t Load(bool resume) override;

  CRunHeader* m_runHeader = nullptr;
  CTrailerScanEventFileMapArrayHelper m_table;
  QdraArray<CScanEvent> m_fallback;
};

}  // namespace Vexmoor

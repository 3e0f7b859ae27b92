#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

class CMapFileWindow;

/// The scan events that an instrument method defines for one segment.
///
/// Events are addressed by the low 16 bits of an index, so an event number and a packed
/// `ScanTypeIndex` both serve. A place that was never filled holds a default event. A reference to
/// an event lasts until that event is removed or the list is assigned to.
class CArrMSScanEvents : public CQDObject {
 public:
  /// Empties the list; returns 1.
  int OnCreate();
  /// `OnConvert` at a position in the window's file. The window need not cover it.
  std::int64_t OnConvertForLargeFile(const CMapFileWindow* window, std::int64_t position,
                                     int readOnly, WORD revision);

  int NumScanEvents() const { return m_events.GetSize(); }
  void NumScanEvents(int count) { m_events.SetSize(count); }

  /// These throw `std::invalid_argument` when there is no such event.
  CScanEvent& operator[](int index) { return m_events[EventOf(index)]; }
  const CScanEvent& operator[](int index) const { return m_events[EventOf(index)]; }

  /// Stores a copy of `event`, growing the list as needed. With `setIndex`, `event` is first given
  /// `index` as its `ScanTypeIndex`. Throws `std::invalid_argument` for a null event and for
  /// `kNoScanTypeIndex`.
  void Insert(CScanEvent* event, int index, int setIndex);

 private:
  void Transfer(Archive& ar) override;

  QdraArray<CScanEvent> m_events;
};

/// The scan events of an instrument method, by segment. Events are addressed by their packed
/// `ScanTypeIndex`.
class CMSScanEvents : public CQDObject {
 public:
  /// Empties the list; returns 1.
  int OnCreate();
  /// `OnConvert` at a position in the window's file. The window need not cover it.
  std::int64_t OnConvertForLargeFile(const CMapFileWindow* window, std::int64_t position,
                                     int readOnly, WORD revision);

  int NumSegments() const { return m_segments.GetSize(); }
  void NumSegments(int count) { m_segments.SetSize(count); }
  /// The total over all segments.
  int NumScanEvents() const;

  /// These throw `std::invalid_argument` when there is no such segment or event.
  CArrMSScanEvents& Segment(int segment) { return m_segments[segment]; }
  const CArrMSScanEvents& Segment(int segment) const { return m_segments[segment]; }
  CScanEvent& ScanEvent(int index) { return Segment(SegmentOf(index))[index]; }
  const CScanEvent& ScanEvent(int index) const { return Segment(SegmentOf(index))[index]; }
  CScanEvent& operator[](int index) { return ScanEvent(index); }
  const CScanEvent& operator[](int index) const { return ScanEvent(index); }

  /// The event, or null when there is none: the lookup for an index that comes from a file.
  const CScanEvent* Find(int index) const;

  /// As `CArrMSScanEvents::Insert`, adding segments as needed.
  void Insert(CScanEvent* event, int index, int setIndex);

 private:
  void Transfer(Archive& ar) override;

  QdraArray<CArrMSScanEvents> m_segments;
};

}  // namespace Vexmoor

/*
 * Turns a scan into its event and a number for that event, so that callers can keep results per
 * event in a vector. The constructor lays out the numbers from the method's segments; `Of` tries
 * the method's event first and then the scan's own, and `UsedBy` runs `Of` over a range. An event
 * pointer may lead to the member `m_none`, so it must not outlive this object.
 */
#include "vexmoor/raw/devices/distinct_events.h"

namespace Vexmoor::detail {

DistinctEvents::DistinctEvents(const CVirtualMS& device, Merging merging)
    : m_device(device), m_merging(merging) {
  const CMSScanEvents& method = device.ScanEvents();
  for (int segment = 0; segment < method.NumSegments(); ++segment) {
    // With segments of 3 and 2 events, the firsts are 1 and 4, and the scans' own events begin at
    // 6.
    m_firstOfSegment.push_back(m_firstOwn);
    m_firstOwn += static_cast<std::size_t>(method.Segment(segment).NumScanEvents());
  }
}

DistinctEvents::Found DistinctEvents::Of(const _kv_scan_index& index) const {
  if (const CScanEvent* event = m_device.MethodEventOf(index)) {
    const std::size_t first = m_firstOfSegment[SegmentOf(index.ScanTypeIndex)];
    return {first + EventOf(index.ScanTypeIndex), event};
  }
  if (!m_device.HasTrailerEvent(index)) return {0, &m_none};
  // A damaged event shares the number 0 with `m_none`, so a caller must check the pointer before
  // it uses the number.
  return m_device.SalvageOwnEvent(index.TrailerOffset, [&] { return OwnOf(index); })
      .value_or(Found{0, nullptr});
}

DistinctEvents::Found DistinctEvents::OwnOf(const _kv_scan_index& index) const {
  const CTrailerScanEventFileMap& own = m_device.m_trailerEvents;
  const int entry = index.TrailerOffset;
  const bool merged = m_merging == Merging::AllScans || (m_merging == Merging::ScansOutsideMethod &&
                                                         index.ScanTypeIndex == kNoScanTypeIndex);
  // Unique events take every other number, and the events that stand alone those in between. The
  // events of a converted old file are not grouped.
  if (!own.IsGrouped() || !(merged || own.IsTestedAsUnique(entry))) {
    // With `m_firstOwn` at 6, entry 2 standing alone is number 11, while unique event 2 is number
    // 10.
    return {m_firstOwn + 2 * static_cast<std::size_t>(entry) + 1, &own.GetScanEventRef(entry)};
  }
  const int unique = own.GetScanIndexToUniqueScanEventIndex(entry);
  return {m_firstOwn + 2 * static_cast<std::size_t>(unique), &own.GetUniqueScanEvent(unique)};
}

std::vector<const CScanEvent*> DistinctEvents::UsedBy(ScanSpan scans) const {
  std::vector<const CScanEvent*> events;
  std::vector<bool> met;
  for (int i = 0; i < scans.Count(); ++i) {
    const Found found = Of(m_device.GetScanIndex(scans.ScanAt(i)));
    if (!found.event) continue;
    if (found.number >= met.size()) met.resize(2 * found.number + 1);
    if (!met[found.number]) events.push_back(found.event);
    met[found.number] = true;
  }
  return events;
}

}  // namespace Vexmoor::detail

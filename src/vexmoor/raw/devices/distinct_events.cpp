#include "vexmoor/raw/devices/distinct_events.h"

namespace Vexmoor::detail {

DistinctEvents::DistinctEvents(const CVirtualMS& device) : m_device(device) {
  const CMSScanEvents& method = device.ScanEvents();
  for (int segment = 0; segment < method.NumSegments(); ++segment) {
    m_firstOfSegment.push_back(m_firstOwn);
    m_firstOwn += static_cast<std::size_t>(method.Segment(segment).NumScanEvents());
  }
}

DistinctEvents::Found DistinctEvents::Of(const _kv_scan_index& index) const {
  if (const CScanEvent* event = m_device.MethodEventOf(index)) {
    const std::size_t first = m_firstOfSegment[SegmentOf(index.ScanTypeIndex)];
    return {first + EventOf(index.ScanTypeIndex), event};
  }
  const CTrailerScanEventFileMap& own = m_device.m_trailerEvents;
  const int entry = index.TrailerOffset;
  if (entry < 0 || entry >= own.NumScanEventItems()) return {0, &m_none};
  // The events of a converted old file are not grouped.
  if (!own.IsGrouped()) return {m_firstOwn + entry, &own.GetScanEventRef(entry)};
  const int unique = own.GetScanIndexToUniqueScanEventIndex(entry);
  return {m_firstOwn + unique, &own.GetUniqueScanEvent(unique)};
}

std::vector<const CScanEvent*> DistinctEvents::UsedBy(ScanSpan scans) const {
  std::vector<const CScanEvent*> events;
  std::vector<bool> met;
  for (int i = 0; i < scans.Count(); ++i) {
    const Found found = Of(m_device.GetScanIndex(scans.ScanAt(i)));
    if (found.number >= met.size()) met.resize(2 * found.number + 1);
    if (!met[found.number]) events.push_back(found.event);
    met[found.number] = true;
  }
  return events;
}

}  // namespace Vexmoor::detail

/*
 * Holds the points, mass ranges and index record of one spectrum, and tests it against filters
 * through its device. Setters reach a segment through `SegmentAt`, which throws for an index out
 * of range, while reads check `Has` first and answer with zero or nothing. The device is only
 * referred to: filter tests and tolerance lookups that are passed none fall back on it.
 */
#include "vexmoor/scan/raw_scan.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "vexmoor/packets/packet_type.h"
#include "vexmoor/platform/settings.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {

CRawScan::CRawScan(int segments, const ScanDevice* device) : m_device(device) {
  SetNumberOfSegments(segments);
  SetScanIndex({.PacketType = MakePacketType(PacketFormat::LowResCentroid)});
}

void CRawScan::SetNumberOfSegments(int count) {
  // Must precede the cast, which would turn -1 into a huge unsigned size.
  if (count < 0) throw std::invalid_argument("The number of segments must not be negative.");
  m_segments.resize(static_cast<std::size_t>(count));
}

CRawScan::Segment& CRawScan::SegmentAt(int segment) {
  if (!Has(segment)) throw std::invalid_argument("The scan has no such segment.");
  return m_segments.begin()[segment];
}

void CRawScan::SetReadings(_kv_data_peak* points, int count, int segment) {
  PlainArray<_kv_data_peak> array;
  // If `points` already belongs to this segment, the segment gives it up first, so that it and
  // `array` do not both own the memory. For a missing segment, `array` still owns `points` when
  // the other overload throws.
  if (points && points == GetReadings(segment)) array = std::move(SegmentAt(segment).points);
  array.Adopt(points, static_cast<std::size_t>(std::max(count, 0)));
  SetReadings(std::move(array), segment);
}

void CRawScan::SetReadings(PlainArray<_kv_data_peak> points, int segment) {
  SegmentAt(segment).points = std::move(points);
}

void CRawScan::GetSegmentMassRange(double* low, double* high, int segment) const {
  if (low) *low = Has(segment) ? m_segments.begin()[segment].low : 0;
  if (high) *high = Has(segment) ? m_segments.begin()[segment].high : 0;
}

void CRawScan::SetSegmentMassRange(double low, double high, int segment) {
  Segment& target = SegmentAt(segment);
  target.low = low;
  target.high = high;
}

const _kv_data_peak* CRawScan::FindPeakPosition(double mass, int segment) const {
  const auto points = Readings(segment);
  // A binary search, so the points must ascend by mass. Among 100, 200 and 300, a `mass` of 150
  // finds 200, and 301 finds nothing.
  const auto found = std::ranges::lower_bound(points, mass, {}, &_kv_data_peak::mass);
  return found == points.end() ? nullptr : &*found;
}

void CRawScan::SetScanIndex(_kv_scan_index* index) {
  if (index != m_index.get()) m_index.reset(index);
}

void CRawScan::SetScanIndex(const _kv_scan_index& index) {
  SetScanIndex(new _kv_scan_index(index));
}

int CRawScan::TestScan(const CFilter* filter, const _kv_scan_index* index, const ScanDevice* device,
                       const CScanEvent* event) const {
  if (!device) device = m_device;
  if (!index) index = GetScanIndex();
  if (!filter || !index || !device || filter->AllScansPass()) return 1;
  // The empty event handed out for a damaged one stands for nothing, and must not pass in its
  // place; any other event is tested as given.
  if (event && !(device->IsScanEventKnownDamaged(*index) && *event == CScanEvent())) {
    return event->TestScan(filter);
  }
  const std::optional<CScanEvent> own = device->ScanEventIfReadable(*index);
  return own && own->TestScan(filter) ? 1 : 0;
}

CFilter CRawScan::GetFilter(const _kv_scan_index* index, const ScanDevice* device) const {
  return CFilter(index ? index : GetScanIndex(), device ? device : m_device);
}

void CRawScan::VirtualMS(const ScanDevice* device) {
  // Stored first, because the null argument below makes `SetMassResolution` fall back on
  // `m_device`.
  m_device = device;
  SetMassResolution(nullptr);
}

void CRawScan::SetMassResolution(const ScanDevice* device) {
  // Discards what `SetUseUserTolerance` set. The user's tolerance wins even over a device passed
  // in.
  m_useUserTolerance = 0;
  GetVexmoorUseUserMassResolution(m_useUserTolerance);
  if (m_useUserTolerance) {
    GetVexmoorMassResolution(m_tolerance.value);
    GetVexmoorMassResolutionUnit(m_tolerance.unit);
    return;
  }
  if (!device) device = m_device;
  m_tolerance = device ? device->RunTolerance() : MassTolerance{};
}

}  // namespace Vexmoor

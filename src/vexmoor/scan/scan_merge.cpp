/*
 * Writes the outcome of a scan sum or difference into the scan that takes it: points and range per
 * segment, labels with noise, then the index record. The index takes its base peak and packet
 * count from what See and Count have gathered, so both must have run before StoreIndex. The other
 * functions answer format and range questions about the operands.
 */
#include "vexmoor/scan/scan_merge.h"

#include <cmath>

namespace Vexmoor::detail {

bool HasFormat(const CRawScan& scan, PacketFormat format) {
  return scan.GetScanIndex() && FormatOf(scan.GetScanIndex()->PacketType) == format;
}

bool IsProfile(const CRawScan& scan) {
  return scan.GetScanIndex() && IsProfileScan(scan.GetScanIndex()->PacketType);
}

SegmentRange RangeOf(const CRawScan& scan, int segment) {
  SegmentRange range;
  scan.GetSegmentMassRange(&range.low, &range.high, segment);
  return range;
}

void StoreSegment(CRawScan& scan, int segment, PlainArray<_kv_data_peak> points, SegmentRange a,
                  SegmentRange b) {
  // Clearing both operands' ranges makes the min and max below come out as 0 to 0.
  if (points.empty()) a = b = {};
  scan.SetSegmentMassRange(std::min(a.low, b.low), std::max(a.high, b.high), segment);
  scan.SetReadings(std::move(points), segment);
}

void StoreLabels(CRawScan& scan, PlainArray<LabelPeak> labels, PlainArray<NoiseInfoPacket> noise) {
  for (LabelPeak& label : labels) label.resolution = 0;
  if (labels.empty()) noise = {};
  scan.SetExtraScanInfo({std::move(labels), std::move(noise)});
}

void MergeTotals::StoreIndex(CRawScan& scan, const CRawScan& other, Operation op) const {
  const _kv_scan_index* a = scan.GetScanIndex();
  const _kv_scan_index* b = other.GetScanIndex();
  _kv_scan_index index{.PacketType = MakePacketType(PacketFormat::LowResCentroid)};
  // With one record missing, the other is copied and keeps its packet count and TIC; with both
  // missing, the fresh record stands.
  if (a || b) index = a ? *a : *b;
  if (a && b) {
    index.LowMass = std::min(a->LowMass, b->LowMass);
    index.HighMass = std::max(a->HighMass, b->HighMass);
    index.NumberOfPackets = m_points;
    index.TIC = Apply(op, a->TIC, b->TIC);
    if (op == Operation::Subtract) index.TIC = std::max(0.0, index.TIC);
  }
  // As in stored scans, the base peak is a whole count at the mass of a float.
  index.BasePeakIntensity = std::trunc(m_basePeak.intensity);
  index.BasePeakMass = static_cast<float>(m_basePeak.mass);
  scan.SetScanIndex(index);
}

}  // namespace Vexmoor::detail

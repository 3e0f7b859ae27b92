// What the sums and differences of all kinds of scans have in common.
#pragma once

#include "vexmoor/packets/packet_type.h"
#include "vexmoor/scan/peak_merge.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::detail {

// A scan without an index record has no format, and is no profile.
bool HasFormat(const CRawScan& scan, PacketFormat format);
bool IsProfile(const CRawScan& scan);

struct SegmentRange {
  double low = 0;
  double high = 0;

  double Width() const { return high - low; }
  bool operator==(const SegmentRange&) const = default;
};

SegmentRange RangeOf(const CRawScan& scan, int segment);

/// With their noise and baseline up to date.
inline std::span<const LabelPeak> LabelsOf(const CRawScan& scan) {
  return {scan.GetLabelPeaks(), static_cast<std::size_t>(scan.GetNrOfLabelPeaks())};
}

/// Gives a segment of `scan` its merged points and a range that spans `a` and `b`; the range 0 to 0
/// when there are no points.
void StoreSegment(CRawScan& scan, int segment, PlainArray<_kv_data_peak> points, SegmentRange a,
                  SegmentRange b);

/// Gives `scan` its merged labels, whose resolution is no longer known, and their noise packets.
void StoreLabels(CRawScan& scan, PlainArray<LabelPeak> labels, PlainArray<NoiseInfoPacket> noise);

/// What a merge finds out for the index record of its result.
class MergeTotals {
 public:
  void See(const _kv_data_peak& slot) {
    if (slot.intensity > m_basePeak.intensity) m_basePeak = slot;
  }
  void Count(std::size_t points) { m_points += static_cast<int>(points); }

  /// Rebuilds the index record of `scan`, the result of a merge with `other`.
  void StoreIndex(CRawScan& scan, const CRawScan& other, Operation op) const;

 private:
  _kv_data_peak m_basePeak;
  int m_points = 0;
};

// Two FT centroid scans or two FT profile scans. The first operand takes the result.
void AddFTCentroidData(CRawScan& scan, const CRawScan& other);
void SubFTCentroidData(CRawScan& scan, const CRawScan& other);
void AddFTProfileData(CRawScan& scan, const CRawScan& other);
CRawScan SubFTProfileData(const CRawScan& scan, const CRawScan& other);

}  // namespace Vexmoor::detail

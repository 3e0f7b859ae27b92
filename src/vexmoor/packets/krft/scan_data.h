#pragma once

#include <span>
#include <vector>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/extra_scan_info.h"

namespace Vexmoor {

class CRawScan;

/// What the KR and FT writers take of a scan. All spans are borrowed, for the construction only.
struct KRFTScanData {
  struct Segment {
    double lowMass = 0;
    double highMass = 0;
    std::span<const _kv_data_peak> points = {};
  };

  std::vector<Segment> segments = {};
  std::span<const LabelPeak> labels = {};
  std::span<const NoiseInfoPacket> noise = {};

  std::size_t PointCount() const {
    std::size_t count = 0;
    for (const Segment& segment : segments) count += segment.points.size();
    return count;
  }
};

}  // namespace Vexmoor

// Small scans for the tests, and a device for them to come from.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::test {

// The flags are an int so that a test can combine constants with | without a cast; `Scan` narrows
// them to a byte.
struct Peak {
  double mass;
  double intensity;
  int flags = 0;
};
using Peaks = std::vector<Peak>;

// A device with one event for each index it is asked about. Scans keep only a pointer to it, so it
// must outlive them, and a change to its public fields shows at once in scans that were already
// made.
class FakeDevice final : public ScanDevice {
 public:
  explicit FakeDevice(const std::vector<double>& calibrators = {}) {
    // The count makes room for the calibrators and must be set before they are written by
    // position.
    event.NumMassCalibrators(static_cast<int>(calibrators.size()));
    for (int i = 0; const double value : calibrators) event.MassCalibrator(i++) = value;
  }

  CScanEvent GetScanEvent(const _kv_scan_index& /*index*/) const override { return event; }
  std::optional<CScanEvent> ScanEventIfReadable(const _kv_scan_index& index) const override {
    // No value means that the event could not be read, which callers can tell apart from an empty
    // event.
    if (unreadable) return std::nullopt;
    return GetScanEvent(index);
  }
  int FilterMassPrecision() const override { return 3; }
  // At mass 500 this is 0.0035, far from the 0.5 that a scan uses by default, so tests can tell
  // the two apart.
  MassTolerance RunTolerance() const override { return {7, ToleranceUnit::Ppm}; }

  CScanEvent event;
  /// Whether it finds the event damaged, and so gives an empty one to `GetScanEvent`.
  bool unreadable = false;
};

/// Each segment's range runs from its first mass to its last; the index record has the totals.
inline CRawScan Scan(int packetType, const std::vector<Peaks>& segments,
                     const ScanDevice* device = nullptr) {
  CRawScan scan(static_cast<int>(segments.size()), device);
  _kv_scan_index& index = *scan.GetScanIndex();
  index.PacketType = packetType;
  for (int s = 0; const Peaks& peaks : segments) {
    PlainArray<_kv_data_peak> points(peaks.size());
    for (std::size_t i = 0; const Peak& peak : peaks) {
      points[i++] = {.intensity = peak.intensity,
                     .mass = peak.mass,
                     .flags = static_cast<std::uint8_t>(peak.flags)};
      index.TIC += peak.intensity;
      // Only a higher intensity replaces the base peak, so the first of equal peaks stays. The
      // totals run on over all segments.
      if (peak.intensity <= index.BasePeakIntensity) continue;
      index.BasePeakIntensity = peak.intensity;
      index.BasePeakMass = peak.mass;
    }
    // An empty segment has no first or last mass to read and keeps the range it was created with.
    if (!peaks.empty()) scan.SetSegmentMassRange(peaks.front().mass, peaks.back().mass, s);
    // The array moves into the scan. The increment stands here so that the range above and the
    // points go to the same segment.
    scan.SetReadings(std::move(points), s++);
  }
  return scan;
}

inline Peaks Grid(double first, double step, const std::vector<double>& intensities) {
  Peaks peaks;
  for (const double intensity : intensities) {
    // Each mass is computed from its position instead of by adding up steps, so rounding errors do
    // not build up. A negative step gives a falling grid.
    peaks.push_back({first + step * static_cast<double>(peaks.size()), intensity});
  }
  return peaks;
}

/// The scan with a label for each point of segment 0.
inline CRawScan Labelled(CRawScan scan, float resolution, std::uint8_t charge = 0) {
  std::vector<LabelPeak> labels;
  // The scan is a parameter by value, so the caller's own scan stays without labels. Points of
  // later segments get none.
  for (const _kv_data_peak& point : scan.Readings(0)) {
    labels.push_back({.mass = point.mass,
                      .intensity = static_cast<float>(point.intensity),
                      .resolution = resolution,
                      .charge = charge});
  }
  scan.SetLabelPeaks(labels.data(), static_cast<int>(labels.size()));
  return scan;
}

inline CRawScan WithNoise(CRawScan scan, const std::vector<NoiseInfoPacket>& packets) {
  scan.SetNoiseInfoPackets(packets.data(), static_cast<int>(packets.size()));
  return scan;
}

inline std::vector<NoiseInfoPacket> NoiseOf(const CRawScan& scan) {
  const auto packets = scan.GetExtraScanInfo()->NoisePackets();
  // The packets are copied, so the result stays valid when the scan is a temporary such as a sum.
  return {packets.begin(), packets.end()};
}

inline std::pair<double, double> RangeOf(const CRawScan& scan, int segment = 0) {
  // The pair starts as two zeros, which is what a segment that does not exist is expected to give.
  std::pair<double, double> range;
  scan.GetSegmentMassRange(&range.first, &range.second, segment);
  return range;
}

/// Masses and intensities agree within 1e-9, flags exactly.
inline testing::AssertionResult Holds(const CRawScan& scan, const Peaks& expected,
                                      int segment = 0) {
  const auto same = [](const _kv_data_peak& point, const Peak& peak) {
    return std::abs(point.mass - peak.mass) < 1e-9 &&
           std::abs(point.intensity - peak.intensity) < 1e-9 && point.flags == peak.flags;
  };
  // The lengths must agree too, so an extra or missing point fails even if the others match.
  if (std::ranges::equal(scan.Readings(segment), expected, same))
    return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure() << "the segment holds";
  for (const _kv_data_peak& point : scan.Readings(segment)) {
    // As an int the flags print as a number and not as a character.
    failure << " {" << point.mass << ", " << point.intensity << ", " << int{point.flags} << "}";
  }
  return failure;
}

}  // namespace Vexmoor::test

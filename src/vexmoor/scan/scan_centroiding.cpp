// From a profile on an even grid to centroids.
#include <algorithm>
#include <cmath>

#include "vexmoor/scan/raw_scan.h"
#include "vexmoor/scan/scan_merge.h"

namespace Vexmoor {
namespace {

using namespace detail;
using Points = std::span<const _kv_data_peak>;

/// Points below this intensity belong to no peak.
constexpr double kThreshold = 1;
/// A run must be longer than this before its shape can split it.
constexpr int kShortestSplitRun = 3;
/// The shape is judged by this many points to each side, so the last ones join no centroid.
constexpr std::size_t kLookAhead = 2;

/// Adjacent profile points on their way to becoming one centroid.
class Run {
 public:
  int Length() const { return m_length; }

  void Add(const _kv_data_peak& point) {
    if (m_length++ == 0) m_origin = point.mass;
    m_intensity += point.intensity;
    m_moment += (point.mass - m_origin) * point.intensity;
    m_flags |= point.flags & kPeakMarked;
  }

  _kv_data_peak Centroid(bool split) const {
    return {.intensity = m_intensity,
            .mass = m_origin + m_moment / m_intensity,
            .flags = static_cast<std::uint8_t>(m_flags | (split ? kPeakFragmented : 0))};
  }

 private:
  int m_length = 0;
  double m_origin = 0;
  double m_intensity = 0;
  double m_moment = 0;  // about the origin, which keeps the sum exact for longer
  std::uint8_t m_flags = 0;
};

/// Whether point `i` lies in a valley, after a steep fall or before a steep rise.
bool SplitsAt(Points points, std::size_t i) {
  const double farLeft = points[i - 2].intensity;
  const double left = points[i - 1].intensity;
  const double right = points[i + 1].intensity;
  const double farRight = points[i + 2].intensity;
  return (farLeft >= right && farRight > left) || farLeft > 2 * left || farRight > 2 * right;
}

/// Cuts a segment of at least two points into centroids, none much wider than twice the tolerance.
PlainArray<_kv_data_peak> Fragment(Points points, const MassTolerance& tolerance) {
  const double reach = tolerance.At(points[0].mass) / (points[1].mass - points[0].mass);
  const double longestRun = std::isfinite(reach) ? 2 * std::ceil(reach) : 0;
  const std::size_t end = points.size() - kLookAhead;

  std::vector<_kv_data_peak> centroids;
  for (std::size_t i = 0; i < end;) {
    Run run;
    bool split = false;
    for (bool open = true; open && i < end; ++i) {
      open = points[i].intensity >= kThreshold;
      if (open) run.Add(points[i]);
      split = run.Length() > kShortestSplitRun && SplitsAt(points, i);
      if (split || run.Length() > longestRun) open = false;
    }
    if (split && i < end && points[i].intensity > kThreshold) run.Add(points[i++]);
    if (run.Length() > 0) centroids.push_back(run.Centroid(split));
  }
  return PlainArray<_kv_data_peak>(Points(centroids));
}

/// Merges a further segment into the centroids so far, and flags those that were made from two.
PlainArray<_kv_data_peak> MergeSegment(Points sofar, Points segment,
                                       const MassTolerance& tolerance) {
  MergedPeaks<_kv_data_peak> merged(sofar.size() + segment.size());
  // At mass 1 a tolerance in ppm is next to nothing: a segment's own centroids stay apart.
  const auto reach = [&](const auto* a, const auto* /*b*/) {
    return tolerance.At(a ? a->mass : 1);
  };
  Walk(sofar, segment, reach, [&](const auto* a, const auto* b, double distance) {
    const _kv_data_peak& first = a ? *a : *b;
    merged.Put(first, merged.Joins(first, distance));
    _kv_data_peak& slot = merged.Slot();
    if (a && b) {
      const auto fragmented = slot.flags & kPeakFragmented;
      Fold(slot, *b, Operation::Add);
      slot.flags |= static_cast<std::uint8_t>(fragmented | kPeakMerged);
    }
    if (slot.intensity > 0) merged.Finish();
  });
  return merged.Take();
}

/// The packet type that a profile's centroids have.
int CentroidTypeOf(int packetType) {
  using enum PacketFormat;
  switch (FormatOf(packetType)) {
    case Profile:
    case CompactProfile:
    case GainProfile:
    case FloatProfile: return MakePacketType(LowResCentroid);
    case AnalogProfile:
    case WavelengthProfile: return MakePacketType(UVChannel);
    default: return MakePacketType(FormatOf(packetType), ScanKind::Centroid);
  }
}

}  // namespace

void CRawScan::ToCentroid() {
  if (!IsProfile(*this)) return;
  for (Segment& segment : m_segments) {
    if (segment.points.size() >= 2) segment.points = Fragment(segment.points, m_tolerance);
  }
  Ordered();
  MergeSegments();
  m_index->PacketType = CentroidTypeOf(m_index->PacketType);
}

void CRawScan::Ordered() { std::ranges::stable_sort(m_segments, {}, &Segment::low); }

void CRawScan::MergeSegments() {
  if (m_segments.empty()) return;
  Segment all{.points = {}, .low = m_segments.front().low};
  for (const Segment& segment : m_segments) {
    all.points = MergeSegment(all.points, segment.points, m_tolerance);
    all.high = std::max(all.high, segment.high);
  }
  m_segments.resize(1);
  m_segments.front() = std::move(all);
}

}  // namespace Vexmoor

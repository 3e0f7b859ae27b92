#include <algorithm>
#include <utility>

#include "vexmoor/packets/krft/expand.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::KRFTPktSupport {
namespace {

/// `points` is the segment's whole grid.
void ExpandMassGrid(const PKT_BUFFER_INFO& blob, const Segment& segment,
                    std::span<_kv_data_peak> points) {
  const Grid grid = segment.grid;
  std::vector<Run> runs;
  blob.ForEachRun(segment, [&](const Run& run) {
    if (std::uint64_t{run.first} + run.count > points.size()) {
      ThrowCorrupt("profile values lie beyond their grid");
    }
    runs.push_back(run);
  });

  // A run cancels everything that earlier runs put at or after its start. Going backwards writes
  // each point once, however they overlap.
  auto end = static_cast<std::int64_t>(points.size());
  const auto putZerosDownTo = [&](std::int64_t position) {
    for (; end > position; --end) points[end - 1] = {.mass = grid.At(end)};
  };
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const std::int64_t first = run->first;
    putZerosDownTo(first + run->count);
    for (std::int64_t i = first; i < end; ++i) {
      points[i] = {.intensity = run->Value(i - first), .mass = grid.At(i + 1)};
    }
    end = std::min(end, first);
  }
  putZerosDownTo(0);
}

/// Writes the points of an FT profile, segment after segment, into room that is known to suffice.
class FrequencyProfile {
 public:
  FrequencyProfile(const FrequencyProfileOptions& options, _kv_data_peak* room)
      : m_options(options), m_next(room) {}

  /// Returns the number of points written.
  int Expand(const PKT_BUFFER_INFO& blob, const Segment& segment) {
    _kv_data_peak* const first = m_next;
    m_grid = segment.grid;
    m_index = 1;
    m_massOffset = 0;
    m_labelsAhead = m_options.flaggedLabels;
    // One run under several centroids is the whole spectrum, not the peak of one label.
    const bool runsArePeaks = segment.grid.runCount > 1 || segment.centroidCount <= 1;

    blob.ForEachRun(segment, [&](const Run& run) {
      m_massOffset = run.massOffset;
      if (run.first < m_index) StepBackTo(run.first, first);
      FillGapUpTo(run.first);
      Put(run.count, [&](std::int64_t k) { return run.Value(k); });
      if (runsArePeaks && run.count > 0) MarkFlaggedPeak({m_next - run.count, run.count});
    });
    FillGapUpTo(std::int64_t{m_grid.lastIndex} + 1);
    return static_cast<int>(m_next - first);
  }

 private:
  /// What keeps the masses ascending where the runs' offsets would not.
  static constexpr double kMassNudge = 1e-5;

  template <class Intensity>
  void Put(std::int64_t count, Intensity intensity) {
    // Copies, which the compiler can keep in registers while the points are stored.
    const Calibration calibration = m_options.calibration;
    const Grid grid = m_grid;
    const double massOffset = m_massOffset;
    const std::int64_t index = m_index;
    _kv_data_peak* const points = m_next;
    double lastMass = m_lastMass;
    for (std::int64_t k = 0; k < count; ++k) {
      const double frequency = grid.At(index + k);
      const double mass = calibration.MassAt(frequency) + massOffset;
      lastMass = mass < lastMass ? lastMass + kMassNudge : mass;
      points[k] = {.intensity = intensity(k), .mass = lastMass};
      points[k].extra.Frequency(frequency);
    }
    m_lastMass = lastMass;
    m_index += count;
    m_next += count;
  }

  /// A long gap gets zero points at its two ends only.
  void FillGapUpTo(std::int64_t end) {
    const auto zero = [](std::int64_t /*k*/) { return 0.0; };
    const std::int64_t maxZeros = m_options.maxZeros;
    if (end - m_index > maxZeros) {
      Put(maxZeros / 2, zero);
      m_index = end - (maxZeros - maxZeros / 2);
    }
    if (m_index < end) Put(end - m_index, zero);
  }

  /// A run that overlaps the points before it replaces them.
  void StepBackTo(std::int64_t index, const _kv_data_peak* segmentStart) {
    const std::int64_t overlap = m_index - index;
    if (overlap > m_next - segmentStart) ThrowCorrupt("profile values lie before their segment");
    m_next -= overlap;
    m_index = index;
    m_lastMass = m_next->mass;
  }

  void MarkFlaggedPeak(std::span<_kv_data_peak> peak) {
    while (!m_labelsAhead.empty() && m_labelsAhead.front().mass < peak.front().mass) {
      m_labelsAhead = m_labelsAhead.subspan(1);
    }
    if (m_labelsAhead.empty()) return;
    const LabelPeak label = m_labelsAhead.front();
    if (!(label.mass >= peak.front().mass && label.mass <= peak.back().mass)) return;

    std::uint8_t flags = 0;
    if ((label.flags & kLabelException) != 0) flags |= kPeakException;
    if ((label.flags & kLabelReference) != 0) flags |= kPeakReference;
    for (_kv_data_peak& point : peak) {
      if (point.intensity <= label.intensity) {
        point.flags = flags;
        if (!m_options.keepReferencePeaks) point.intensity = 0;
      }
    }
  }

  const FrequencyProfileOptions& m_options;
  _kv_data_peak* m_next;
  double m_lastMass = 0;
  Grid m_grid;
  std::int64_t m_index = 1;  // On the grid, of the next point.
  double m_massOffset = 0;
  std::span<const LabelPeak> m_labelsAhead;
};

}  // namespace

ExpandedPoints ExpandProfileBuffer(const PKT_BUFFER_INFO& blob) {
  if (blob.header.profileWords == 0) return {};
  ExpandedPoints result = {PointArray::ForOverwrite(CountMassGridPoints(blob)), {}};
  _kv_data_peak* next = result.points.data();
  for (const Segment& segment : blob.segments) {
    ExpandMassGrid(blob, segment, {next, segment.grid.lastIndex});
    result.counts.push_back(static_cast<int>(segment.grid.lastIndex));
    next += segment.grid.lastIndex;
  }
  return result;
}

ExpandedPoints ExpandProfileBuffer(const PKT_BUFFER_INFO& blob,
                                   const FrequencyProfileOptions& options) {
  if (blob.header.profileWords == 0) return {};
  ExpandedPoints result = {PointArray::ForOverwrite(MostPoints(blob, options.maxZeros)), {}};
  FrequencyProfile profile(options, result.points.data());
  std::size_t total = 0;
  for (const Segment& segment : blob.segments) {
    result.counts.push_back(profile.Expand(blob, segment));
    total += result.counts.back();
  }
  result.points.Truncate(total);
  return result;
}

int MostPoints(const PKT_BUFFER_INFO& blob, std::uint32_t maxZeros) {
  if (blob.header.profileWords == 0) return 0;
  std::int64_t points = 0;
  for (const Segment& segment : blob.segments) {
    points += segment.valueCount + (std::int64_t{segment.grid.runCount} + 1) * maxZeros;
  }
  return detail::CheckedPointCount(points, points);
}

}  // namespace Vexmoor::KRFTPktSupport

#include "vexmoor/scan/ftms/averager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/scan/ftms/charge_map.h"
#include "vexmoor/scan/ftms/frequency.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::FTMS {
namespace {

using Scans = std::span<const CRawScan* const>;
using Profile = std::vector<Point>;
using Noise = std::span<const NoiseInfoPacket>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr char kNoTarget[] = "The provided average scan must not be NULL.";

struct Calibration {
  double a = 0;
  double b = 0;
  double c = 0;

  double Mass(double frequency) const { return ConvertFreqToMass(frequency, a, b, c); }
  double Frequency(double mass) const { return ConvertMassToFreq(mass, a, b, c); }
};

Calibration CalibrationOf(const CRawScan& scan) {
  if (!scan.Device() || !scan.GetScanIndex()) return {};
  const CScanEvent event = scan.Device()->GetScanEvent(*scan.GetScanIndex());
  const std::span<const double> all = event.MassCalibrators();
  if (all.size() < 4) return {};
  return {.a = all[2], .b = all[3], .c = all.size() > 4 ? all[4] : 0};
}

struct Grid {
  double lowMass = kInfinity;
  double highMass = -kInfinity;
  /// By how much the frequency falls from one point to the next.
  double step = kInfinity;
};

/// The grid that covers all scans and is as fine as the finest.
Grid CalculateTargetSpectrumParameters(Scans scans, const Calibration& calibration) {
  Grid grid;
  for (const CRawScan* scan : scans) {
    const auto points = scan->Readings(0);
    if (points.size() < 2) continue;
    grid.lowMass = std::min(grid.lowMass, points.front().mass);
    grid.highMass = std::max(grid.highMass, points.back().mass);
    grid.step = std::min(
        grid.step, calibration.Frequency(points[0].mass) - calibration.Frequency(points[1].mass));
  }
  return grid;
}

/// Adds `sign` times the scan, interpolated linearly, to the points of `profile` from its first
/// mass up to but not including its last.
void ResampleInto(const CRawScan& scan, double sign, Profile& profile) {
  const auto points = scan.Readings(0);
  auto target = profile.begin();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const _kv_data_peak& left = points[i - 1];
    const _kv_data_peak& right = points[i];
    if (left.intensity == 0 && right.intensity == 0) continue;
    while (target != profile.end() && target->mass < left.mass) ++target;
    const double slope = (right.intensity - left.intensity) / (right.mass - left.mass);
    for (; target != profile.end() && target->mass < right.mass; ++target) {
      target->intensity += sign * (left.intensity + slope * (target->mass - left.mass));
    }
  }
}

/// The grid of equal frequency steps from the lowest mass of the scans up to the highest.
///
/// A grid that costs little more than the scans is held point by point. Otherwise only the points
/// that the scans reach are held, with `kMargin` empty points on either side and at both ends, and
/// the others stay 0; neither the centroids, their charges nor the compressed profile differ from
/// those of the whole grid. A damaged scan may claim any span and any step, so the points held,
/// margins included, may number at most what valid scans of the same points and first steps reach,
/// and never more than `kLargestGrid`; beyond that the call fails.
class TargetGrid final : public detail::ProfileSource {
 public:
  /// The whole grid is held where it has at most this many points for each point of the scans,
  /// between `kLeastWhole` and `kMostWhole`: it then costs little more than the scans themselves.
  static constexpr std::size_t kGridPointsPerPoint = 16;
  static constexpr std::size_t kLeastWhole = std::size_t{1} << 22;
  static constexpr std::size_t kMostWhole = std::size_t{1} << 23;
  /// So many points may be held for any scans.
  static constexpr std::size_t kLeastBudget = kLeastWhole;
  /// And never more than this, for scans of any size.
  static constexpr std::size_t kLargestGrid = std::size_t{1} << 26;
  /// The grid takes the finest step of the scans, and the budget counts no scan's step as more
  /// than this many of it, well beyond the ratios of 48 to 100 between the steps of scans of very
  /// different resolutions: a pair whose steps are more than about twice as far apart fails.
  static constexpr double kMostStepsApart = 1024;
  /// Points not held read 0. The centroider's search for a half height stops at the first point
  /// of 0, so it never looks past one; only the compression of empty runs tells a run that keeps
  /// this many points at each end from a longer one.
  static constexpr std::size_t kMargin = FTSpectrumAverager::ZERO_POINTS_COMPRESSION_LIMIT / 2;

  TargetGrid(Scans scans, const Calibration& calibration) : m_calibration(calibration) {
    const Grid grid = CalculateTargetSpectrumParameters(scans, calibration);
    m_start = calibration.Frequency(grid.lowMass);
    m_step = grid.step;
    const auto usable = [](double value) { return value > 0 && value < kInfinity; };
    if (!usable(m_start) || !usable(m_step)) return;

    // Beyond this point the frequency is no longer positive.
    constexpr double kFarthest = 0x1p62;
    const double last = m_start / m_step;
    const std::size_t bound = last < kFarthest ? static_cast<std::size_t>(last) + 2 : 1ULL << 62;
    // Where the mass ascends with the point, as it does for every valid calibration, this is where
    // a walk from the first point would stop.
    m_size = detail::PartitionPoint(0, bound, [&](std::size_t point) {
      return FrequencyAt(point) > 0 && MassAt(point) <= grid.highMass;
    });

    std::size_t points = 0;
    for (const CRawScan* scan : scans) points += scan->Readings(0).size();
    m_wholeLimit = std::clamp(kGridPointsPerPoint * points, kLeastWhole, kMostWhole);
    m_budget = Budget(scans);
  }

  std::size_t size() const override { return m_size; }
  double MassAt(std::size_t point) const override { return m_calibration.Mass(FrequencyAt(point)); }
  void CopyIntensities(std::size_t first, std::span<double> into) const override {
    std::ranges::fill(into, 0.0);
    const std::size_t end = first + into.size();
    for (auto stretch = StretchOf(first); stretch != m_stretches.end() && stretch->first < end;
         ++stretch) {
      const std::size_t from = std::max(first, stretch->first);
      const std::size_t to = std::min(end, stretch->first + stretch->count);
      for (std::size_t point = from; point < to; ++point) {
        into[point - first] = m_held[stretch->held + point - stretch->first].intensity;
      }
    }
  }

  /// Whether every point of the grid is held.
  bool Whole() const { return m_held.size() == m_size; }
  /// The points held, in ascending order.
  Profile& Held() { return m_held; }
  const Profile& Held() const { return m_held; }

  /// Adds the scans, each times its sign and interpolated linearly, to the grid points from the
  /// scan's first mass up to but not including its last.
  /// Throws `CMemoryException` where the points to hold are more than the budget.
  void AddResampled(Scans scans, std::span<const double> signs) {
    if (m_size <= m_wholeLimit) {
      const Span whole(0, m_size);
      Hold({&whole, 1});
    } else {
      std::vector<Span> spans;
      if (!Reach(scans, spans)) throw CMemoryException();
      Hold(spans);
    }
    // Only held points are written. Where the scans' points ascend, those not held lie where every
    // pair of every scan is empty, so they would have received nothing.
    for (std::size_t i = 0; i < scans.size(); ++i) ResampleInto(*scans[i], signs[i], m_held);
  }

 private:
  /// Grid points from `first` up to but not including `second`.
  using Span = std::pair<std::size_t, std::size_t>;

  /// Held points `held` onward of `m_held` are grid points `first` onward.
  struct Stretch {
    std::size_t first;
    std::size_t count;
    std::size_t held;
  };

  double FrequencyAt(std::size_t point) const {
    return m_start - static_cast<double>(point) * m_step;
  }

  /// The points that valid scans reach, where a scan's points are as far apart as its first two:
  /// each pair spreads over as many grid points as its step holds of the grid's, but never more
  /// than `kMostStepsApart`, and twice that, since on this grid, which has the first scan's
  /// calibration, the steps of another need not be equal; each run of pairs has its margins and a
  /// point where it starts. At least `kLeastBudget`, at most `kLargestGrid`.
  std::size_t Budget(Scans scans) const {
    constexpr auto kMarginPoints = static_cast<double>(kMargin);
    double points = 2 * kMarginPoints;
    for (const CRawScan* scan : scans) {
      const auto readings = scan->Readings(0);
      double spread = 0;
      if (readings.size() >= 2) {
        const double step =
            m_calibration.Frequency(readings[0].mass) - m_calibration.Frequency(readings[1].mass);
        // Also where the step is not a number, which only a damaged scan gives.
        const double steps = std::ceil(step / m_step);
        spread = 2 * (steps <= kMostStepsApart ? steps : kMostStepsApart);
      }
      points += static_cast<double>(readings.size()) * (spread + 1 + kMarginPoints);
    }
    if (!(points < static_cast<double>(kLargestGrid))) return kLargestGrid;
    return std::max(kLeastBudget, static_cast<std::size_t>(points));
  }

  /// The first point from `from` on whose mass is not below `mass`; where the mass ascends with
  /// the point, the one at which a walk from `from` would stop.
  std::size_t FirstNotBelow(std::size_t from, double mass) const {
    std::size_t low = from;
    std::size_t high = from;
    for (std::size_t stride = 1; high < m_size && MassAt(high) < mass; stride *= 2) {
      low = high + 1;
      high = stride < m_size - high ? high + stride : m_size;
    }
    return detail::PartitionPoint(low, high,
                                  [&](std::size_t point) { return MassAt(point) < mass; });
  }

  /// Appends `span` to `spans`, which ascend and do not touch, joining it to the last where they
  /// touch; `count` grows by the points that it adds.
  static void Append(const Span& span, std::vector<Span>& spans, std::size_t& count) {
    if (!spans.empty() && span.first <= spans.back().second) {
      if (span.second <= spans.back().second) return;
      count += span.second - spans.back().second;
      spans.back().second = span.second;
      return;
    }
    count += span.second - span.first;
    spans.push_back(span);
  }

  /// Sets `spans` to the ascending spans of grid points that the scans' neighbouring points reach,
  /// where they are not both empty, with their margins and those at both ends of the grid; false
  /// once the points of a scan's spans or of all of them are more than the budget.
  bool Reach(Scans scans, std::vector<Span>& spans) const {
    const std::size_t margin = std::min(kMargin, m_size);
    std::size_t count = 0;
    Append({0, margin}, spans, count);
    Append({m_size - margin, m_size}, spans, count);
    std::vector<Span> reached;
    std::vector<Span> joined;
    for (const CRawScan* scan : scans) {
      reached.clear();
      if (!Reach(*scan, reached)) return false;
      // The union of two ascending lists of spans.
      joined.clear();
      count = 0;
      auto a = spans.begin();
      auto b = reached.begin();
      while (a != spans.end() || b != reached.end()) {
        const bool fromA = b == reached.end() || (a != spans.end() && a->first <= b->first);
        Append(*(fromA ? a++ : b++), joined, count);
      }
      if (count > m_budget) return false;
      spans.swap(joined);
    }
    return true;
  }

  /// The spans that the pairs of one scan reach; the pairs of a run reach the points from the first
  /// one's low mass up to the highest mass of the run.
  bool Reach(const CRawScan& scan, std::vector<Span>& spans) const {
    const auto points = scan.Readings(0);
    const auto empty = [&](std::size_t pair) {
      return points[pair - 1].intensity == 0 && points[pair].intensity == 0;
    };
    std::size_t count = 0;
    std::size_t cursor = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (empty(i)) continue;
      cursor = FirstNotBelow(cursor, points[i - 1].mass);
      double highest = points[i].mass;
      for (; i + 1 < points.size() && !empty(i + 1); ++i) {
        highest = std::max(highest, points[i + 1].mass);
      }
      const std::size_t end = FirstNotBelow(cursor, highest);
      if (end == cursor) continue;
      Append({cursor - std::min(cursor, kMargin), std::min(end + kMargin, m_size)}, spans, count);
      if (count > m_budget) return false;
      cursor = end;
    }
    return true;
  }

  /// Holds the grid points of `spans`, which ascend and do not touch.
  void Hold(std::span<const Span> spans) {
    std::size_t count = 0;
    for (const auto& [first, end] : spans) count += end - first;
    m_held.reserve(count);
    for (const auto& [first, end] : spans) {
      if (first == end) continue;
      m_stretches.push_back({first, end - first, m_held.size()});
      for (std::size_t point = first; point < end; ++point) m_held.push_back({MassAt(point), 0});
    }
  }

  /// The first stretch that does not end at or before `point`.
  std::vector<Stretch>::const_iterator StretchOf(std::size_t point) const {
    return std::ranges::partition_point(m_stretches, [&](const Stretch& stretch) {
      return stretch.first + stretch.count <= point;
    });
  }

  Calibration m_calibration;
  double m_start = 0;
  double m_step = 0;
  std::size_t m_size = 0;
  /// Grids up to this size are held whole.
  std::size_t m_wholeLimit = 0;
  /// At most so many points are held.
  std::size_t m_budget = 0;
  std::vector<Stretch> m_stretches;
  Profile m_held;
};

/// The centroids of the grid, with their charges.
std::vector<Centroid> ChargedCentroids(const FTCentroider& centroider,
                                       const FTChargeDetector& detector, const TargetGrid& grid) {
  std::vector<Centroid> centroids;
  centroider.CentroidizeProfileSpectrum(grid.Held(), &centroids);
  if (grid.Whole()) {
    detector.CalculateAndAssignChargeStates(grid.Held(), &centroids);
  } else {
    detail::AssignChargeStates(grid, centroids);
  }
  return centroids;
}

/// Adds to each of `sums` the noise and baseline of `packets` at its mass.
void AddNoise(Noise packets, std::span<NoiseInfoPacket> sums) {
  auto above = packets.begin();
  for (NoiseInfoPacket& sum : sums) {
    while (above != packets.end() && above->mass < sum.mass) ++above;
    for (const auto field : {&NoiseInfoPacket::noise, &NoiseInfoPacket::baseline}) {
      if (above == packets.begin() || above == packets.end()) {
        sum.*field += (above == packets.begin() ? packets.front() : packets.back()).*field;
        continue;
      }
      const NoiseInfoPacket& below = above[-1];
      const double slope = ((*above).*field - below.*field) / (above->mass - below.mass);
      const double value = below.*field + slope * (double{sum.mass} - below.mass);
      sum.*field = static_cast<float>(sum.*field + value);
    }
  }
}

/// At the masses of the first scan that has noise packets. Averaging n scans lowers the noise above
/// the baseline by the root of n.
PlainArray<NoiseInfoPacket> CalculateNoiseInfo(Scans scans) {
  PlainArray<NoiseInfoPacket> result;
  for (const CRawScan* scan : scans) {
    const Noise packets = scan->GetExtraScanInfo()->NoisePackets();
    if (packets.empty()) continue;
    if (result.empty()) {
      result = PlainArray<NoiseInfoPacket>(packets.size());
      for (std::size_t i = 0; i < packets.size(); ++i) result[i].mass = packets[i].mass;
    }
    AddNoise(packets, result);
  }
  const auto count = static_cast<float>(scans.size());
  for (NoiseInfoPacket& packet : result) {
    packet.baseline /= count;
    packet.noise = (packet.noise / count - packet.baseline) / std::sqrt(count) + packet.baseline;
  }
  return result;
}

/// Drops the middle of long runs of empty points, and every negative point.
void CompressProfileSpectrum(Profile& profile) {
  constexpr std::ptrdiff_t kKeptAtEachEnd = FTSpectrumAverager::ZERO_POINTS_COMPRESSION_LIMIT / 2;
  auto kept = profile.begin();
  for (auto run = profile.begin(); run != profile.end();) {
    const auto end =
        std::find_if(run, profile.end(), [](const Point& point) { return point.intensity != 0; });
    for (auto point = run; point != end; ++point) {
      if (point - run == kKeptAtEachEnd) point = std::max(point, end - kKeptAtEachEnd);
      *kept++ = *point;
    }
    if (end == profile.end()) break;
    if (!(end->intensity < 0)) *kept++ = *end;
    run = end + 1;
  }
  profile.erase(kept, profile.end());
}

PlainArray<LabelPeak> LabelsOf(const std::vector<Centroid>& centroids) {
  PlainArray<LabelPeak> labels(centroids.size());
  std::ranges::transform(centroids, labels.begin(), [](const Centroid& centroid) {
    return LabelPeak{.mass = centroid.mass,
                     .intensity = static_cast<float>(centroid.intensity),
                     .resolution = centroid.resolution,
                     .charge = static_cast<std::uint8_t>(centroid.charge)};
  });
  return labels;
}

/// Reads all that it needs of `scans` before it changes `target`, which may be one of them.
void FillAverageScan(Scans scans, const Calibration& calibration, const Profile& profile,
                     const std::vector<Centroid>& centroids, CRawScan& target) {
  CExtraScanInfo extra(LabelsOf(centroids), CalculateNoiseInfo(scans));
  const _kv_scan_index* first = scans.front()->GetScanIndex();
  _kv_scan_index index = first ? *first : _kv_scan_index{};

  auto points = PlainArray<_kv_data_peak>::ForOverwrite(profile.size());
  index.TIC = 0;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    points[i] = {.intensity = profile[i].intensity, .mass = profile[i].mass};
    points[i].extra.Frequency(calibration.Frequency(profile[i].mass));
    index.TIC += profile[i].intensity;
  }
  const Centroid basePeak =
      centroids.empty() ? Centroid{} : std::ranges::max(centroids, {}, &Centroid::intensity);
  index.BasePeakIntensity = basePeak.intensity;
  index.BasePeakMass = basePeak.mass;
  index.NumberOfPackets = static_cast<std::int32_t>(profile.size());

  target.SetNumberOfSegments(1);
  if (!profile.empty()) {
    index.LowMass = profile.front().mass;
    index.HighMass = profile.back().mass;
    target.SetSegmentMassRange(index.LowMass, index.HighMass, 0);
  }
  target.SetScanIndex(index);
  target.SetReadings(std::move(points), 0);
  target.SetExtraScanInfo(std::move(extra));
}

}  // namespace

int FTSpectrumAverager::GetAverage(const CRawScan* const* scans, int count,
                                   CRawScan* average) const {
  detail::Require(average != nullptr, kNoTarget);
  if (count < 1) return 0;
  detail::Require(scans != nullptr, "The raw scan array must not be NULL.");
  const Scans all(scans, static_cast<std::size_t>(count));
  for (const CRawScan* scan : all)
    detail::Require(scan != nullptr, "The scans to average must not be NULL.");
  if (count == 1) {
    *average = *all.front();
    return 1;
  }

  const Calibration calibration = CalibrationOf(*all.front());
  TargetGrid grid(all, calibration);
  grid.AddResampled(all, std::vector<double>(all.size(), 1));
  for (Point& point : grid.Held()) point.intensity /= count;

  const std::vector<Centroid> centroids = ChargedCentroids(m_centroider, m_chargeDetector, grid);
  CompressProfileSpectrum(grid.Held());
  FillAverageScan(all, calibration, grid.Held(), centroids, *average);
  average->VirtualMS(all.front()->Device());
  return count;
}

void FTSpectrumAverager::Subtract(const CRawScan* foreground, const CRawScan* background,
                                  CRawScan* result) const {
  detail::Require(result != nullptr, kNoTarget);
  detail::Require(foreground != nullptr, "The foreground scan must not be NULL.");
  detail::Require(background != nullptr, "The background scan must not be NULL.");
  const CRawScan* const both[] = {foreground, background};

  const Calibration calibration = CalibrationOf(*foreground);
  TargetGrid grid(both, calibration);
  constexpr double kSigns[] = {1, -1};
  grid.AddResampled(both, kSigns);
  for (Point& point : grid.Held()) point.intensity = std::max(point.intensity, 0.0);

  const std::vector<Centroid> centroids = ChargedCentroids(m_centroider, m_chargeDetector, grid);
  CompressProfileSpectrum(grid.Held());
  FillAverageScan(both, calibration, grid.Held(), centroids, *result);
}

}  // namespace Vexmoor::FTMS

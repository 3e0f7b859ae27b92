#include "vexmoor/scan/ftms/averager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/scan/ftms/frequency.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::FTMS {
namespace {

using Scans = std::span<const CRawScan* const>;
using Profile = std::vector<Point>;
using Noise = std::span<const NoiseInfoPacket>;

constexpr std::size_t kLargestGrid = std::size_t{1} << 26;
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

Profile CreateTargetSpectrum(Scans scans, const Calibration& calibration) {
  const Grid grid = CalculateTargetSpectrumParameters(scans, calibration);
  const double start = calibration.Frequency(grid.lowMass);
  const auto usable = [](double value) { return value > 0 && value < kInfinity; };
  if (!usable(start) || !usable(grid.step)) return {};

  const double expected = (start - calibration.Frequency(grid.highMass)) / grid.step;
  if (expected >= kLargestGrid) throw CMemoryException();
  Profile profile;
  if (expected > 0) profile.reserve(static_cast<std::size_t>(expected) + 2);
  while (true) {
    const double frequency = start - static_cast<double>(profile.size()) * grid.step;
    const double mass = calibration.Mass(frequency);
    if (!(frequency > 0 && mass <= grid.highMass)) return profile;
    // The conversions are not each other's inverse for every calibration.
    if (profile.size() == kLargestGrid) throw CMemoryException();
    profile.push_back({mass, 0});
  }
}

/// Adds `sign` times the scan, interpolated linearly, to the grid points from its first mass up to
/// but not including its last.
void AddResampled(const CRawScan& scan, double sign, Profile& profile) {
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
  Profile profile = CreateTargetSpectrum(all, calibration);
  for (const CRawScan* scan : all) AddResampled(*scan, 1, profile);
  for (Point& point : profile) point.intensity /= count;

  const std::vector<Centroid> centroids = ChargedCentroids(profile);
  CompressProfileSpectrum(profile);
  FillAverageScan(all, calibration, profile, centroids, *average);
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
  Profile profile = CreateTargetSpectrum(both, calibration);
  AddResampled(*foreground, 1, profile);
  AddResampled(*background, -1, profile);
  for (Point& point : profile) point.intensity = std::max(point.intensity, 0.0);

  const std::vector<Centroid> centroids = ChargedCentroids(profile);
  CompressProfileSpectrum(profile);
  FillAverageScan(both, calibration, profile, centroids, *result);
}

std::vector<Centroid> FTSpectrumAverager::ChargedCentroids(const Profile& profile) const {
  std::vector<Centroid> centroids;
  m_centroider.CentroidizeProfileSpectrum(profile, &centroids);
  m_chargeDetector.CalculateAndAssignChargeStates(profile, &centroids);
  return centroids;
}

}  // namespace Vexmoor::FTMS

// Sums and differences of FT scans, whose peaks merge within their own half width.
#include <bit>
#include <cmath>
#include <optional>

#include "vexmoor/scan/ftms/averager.h"
#include "vexmoor/scan/scan_merge.h"

namespace Vexmoor::detail {
namespace {

using Labels = std::span<const LabelPeak>;
using Points = std::span<const _kv_data_peak>;

/// What the other scan's event says about the analyser; all zero when there is no event to ask.
struct Calibration {
  /// Peak widths grow as mass^1.5, not as mass^2.
  bool squareRoot = false;
  double a = 0;
  double b = 0;
};

/// Nothing when the other scan's device cannot read its event; that device reports it.
std::optional<Calibration> CalibrationOf(const CRawScan& scan, const CRawScan& other) {
  if (!scan.Device() || !other.Device()) return Calibration{};
  const std::optional<CScanEvent> readable =
      other.Device()->ScanEventIfReadable(*other.GetScanIndex());
  if (!readable) return std::nullopt;
  const CScanEvent& event = *readable;
  const auto calibrator = [&](int i) {
    return i < event.NumMassCalibrators() ? event.MassCalibrator(i) : 0;
  };
  // Calibrator 0 is no number: instruments keep flags in its low word.
  constexpr std::uint64_t kSquareRootFlag = 0x8000'0000;
  return Calibration{
      .squareRoot = (std::bit_cast<std::uint64_t>(calibrator(0)) & kSquareRootFlag) != 0,
      .a = calibrator(2),
      .b = calibrator(3)};
}

/// The distance within which two peaks merge: a half width, given by `factor`, or the tolerance.
struct Fuzz {
  double factor;
  bool squareRoot;
  MassTolerance tolerance;

  double ForCentroidPeak(double mass) const {
    if (!tolerance.IsInAmu()) return tolerance.At(mass);
    return mass * (squareRoot ? std::sqrt(mass) : mass) * factor;
  }
  double ForProfilePeak(double mass) const {
    if (tolerance.IsInAmu()) return ForCentroidPeak(mass);
    return std::max(mass * mass * factor, tolerance.At(mass));
  }
};

double CalculateDefaultToleranceFactor(bool squareRoot) { return squareRoot ? 1e-7 : 2e-6; }

/// The more intense of the two labels around `mass`.
std::size_t SearchBasePeakIndex(double mass, Labels labels) {
  if (labels.size() < 2) return 0;
  const auto above =
      std::partition_point(labels.begin() + 1, labels.end() - 1,
                           [&](const LabelPeak& label) { return label.mass < mass; });
  const auto below = above - 1;
  return static_cast<std::size_t>((below->intensity > above->intensity ? below : above) -
                                  labels.begin());
}

/// From the resolution of the first base peak that has one, the other scan's first.
double CalculateToleranceFactorForLabels(const CRawScan& scan, const CRawScan& other,
                                         bool squareRoot) {
  for (const CRawScan* source : {&other, &scan}) {
    const Labels labels = LabelsOf(*source);
    if (labels.empty() || !(labels.front().resolution > 0)) continue;
    const LabelPeak& base =
        labels[SearchBasePeakIndex(source->GetScanIndex()->BasePeakMass, labels)];
    const double mass = base.mass;
    const double scale = base.resolution * (squareRoot ? std::sqrt(mass) : mass);
    if (scale > 0) return 0.5 / scale;
  }
  return CalculateDefaultToleranceFactor(squareRoot);
}

/// From the first frequency step that can be had, the other scan's first: half a point's width.
double CalculateToleranceFactorForDataPoints(Points mine, Points theirs, Calibration calibration) {
  for (const Points points : {theirs, mine}) {
    if (points.size() < 2) continue;
    const double frequency = points[0].extra.Frequency();
    const double step = frequency - points[1].extra.Frequency();
    const double mass = points[0].mass;
    const double a = calibration.a != 0 ? calibration.a : frequency * mass;
    const double b = calibration.b != 0 ? calibration.b : frequency * frequency * mass;
    const double factor = calibration.squareRoot ? step / std::sqrt(b) : 0.5 * step / a;
    if (std::isfinite(factor)) return factor;
  }
  return CalculateDefaultToleranceFactor(calibration.squareRoot);
}

Fuzz LabelFuzz(const CRawScan& scan, const CRawScan& other, bool squareRoot) {
  return {CalculateToleranceFactorForLabels(scan, other, squareRoot), squareRoot, scan.Tolerance()};
}

/// Noise and baseline add in quadrature, at the masses of the scan that has more noise packets.
PlainArray<NoiseInfoPacket> CombineNoise(const CRawScan& scan, const CRawScan& other,
                                         Operation op) {
  std::span<const NoiseInfoPacket> more = scan.GetExtraScanInfo()->NoisePackets();
  std::span<const NoiseInfoPacket> fewer = other.GetExtraScanInfo()->NoisePackets();
  if (fewer.size() > more.size()) std::swap(more, fewer);

  // Labels know how to interpolate between noise packets.
  PlainArray<LabelPeak> probes(more.size());
  for (std::size_t i = 0; i < more.size(); ++i) probes[i].mass = more[i].mass;
  const CExtraScanInfo interpolator(std::move(probes), PlainArray<NoiseInfoPacket>(fewer));
  const LabelPeak* interpolated = interpolator.GetLabelPeaks(true);

  const float scale = op == Operation::Add ? 1.0F : 0.5F;
  const auto combine = [scale](float a, float b) { return std::sqrt(a * a + b * b) * scale; };
  PlainArray<NoiseInfoPacket> combined(more);
  for (std::size_t i = 0; i < more.size(); ++i) {
    combined[i].noise = combine(more[i].noise, interpolated[i].noise);
    combined[i].baseline = combine(more[i].baseline, interpolated[i].baseline);
  }
  return combined;
}

/// Merges the labels, and does to each point of segment 0 what is done to its label.
void CombineCentroids(CRawScan& scan, const CRawScan& other, Operation op) {
  const Labels myLabels = LabelsOf(scan);
  const Labels theirLabels = LabelsOf(other);
  const Points mine = scan.Readings(0);
  const Points theirs = other.Readings(0);
  const std::size_t steps = mine.size() + theirs.size();
  if (myLabels.size() != mine.size() || theirLabels.size() != theirs.size() || steps == 0) return;
  const std::optional<Calibration> calibration = CalibrationOf(scan, other);
  if (!calibration) return;

  const Fuzz fuzz = LabelFuzz(scan, other, calibration->squareRoot);
  MergedPeaks<LabelPeak> labels(steps);
  MergedPeaks<_kv_data_peak> points(steps);
  MergeTotals totals;
  auto myPoint = mine.begin();
  auto theirPoint = theirs.begin();
  const auto reach = [&](const auto* a, const auto* b) {
    return fuzz.ForCentroidPeak(LowerMass(a, b));
  };
  Walk(myLabels, theirLabels, reach, [&](const LabelPeak* a, const LabelPeak* b, double tolerance) {
    const bool joins = labels.Joins(a ? *a : *b, tolerance);
    points.Put(a ? *myPoint++ : *theirPoint++, joins, a ? Operation::Add : op);
    _kv_data_peak& point = points.Slot();
    if (a && b) {
      const auto kept = (point.flags | theirPoint->flags) & (kPeakFragmented | kPeakMerged);
      Fold(point, *theirPoint++, op);
      point.flags |= static_cast<std::uint8_t>(kept);
    }
    const float intensity = labels.Combine(a, b, tolerance, op).intensity;
    if (op == Operation::Subtract && intensity < 0) point.intensity = 0;
    totals.See(point);
    if (intensity > 0) {
      labels.Finish();
      points.Finish();
    }
  });

  PlainArray<_kv_data_peak> merged = points.Take();
  totals.Count(merged.size());
  StoreLabels(scan, labels.Take(), CombineNoise(scan, other, op));
  if (scan.GetNumSegments() == 0) scan.SetNumberOfSegments(1);
  StoreSegment(scan, 0, std::move(merged), RangeOf(scan, 0), RangeOf(other, 0));
  totals.StoreIndex(scan, other, op);
}

/// Two empty points of a profile meet halfway.
void FoldProfilePoint(_kv_data_peak& slot, const _kv_data_peak& point) {
  if (slot.intensity == 0 && point.intensity == 0) slot.mass = 0.5 * (slot.mass + point.mass);
  Fold(slot, point, Operation::Add);
}

/// Unlike centroids, a profile keeps its points of intensity 0.
PlainArray<_kv_data_peak> AddProfiles(Points mine, Points theirs, const Fuzz& fuzz,
                                      MergeTotals& totals) {
  MergedPeaks<_kv_data_peak> merged(mine.size() + theirs.size());
  const auto reach = [&](const auto* a, const auto* b) {
    return fuzz.ForCentroidPeak(LowerMass(a, b));
  };
  Walk(mine, theirs, reach, [&](const auto* a, const auto* b, double tolerance) {
    const _kv_data_peak& first = a ? *a : *b;
    if (merged.Joins(first, tolerance)) {
      FoldProfilePoint(merged.Reopen(), first);
    } else {
      merged.Slot() = first;
    }
    if (a && b) FoldProfilePoint(merged.Slot(), *b);
    totals.See(merged.Slot());
    merged.Finish();
  });
  return merged.Take();
}

}  // namespace

void AddFTCentroidData(CRawScan& scan, const CRawScan& other) {
  CombineCentroids(scan, other, Operation::Add);
}

void SubFTCentroidData(CRawScan& scan, const CRawScan& other) {
  CombineCentroids(scan, other, Operation::Subtract);
}

void AddFTProfileData(CRawScan& scan, const CRawScan& other) {
  constexpr Operation kAdd = Operation::Add;
  const std::optional<Calibration> readable = CalibrationOf(scan, other);
  if (!readable) return;
  const Calibration& calibration = *readable;
  if (scan.GetNrOfLabelPeaks() > 0 || other.GetNrOfLabelPeaks() > 0) {
    const Fuzz fuzz = LabelFuzz(scan, other, calibration.squareRoot);
    const auto reach = [&](const auto* a, const auto* b) {
      return fuzz.ForProfilePeak(LowerMass(a, b));
    };
    StoreLabels(scan, MergeLabels(LabelsOf(scan), LabelsOf(other), kAdd, reach),
                CombineNoise(scan, other, kAdd));
  }

  MergeTotals totals;
  for (int s = 0; s < std::min(scan.GetNumSegments(), other.GetNumSegments()); ++s) {
    const Points mine = scan.Readings(s);
    const Points theirs = other.Readings(s);
    if (mine.empty() && theirs.empty()) continue;
    const Fuzz fuzz{CalculateToleranceFactorForDataPoints(mine, theirs, calibration),
                    calibration.squareRoot, scan.Tolerance()};
    PlainArray<_kv_data_peak> points = AddProfiles(mine, theirs, fuzz, totals);
    totals.Count(points.size());
    StoreSegment(scan, s, std::move(points), RangeOf(scan, s), RangeOf(other, s));
  }
  totals.StoreIndex(scan, other, kAdd);
}

CRawScan SubFTProfileData(const CRawScan& scan, const CRawScan& other) {
  if (!scan.Device()) return scan;  // there is no calibration to resample with
  CRawScan difference(scan.Device());
  FTMS::FTSpectrumAverager().Subtract(&scan, &other, &difference);
  return difference;
}

}  // namespace Vexmoor::detail

// The scoring of candidate charges for one window of a spectrum.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "vexmoor/scan/ftms/fft.h"
#include "vexmoor/scan/ftms/spectrum.h"

namespace Vexmoor::detail {

/// A profile held point by point.
class HeldProfile final : public ProfileSource {
 public:
  explicit HeldProfile(std::span<const FTMS::Point> points) : m_points(points) {}

  std::size_t size() const override { return m_points.size(); }
  double MassAt(std::size_t point) const override { return m_points[point].mass; }
  void CopyIntensities(std::size_t first, std::span<double> into) const override {
    std::ranges::transform(m_points.subspan(first, into.size()), into.begin(),
                           &FTMS::Point::intensity);
  }

 private:
  std::span<const FTMS::Point> m_points;
};

/// Sets the charge of those `centroids` of `profile` that have none and whose charge can be told,
/// as `FTMS::FTChargeDetector::CalculateAndAssignChargeStates` does for a profile held point by
/// point.
void AssignChargeStates(const ProfileSource& profile, std::vector<FTMS::Centroid>& centroids);

/// A score for each candidate charge; entry i stands for the charge i / 5.
using ChargeMap = std::array<double, 255>;

/// The whole charge that stands out of `map`, or 0.
int EvaluateChargeMap(const ChargeMap& map);

/// Scores window after window with the same tables and buffers.
class ChargeScorer {
 public:
  /// The window holds `count` points of `profile` from point `first` on. `tolerance` is the error
  /// allowed in a mass. Without evidence all scores are 0.
  ChargeMap Score(const ProfileSource& profile, std::size_t first, std::size_t count,
                  std::span<const FTMS::Centroid> centroids, double tolerance);
  ChargeMap Score(std::span<const FTMS::Point> profile, std::span<const FTMS::Centroid> centroids,
                  double tolerance) {
    return Score(HeldProfile(profile), 0, profile.size(), centroids, tolerance);
  }

 private:
  void CalculatePattersonCharge(ChargeMap& map, std::span<const FTMS::Centroid> centroids,
                                double spacing, double tolerance);
  void ScorePairsFrom(std::size_t first, double highestCharge, double tolerance, ChargeMap& scores);
  void CalculateFFTCharge(ChargeMap& map, const ProfileSource& profile, std::size_t first,
                          std::size_t count, double spacing);

  FourierTransform m_transform;
  std::vector<double> m_samples;
  /// The centroids that take part in pairs.
  std::vector<FTMS::Point> m_peaks;
  std::vector<std::size_t> m_queue;
};

}  // namespace Vexmoor::detail

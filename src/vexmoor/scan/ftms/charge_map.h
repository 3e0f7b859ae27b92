// The scoring of candidate charges for one window of a spectrum.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "vexmoor/scan/ftms/fft.h"
#include "vexmoor/scan/ftms/spectrum.h"

namespace Vexmoor::detail {

/// A score for each candidate charge; entry i stands for the charge i / 5.
using ChargeMap = std::array<double, 255>;

/// The whole charge that stands out of `map`, or 0.
int EvaluateChargeMap(const ChargeMap& map);

/// Scores window after window with the same tables and buffers.
class ChargeScorer {
 public:
  /// `tolerance` is the error allowed in a mass. Without evidence all scores are 0.
  ChargeMap Score(std::span<const FTMS::Point> profile, std::span<const FTMS::Centroid> centroids,
                  double tolerance);

 private:
  void CalculatePattersonCharge(ChargeMap& map, std::span<const FTMS::Centroid> centroids,
                                double spacing, double tolerance);
  void ScorePairsFrom(std::size_t first, double highestCharge, double tolerance, ChargeMap& scores);
  void CalculateFFTCharge(ChargeMap& map, std::span<const FTMS::Point> profile, double spacing);

  FourierTransform m_transform;
  std::vector<double> m_samples;
  /// The centroids that take part in pairs.
  std::vector<FTMS::Point> m_peaks;
  std::vector<std::size_t> m_queue;
};

}  // namespace Vexmoor::detail

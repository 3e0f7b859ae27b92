#pragma once

#include <vector>

#include "vexmoor/scan/ftms/spectrum.h"

namespace Vexmoor::FTMS {

/// Works out each FT centroid's charge from the spacing of its isotopes.
///
/// From the most intense centroid down, every candidate charge is scored in a window around the
/// centroid by two independent signals: the distances between pairs of centroids (Patterson) and
/// the periodicity of the profile (FFT). A charge that clearly wins goes to the isotope cluster
/// around the centroid, provided that the cluster is large enough.
class FTChargeDetector {
 public:
  static constexpr int MAX_CHARGE_STATE = 50;
  /// The most centroids evaluated in one spectrum.
  static constexpr int MAX_CHARGE_DETERMINATIONS = 500;
  /// The most centroids of a window that are paired.
  static constexpr int MAX_CENTROIDS_FOR_PATTERSON_CHARGE = 200;
  /// The base-2 logarithms of the smallest and the largest transform.
  static constexpr unsigned MIN_FFT_ORDER = 4;
  static constexpr unsigned MAX_FFT_ORDER = 14;
  /// Candidates to each unit of charge, and the step between them.
  static constexpr unsigned CHARGE_MAP_DENSITY = 5;
  static constexpr double CHARGE_MAP_DELTA_CHARGE = 0.2;
  /// How far the best candidate may lie from a whole charge.
  static constexpr double CHARGE_EVALUATION_TOLERANCE = 0.35;
  /// The factor by which it must beat its competitors.
  static constexpr double CHARGE_EVALUATION_SCORE_SEPARATION = 2.0;
  /// The distance of neighbouring isotopes at charge 1, and how much it varies.
  static constexpr double AVG_ISOTOPIC_DELTA = 1.002;
  static constexpr double AVG_ISOTOPIC_DELTA_DEVIATION = 0.006;
  static constexpr double DEFAULT_MASS_ACCURACY_IN_PPM = 5.0;
  /// The reach of the window below and above the centroid.
  static constexpr double MAX_LOW_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU = 1.2;
  static constexpr double MAX_HIGH_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU = 2.1;
  /// A cluster is sought over this many isotope distances, half of them to each side.
  static constexpr int MAX_ISOTOPIC_PEAKS_PER_CLUSTER = 50;
  static constexpr double PATTERSON_HIGH_CHARGE_UPSCALE_FACTOR = 5.0;

  virtual ~FTChargeDetector() = default;

  /// Sets the charge of those `centroids` that have none and whose charge can be told.
  void CalculateAndAssignChargeStates(const std::vector<Point>& profile,
                                      std::vector<Centroid>* centroids) const;
};

}  // namespace Vexmoor::FTMS

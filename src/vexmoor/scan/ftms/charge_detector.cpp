#include "vexmoor/scan/ftms/charge_detector.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>

#include "vexmoor/scan/ftms/charge_map.h"

namespace Vexmoor::FTMS {
namespace {

using Detector = FTChargeDetector;
using Cluster = std::vector<Centroid*>;

/// With each such mass, an envelope reaches another amu below its most intense isotope.
constexpr double kMassPerAmuBelow = 1200;

/// The centroids from mass `low` to mass `high`, both included.
std::span<const Centroid> Window(const std::vector<Centroid>& all, double low, double high) {
  const auto first = std::ranges::lower_bound(all, low, {}, &Centroid::mass);
  return {first, std::ranges::upper_bound(first, all.end(), high, {}, &Centroid::mass)};
}

/// The first point and the number of points from mass `low` to mass `high`, both included.
std::pair<std::size_t, std::size_t> Window(const detail::ProfileSource& profile, double low,
                                           double high) {
  const std::size_t first = detail::PartitionPoint(
      0, profile.size(), [&](std::size_t point) { return profile.MassAt(point) < low; });
  const std::size_t end = detail::PartitionPoint(
      first, profile.size(), [&](std::size_t point) { return !(high < profile.MassAt(point)); });
  return {first, end - first};
}

/// Follows an isotope series away from its most intense peak, one isotope distance a step, and
/// adds the centroids of each step to the cluster for as long as the series keeps falling.
class IsotopeSeries {
 public:
  IsotopeSeries(double intensity, Cluster& cluster)
      : m_cluster(cluster), m_previous(intensity), m_limit(intensity), m_current(intensity) {}

  int Step() const { return m_step; }

  void Offer(Centroid& candidate) {
    m_candidates.push_back(&candidate);
    m_current = std::max(m_current, candidate.intensity);
  }

  /// Judges the candidates of this step and begins the next; false when the series has ended.
  bool Advance() {
    if (m_current <= kFaintestShare * m_previous) {
      if (++m_misses == kMostMisses) return false;
    } else {
      const double higher = std::max(m_current, m_previous);
      if (higher > m_limit) return false;
      m_cluster.insert(m_cluster.end(), m_candidates.begin(), m_candidates.end());
      m_limit = higher;
      m_previous = m_current;
      m_misses = 0;
    }
    ++m_step;
    m_candidates.clear();
    m_current = 0;
    return true;
  }

 private:
  static constexpr double kFaintestShare = 0.04;
  static constexpr int kMostMisses = 2;

  Cluster& m_cluster;
  Cluster m_candidates;
  double m_previous;
  double m_limit;
  double m_current;
  int m_step = 0;
  int m_misses = 0;
};

/// Adds to `cluster` the isotopes above (`direction` 1) or below (-1) the centroid at `origin`.
/// Masses are multiplied by the direction, which makes both searches run upward.
void CollectIsotopes(std::vector<Centroid>& centroids, std::ptrdiff_t origin, int direction,
                     int charge, double tolerance, Cluster& cluster) {
  constexpr double kDistance = Detector::AVG_ISOTOPIC_DELTA;
  constexpr double kDeviation = Detector::AVG_ISOTOPIC_DELTA_DEVIATION;
  const double start = direction * centroids.begin()[origin].mass;
  const double end = start + 0.5 * Detector::MAX_ISOTOPIC_PEAKS_PER_CLUSTER * kDistance / charge;
  const auto nearEdge = [&](int step) {
    return step == 0 ? start : start + step * ((kDistance - kDeviation) / charge) - tolerance;
  };
  const auto farEdge = [&](int step) {
    return step == 0 ? start + kDeviation / charge
                     : start + step * ((kDistance + kDeviation) / charge) + tolerance;
  };

  IsotopeSeries series(centroids.begin()[origin].intensity, cluster);
  for (auto i = origin + direction; i >= 0 && i < std::ssize(centroids); i += direction) {
    Centroid& centroid = centroids.begin()[i];
    const double mass = direction * centroid.mass;
    if (!(mass < end)) break;
    while (mass > farEdge(series.Step())) {
      if (!series.Advance()) return;
    }
    if (mass > nearEdge(series.Step()) && centroid.charge == 0) series.Offer(centroid);
  }
  series.Advance();
}

void IdentifyIsotopicClusterAndAssignCharge(std::vector<Centroid>& centroids, Centroid& origin,
                                            int charge, double tolerance) {
  Cluster cluster{&origin};
  for (const int direction : {-1, 1}) {
    CollectIsotopes(centroids, &origin - centroids.data(), direction, charge, tolerance, cluster);
  }
  const std::size_t fewestMembers = charge < 3 ? 2 : 3;
  if (cluster.size() < fewestMembers) return;
  for (Centroid* member : cluster) member->charge = charge;
}

}  // namespace

void FTChargeDetector::CalculateAndAssignChargeStates(const std::vector<Point>& profile,
                                                      std::vector<Centroid>* centroids) const {
  if (!centroids) throw std::invalid_argument("The centroids must not be NULL.");
  detail::AssignChargeStates(detail::HeldProfile(profile), *centroids);
}

}  // namespace Vexmoor::FTMS

namespace Vexmoor::detail {

void AssignChargeStates(const ProfileSource& profile, std::vector<FTMS::Centroid>& centroids) {
  using FTMS::Centroid;
  using Detector = FTMS::FTChargeDetector;
  std::vector<Centroid*> byIntensity;
  byIntensity.reserve(centroids.size());
  for (Centroid& centroid : centroids) byIntensity.push_back(&centroid);
  std::ranges::stable_sort(byIntensity, std::greater{}, &Centroid::intensity);

  ChargeScorer scorer;
  int evaluated = 0;
  for (Centroid* centroid : byIntensity) {
    if (centroid->charge != 0) continue;
    if (++evaluated > Detector::MAX_CHARGE_DETERMINATIONS) break;

    const double mass = centroid->mass;
    const double low = mass - std::min(mass / FTMS::kMassPerAmuBelow,
                                       Detector::MAX_LOW_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU);
    const double high = mass + Detector::MAX_HIGH_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU;
    const double tolerance = mass * 1e-6 * Detector::DEFAULT_MASS_ACCURACY_IN_PPM;
    const auto [first, count] = FTMS::Window(profile, low, high);
    const int charge = EvaluateChargeMap(
        scorer.Score(profile, first, count, FTMS::Window(centroids, low, high), tolerance));
    if (charge == 0) continue;
    FTMS::IdentifyIsotopicClusterAndAssignCharge(centroids, *centroid, charge, tolerance);
  }
}

}  // namespace Vexmoor::detail

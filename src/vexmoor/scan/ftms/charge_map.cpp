#include "vexmoor/scan/ftms/charge_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <numeric>

#include "vexmoor/scan/ftms/charge_detector.h"

namespace Vexmoor::detail {
namespace {

using FTMS::Centroid;
using FTMS::Point;
using Detector = FTMS::FTChargeDetector;

constexpr double kIsotopeDistance = Detector::AVG_ISOTOPIC_DELTA;
constexpr double kChargeStep = Detector::CHARGE_MAP_DELTA_CHARGE;
/// Candidates below this charge score nothing.
constexpr double kLowestCharge = 0.8;
constexpr int kFirstHighCharge = 10;
/// The entries this close to the best one belong to its own peak.
constexpr std::ptrdiff_t kPeakReach = 3;
/// An echo has between these shares of the score that it echoes.
constexpr double kFaintestEcho = 0.15;
constexpr double kStrongestEcho = 0.6;
/// Above this charge, the best candidate must stand out further by this factor.
constexpr double kCrowdedCharge = 4.5;
constexpr double kCrowdedSeparation = 1.25;
/// What lies between a pair counts as at least this share of its higher peak.
constexpr double kLowestValley = 0.05;

std::size_t Nearest(double value) { return static_cast<std::size_t>(std::floor(value + 0.5)); }

std::size_t GetChargeMapIndexForCharge(double charge) {
  return Nearest(charge * Detector::CHARGE_MAP_DENSITY);
}

double ChargeAt(std::size_t index) { return static_cast<double>(index) * kChargeStep; }

std::size_t BestEntry(const ChargeMap& map) {
  return static_cast<std::size_t>(std::ranges::max_element(map) - map.begin());
}

/// The factor that makes the best score 1, or 0 when nothing scored.
double ScaleOf(const ChargeMap& scores) {
  const double best = scores[BestEntry(scores)];
  return best > 0 ? 1 / best : 0;
}

/// The lowest multiple of 5 % of the highest intensity that at most `limit` centroids reach.
double CalculateIntensityThreshold(int limit, std::span<const Centroid> centroids) {
  if (std::ssize(centroids) <= limit) return 0;
  const double highest = std::ranges::max(centroids, {}, &Centroid::intensity).intensity;
  const double step = 0.05 * highest;
  if (!(step > 0) || std::isinf(step)) return 0;
  double threshold = 0;
  const auto reaches = [&](const Centroid& centroid) { return centroid.intensity >= threshold; };
  while (std::ranges::count_if(centroids, reaches) > limit) threshold += step;
  return threshold;
}

/// The isotopes of a high charge also pair up as a half and a quarter of that charge. Such echoes
/// confirm the charge, so they are kept from competing with it.
void BoostHighCharges(ChargeMap& scores, double highestCharge) {
  if (ChargeAt(BestEntry(scores)) < kFirstHighCharge) return;
  for (int charge = static_cast<int>(highestCharge); charge >= kFirstHighCharge; --charge) {
    double& score = scores[GetChargeMapIndexForCharge(charge)];
    const auto echoes = [&scores, own = score](double fraction) {
      const std::size_t index = GetChargeMapIndexForCharge(fraction);
      const double echo = std::max(scores[index], scores[index - 1]);
      return kFaintestEcho * own < echo && echo < kStrongestEcho * own;
    };
    if (!echoes(charge / 2.0)) continue;
    score *= Detector::PATTERSON_HIGH_CHARGE_UPSCALE_FACTOR;
    if (echoes(charge / 4.0)) score *= Detector::PATTERSON_HIGH_CHARGE_UPSCALE_FACTOR;
  }
}

/// The magnitude at `charge`: a mean where the bins are finer than the map, else interpolated.
/// `magnitudes` holds one value beyond its bins.
double MagnitudeAt(std::span<const double> magnitudes, double charge, double chargePerBin) {
  const std::size_t bins = magnitudes.size() - 1;
  const double position = charge / chargePerBin;
  const std::size_t centre = Nearest(position);
  if (chargePerBin > kChargeStep) {
    if (centre >= bins) return 0;
    return magnitudes[centre] +
           (magnitudes[centre + 1] - magnitudes[centre]) * (position - static_cast<double>(centre));
  }
  const std::size_t reach = Nearest(kChargeStep / chargePerBin);
  if (centre < reach || centre - reach >= bins) return 0;
  const auto near = magnitudes.first(std::min(centre + reach + 1, bins)).subspan(centre - reach);
  return std::accumulate(near.begin(), near.end(), 0.0) / static_cast<double>(near.size());
}

/// The best score beyond the deepest valley above entry `best`.
double RightCompetitor(const ChargeMap& map, std::ptrdiff_t best) {
  if (best + kPeakReach >= std::ssize(map)) return 0;
  return *std::max_element(std::min_element(map.begin() + best + kPeakReach, map.end()), map.end());
}

/// The best score beyond the deepest valley below entry `best`.
double LeftCompetitor(const ChargeMap& map, std::ptrdiff_t best) {
  if (best < kPeakReach) return 0;
  std::ptrdiff_t valley = 0;
  for (std::ptrdiff_t i = 1; i < best - kPeakReach; ++i) {
    if (map.begin()[i] <= map.begin()[valley]) valley = i;
  }
  if (valley <= kPeakReach) return map.begin()[valley];
  return *std::max_element(map.begin() + kPeakReach, map.begin() + valley);
}

}  // namespace

int EvaluateChargeMap(const ChargeMap& map) {
  const std::size_t best = BestEntry(map);
  const double candidate = ChargeAt(best);
  const int charge = static_cast<int>(Nearest(candidate));
  if (std::abs(candidate - charge) > Detector::CHARGE_EVALUATION_TOLERANCE) return 0;

  const double separation = Detector::CHARGE_EVALUATION_SCORE_SEPARATION *
                            (candidate > kCrowdedCharge ? kCrowdedSeparation : 1);
  const auto position = static_cast<std::ptrdiff_t>(best);
  const double competitor = std::max(LeftCompetitor(map, position), RightCompetitor(map, position));
  return competitor * separation > map[best] ? 0 : charge;
}

ChargeMap ChargeScorer::Score(const ProfileSource& profile, std::size_t first, std::size_t count,
                              std::span<const Centroid> centroids, double tolerance) {
  ChargeMap map{};
  if (count < 2) return map;
  const double spacing =
      (profile.MassAt(first + count - 1) - profile.MassAt(first)) / static_cast<double>(count - 1);
  // Points that do not ascend can give any spacing, and the bins must stay within reach.
  constexpr double kWidestWindow = Detector::MAX_LOW_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU +
                                   Detector::MAX_HIGH_MASS_RANGE_FOR_CHARGE_DETERIMATION_IN_AMU;
  if (!(spacing > 0 && spacing <= kWidestWindow)) return map;

  map.fill(1);
  CalculatePattersonCharge(map, centroids, spacing, tolerance);
  CalculateFFTCharge(map, profile, first, count, spacing);
  return map;
}

void ChargeScorer::CalculatePattersonCharge(ChargeMap& map, std::span<const Centroid> centroids,
                                            double spacing, double tolerance) {
  if (centroids.size() < 2) return;
  const double threshold =
      CalculateIntensityThreshold(Detector::MAX_CENTROIDS_FOR_PATTERSON_CHARGE, centroids);
  m_peaks.clear();
  for (const Centroid& centroid : centroids) {
    if (centroid.charge == 0 && centroid.intensity >= threshold && centroid.intensity > 0) {
      m_peaks.push_back({centroid.mass, centroid.intensity});
    }
  }

  // Isotopes less than two points apart cannot be told from each other.
  const double highestCharge =
      std::min(kIsotopeDistance / (2 * spacing), Detector::MAX_CHARGE_STATE + 0.5);
  ChargeMap scores{};
  for (std::size_t i = 0; i < m_peaks.size(); ++i) {
    ScorePairsFrom(i, highestCharge, tolerance, scores);
  }
  BoostHighCharges(scores, highestCharge);

  const double scale = ScaleOf(scores);
  map.front() = 0;
  map.back() *= scale * scores.back();
  for (std::size_t i = 1; i + 1 < map.size(); ++i) {
    if (ChargeAt(i) < kLowestCharge) scores[i] = 0;
    map[i] *= scale * (0.3 * scores[i - 1] + 0.4 * scores[i] + 0.3 * scores[i + 1]);
  }
}

// A peak in the middle half between a pair speaks for twice the charge, and lowers the pair's
// weight. That half only moves up as the partner does, so a queue of falling intensities tracks its
// highest peak.
void ChargeScorer::ScorePairsFrom(std::size_t first, double highestCharge, double tolerance,
                                  ChargeMap& scores) {
  const Point& peak = m_peaks[first];
  const double farthest = kIsotopeDistance + Detector::AVG_ISOTOPIC_DELTA_DEVIATION + 2 * tolerance;
  m_queue.clear();
  std::size_t head = 0;
  std::size_t next = first + 1;
  for (std::size_t second = first + 1; second < m_peaks.size(); ++second) {
    const Point& partner = m_peaks[second];
    const double distance = partner.mass - peak.mass;
    if (distance > farthest) break;
    const double charge = kIsotopeDistance / distance;
    if (!(charge > 0 && charge <= highestCharge)) continue;

    for (; next < second && m_peaks[next].mass <= peak.mass + 0.75 * distance; ++next) {
      while (m_queue.size() > head &&
             m_peaks[m_queue.back()].intensity <= m_peaks[next].intensity) {
        m_queue.pop_back();
      }
      m_queue.push_back(next);
    }
    while (head < m_queue.size() && m_peaks[m_queue[head]].mass < peak.mass + 0.25 * distance) {
      ++head;
    }

    double base = kLowestValley * std::max(peak.intensity, partner.intensity);
    if (head < m_queue.size()) base = std::max(base, m_peaks[m_queue[head]].intensity);
    scores[GetChargeMapIndexForCharge(charge)] += peak.intensity * partner.intensity / base;
  }
}

void ChargeScorer::CalculateFFTCharge(ChargeMap& map, const ProfileSource& profile,
                                      std::size_t first, std::size_t count, double spacing) {
  constexpr std::size_t kLargest = std::size_t{1} << Detector::MAX_FFT_ORDER;
  const std::size_t size =
      count >= kLargest ? kLargest
                        : std::max(std::bit_ceil(count), std::size_t{1} << Detector::MIN_FFT_ORDER);
  m_samples.assign(size, 0);
  profile.CopyIntensities(first, std::span(m_samples).first(std::min(size, count)));
  m_transform.Real(m_samples, true);
  for (std::size_t bin = 0; bin < size / 2; ++bin) {
    const double real = m_samples[2 * bin];
    const double imaginary = m_samples[2 * bin + 1];
    m_samples[bin] = std::sqrt(real * real + imaginary * imaginary);
  }

  const std::span<const double> magnitudes(m_samples.data(), size / 2 + 1);
  const double chargePerBin = kIsotopeDistance / (spacing * static_cast<double>(size));
  ChargeMap scores;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    scores[i] = MagnitudeAt(magnitudes, ChargeAt(i), chargePerBin);
  }
  const double scale = ScaleOf(scores);
  for (std::size_t i = 0; i < map.size(); ++i) {
    map[i] *= ChargeAt(i) < kLowestCharge ? 0 : scale * scores[i];
  }
}

}  // namespace Vexmoor::detail

/*
 * Checks the numeric steps that lead from a transient to charge states: the transforms, the
 * conversion between frequency and mass, the centroiding of a profile and the charge detection.
 * The transforms are compared with a slow sum by definition, the other steps with values worked
 * out by hand. The charge tests go from the choice of a winner in a finished map, through the
 * weight of single pairs, to whole clusters in a synthetic spectrum, so the first of them to fail
 * points to the stage at fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "vexmoor/scan/ftms/centroider.h"
#include "vexmoor/scan/ftms/charge_detector.h"
#include "vexmoor/scan/ftms/charge_map.h"
#include "vexmoor/scan/ftms/fft.h"
#include "vexmoor/scan/ftms/frequency.h"

namespace Vexmoor::FTMS {
namespace {

using Complex = std::complex<long double>;

// The count is also the seed, so a size gets the same values on each run and a failure can be
// repeated.
std::vector<double> RandomValues(std::size_t count) {
  std::mt19937 random(count);
  std::vector<double> values(count);
  for (double& value : values) value = std::uniform_real_distribution(-1.0, 1.0)(random);
  return values;
}

/// The terms of the transform by its definition, as real and imaginary parts in turn.
std::vector<double> DirectTransform(const std::vector<Complex>& values, int direction) {
  std::vector<double> terms;
  const std::size_t n = values.size();
  for (std::size_t k = 0; k < n; ++k) {
    Complex sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
      // Taking j * k modulo n keeps the angle within one turn, where long double loses least;
      // whole turns do not change the term.
      const long double turns = static_cast<long double>(j * k % n) / n;
      sum += values[j] * std::polar(1.0L, direction * 2 * std::numbers::pi_v<long double> * turns);
    }
    terms.insert(terms.end(), {static_cast<double>(sum.real()), static_cast<double>(sum.imag())});
  }
  return terms;
}

TEST(FFT, ComplexEqualsTheDirectSum) {
  for (std::size_t n = 1; n <= 256; n *= 2) {
    for (const int direction : {1, -1}) {
      std::vector<double> data = RandomValues(2 * n);
      std::vector<Complex> values;
      for (std::size_t i = 0; i < n; ++i) values.emplace_back(data[2 * i], data[2 * i + 1]);
      const std::vector<double> expected = DirectTransform(values, direction);
      CalculateFFT(data.data(), n, direction);
      // The transform works in place on real and imaginary parts in turn and does not scale its
      // result, in either direction.
      for (std::size_t i = 0; i < 2 * n; ++i) ASSERT_NEAR(data[i], expected[i], 1e-13) << n;
    }
  }
}

TEST(FFT, RealEqualsTheDirectSumAndComesBack) {
  for (std::size_t n = 4; n <= 512; n *= 2) {
    const std::vector<double> input = RandomValues(n);
    std::vector<double> expected = DirectTransform({input.begin(), input.end()}, 1);
    // The first term of real input has no imaginary part, so its slot holds the real part of term
    // n / 2, which is entry n of the direct sum.
    expected[1] = expected[n];
    std::vector<double> data = input;
    CalculateRealFFT(data.data(), n, 1);
    for (std::size_t i = 0; i < n; ++i) ASSERT_NEAR(data[i], expected[i], 1e-13) << n;
    CalculateRealFFT(data.data(), n, 0);
    // The way back leaves the input multiplied by n / 2, hence the factor 2 / n.
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_NEAR(data[i] * 2 / static_cast<double>(n), input[i], 1e-14) << n;
  }
}

TEST(FFT, RefusesOtherSizes) {
  std::vector<double> data(12);
  // The buffer has room for six complex values, so the size is refused only because it is no power
  // of two.
  EXPECT_THROW(CalculateFFT(data.data(), 6, 1), std::invalid_argument);
  EXPECT_THROW(CalculateRealFFT(data.data(), 0, 1), std::invalid_argument);
  EXPECT_THROW(CalculateRealFFT(nullptr, 4, 1), std::invalid_argument);
}

TEST(Frequency, ConvertsToMassAndBack) {
  // The mass is a / f + b / f^2 + c / f^4, here 8 / 2 + 8 / 4 + 16 / 16 = 4 + 2 + 1.
  EXPECT_EQ(ConvertFreqToMass(2, 8, 8, 16), 7);
  // Without any calibration the frequency is 0 rather than the result of a division by zero.
  EXPECT_EQ(ConvertMassToFreq(500, 0, 0, 0), 0);
  for (const auto& [a, b, c] : {std::array{1.07e5, -350.0, 0.0}, {0, 4.7e7, 0}, {0, 4.7e7, -2e8}}) {
    for (const double mass : {50.0, 445.12, 6000.0}) {
      EXPECT_NEAR(ConvertFreqToMass(ConvertMassToFreq(mass, a, b, c), a, b, c), mass, 1e-14 * mass);
    }
  }
}

/// With a point to each unit of mass from 100.
std::vector<Centroid> CentroidsOf(const std::vector<double>& intensities) {
  std::vector<Point> profile;
  for (double mass = 100; const double intensity : intensities)
    profile.push_back({mass++, intensity});
  // The seven entries show whether the centroider touched its output: a profile that is too short
  // leaves them, one without peaks clears them.
  std::vector<Centroid> centroids(7);
  FTCentroider().CentroidizeProfileSpectrum(profile, &centroids);
  return centroids;
}

TEST(FTCentroider, MeasuresTheWidthWhereItCanAndTakesTheParabolasElsewhere) {
  const struct {
    std::vector<double> intensities;
    // Each side of the width is measured where the profile falls to half the highest point, else
    // taken from the parabola through the top three points. In {0, 6, 8, 6, 7} the left side
    // reaches 4 at 100.667, 4 / 3 below the top; the right side rises again first, so the parabola
    // 8 - 2x^2 gives the square root of 2. In the long case the fall to 0 is nine points away on
    // the left and still counts, but ten points away on the right and does not.
    double mass, apex, width;
  } cases[] = {
      {{0, 8, 0}, 101, 8, 1},
      {{0, 2, 6, 8, 6, 2, 0}, 103, 8, 3},
      {{6, 8, 6}, 101, 8, 2 * std::sqrt(2)},
      {{0, 6, 8, 6, 7}, 102, 8, 4.0 / 3 + std::sqrt(2)},
      {{2, 8, 6}, 101.25, 8.25, 2.0 / 3 + std::sqrt(8.25 / 8)},
      {{0, 6, 6, 6, 6, 6, 6, 6, 6, 8, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0},
       109,
       8,
       25.0 / 3 + std::sqrt(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const std::vector<Centroid> centroids = CentroidsOf(c.intensities);
    ASSERT_EQ(centroids.size(), 1U);
    EXPECT_DOUBLE_EQ(centroids[0].mass, c.mass);
    EXPECT_DOUBLE_EQ(centroids[0].intensity, c.apex);
    EXPECT_FLOAT_EQ(centroids[0].resolution, static_cast<float>(c.mass / c.width));
  }
  EXPECT_TRUE(CentroidsOf({9, 0, 5, 5, 0, 9}).empty()) << "flat tops and ends";
  EXPECT_EQ(CentroidsOf({1, 2}).size(), 7U) << "too short to touch the output";
}

TEST(ChargeMap, TheBestScoreMustBeNearAWholeChargeAndStandOut) {
  const struct {
    std::size_t best, rival;
    double rivalScore;
    // The expected charges fit five entries of the map to a charge: 6 / 5 is near enough to 1, but
    // 7 / 5 is not. A rival may have up to half of the best score for charge 2 and about 0.4 for
    // charge 5. Entries 23 and 28 are so near to 25 that they belong to the same maximum and do
    // not count as rivals.
    int charge;
  } cases[] = {{6, 100, 0, 1},     {7, 100, 0, 0},     {1, 100, 0, 0},     {10, 100, 0.5, 2},
               {10, 100, 0.51, 0}, {25, 100, 0.39, 5}, {25, 100, 0.41, 0}, {25, 10, 0.41, 0},
               {25, 23, 0.9, 5},   {25, 28, 0.9, 5},   {254, 100, 0, 51}};
  for (const auto& c : cases) {
    detail::ChargeMap map{};
    map[c.best] = 1;
    map[c.rival] = c.rivalScore;
    EXPECT_EQ(detail::EvaluateChargeMap(map), c.charge) << "case " << &c - cases;
  }
}

/// How the pairs among `centroids` weigh charge `a` against charge `b`. The profile is a single
/// spike, whose transform is flat and so favours no charge.
double PairScoreRatio(const std::vector<Centroid>& centroids, std::size_t a, std::size_t b) {
  std::vector<Point> profile(1024);
  for (double i = 0; Point & point : profile) point.mass = 500 + 0.002 * i++;
  profile.front().intensity = 1;
  const detail::ChargeMap map = detail::ChargeScorer().Score(profile, centroids, 0);
  // Taking the ratio cancels what both charges share. Charge `b` needs a pair of its own among the
  // centroids, or this divides by zero.
  return map[a * FTChargeDetector::CHARGE_MAP_DENSITY] /
         map[b * FTChargeDetector::CHARGE_MAP_DENSITY];
}

TEST(ChargeMap, TheHighestPeakInTheMiddleHalfOfAPairLowersItsWeight) {
  // A pair of charge 2 that scores 2000, and one of charge 1 with two peaks between.
  const struct {
    Centroid first, second;
    // The middle half of the pair from 502 to 503.002 runs from 502.2505 to 502.7515, so peaks at
    // 502.24 and 502.76 do not count. The score is 100 * 100 / base: a peak of 40 gives 250, and
    // peaks of 1 and 2 are below the least base of 5, which gives 2000.
    double base;
  } cases[] = {{{502.35, 1}, {502.65, 2}, 5},
               {{502.35, 40}, {502.65, 20}, 40},
               {{502.35, 20}, {502.65, 40}, 40},
               {{502.24, 90}, {502.65, 20}, 20},
               {{502.35, 20}, {502.76, 90}, 20}};
  for (const auto& c : cases) {
    const std::vector<Centroid> centroids = {{500, 100}, {500.501, 100}, {502, 100},
                                             c.first,    c.second,       {503.002, 100}};
    EXPECT_NEAR(PairScoreRatio(centroids, 1, 2), 100 * 100 / c.base / 2000, 1e-9) << &c - cases;
  }
}

TEST(ChargeMap, AHighChargeIsBoostedByItsEchoes) {
  // Far from each other: pairs of charge 2, 12, 6 and 3, each scoring 20 times its intensity.
  for (const auto& [half, quarter, boost] :
       {std::array{10.0, 30.0, 1.0}, {30, 10, 5}, {30, 30, 25}, {70, 30, 1}}) {
    std::vector<Centroid> centroids;
    for (double mass = 500; const auto& [charge, intensity] :
                            {std::pair{2, 50.0}, {12, 100}, {6, half}, {3, quarter}}) {
      centroids.insert(centroids.end(), {{mass, intensity}, {mass + 1.002 / charge, intensity}});
      mass += 2;
    }
    // Without a boost the ratio is 2, since the pair of charge 12 has intensity 100 and that of
    // charge 2 has 50.
    EXPECT_NEAR(PairScoreRatio(centroids, 12, 2), 2 * boost, 1e-9) << half << " " << quarter;
  }
}

/// Centroids, and a profile of Gaussians on an even grid from `low` to `high` that shows them.
struct Spectrum {
  std::vector<Centroid> centroids = {};

  void AddSeries(double mass, double step, const std::vector<double>& intensities) {
    for (double i = 0; const double intensity : intensities)
      centroids.push_back({mass + step * i++, intensity});
  }

  std::vector<int> Charges(double low, double high, double spacing) {
    // The charges come back in order of mass, not in the order in which series were added.
    std::ranges::stable_sort(centroids, {}, &Centroid::mass);
    std::vector<Point> profile(static_cast<std::size_t>((high - low) / spacing));
    for (double i = 0; Point & point : profile) point.mass = low + spacing * i++;
    for (const Centroid& centroid : centroids) {
      // Beyond eight points from its centre a Gaussian is below e^-16 of its height and is left
      // out. Where peaks overlap, their intensities add up.
      auto point = std::ranges::lower_bound(profile, centroid.mass - 8 * spacing, {}, &Point::mass);
      for (; point != profile.end() && point->mass < centroid.mass + 8 * spacing; ++point) {
        point->intensity += centroid.intensity *
                            std::exp(-std::pow((point->mass - centroid.mass) / (2 * spacing), 2));
      }
    }
    FTChargeDetector().CalculateAndAssignChargeStates(profile, &centroids);
    std::vector<int> charges;
    for (const Centroid& centroid : centroids) charges.push_back(centroid.charge);
    return charges;
  }
};

TEST(ChargeDetector, AClusterNeedsEnoughMembersAndEndsAtAGapOrARise) {
  const struct {
    double step;
    std::vector<double> intensities;  // 0 for a missing isotope
    // A step of 0.501 is charge 2, for which two members are enough; 0.334 is charge 3, which
    // needs three. One missing isotope is bridged, two in a row end the cluster, and so does the
    // rise from 5 to 20.
    std::vector<int> charges;
  } cases[] = {
      {0.501, {100}, {0}},
      {0.501, {100, 60}, {2, 2}},
      {0.334, {100, 60}, {0, 0}},
      {0.334, {100, 60, 30}, {3, 3, 3}},
      {0.501, {100, 60, 30, 10, 0, 5}, {2, 2, 2, 2, 2}},
      {0.501, {100, 60, 30, 10, 0, 0, 5}, {2, 2, 2, 2, 0}},
      {0.501, {100, 60, 30, 10, 5, 20}, {2, 2, 2, 2, 2, 0}},
  };
  for (const auto& c : cases) {
    Spectrum spectrum;
    spectrum.AddSeries(500, c.step, c.intensities);
    std::erase_if(spectrum.centroids, [](const Centroid& peak) { return peak.intensity == 0; });
    EXPECT_EQ(spectrum.Charges(495, 510, 0.004), c.charges) << "case " << &c - cases;
  }
}

TEST(ChargeDetector, StopsAfterFiveHundredEvaluations) {
  // The lone peaks are higher than the series and so are evaluated before it. After 499 of them
  // the series is the five hundredth evaluation and gets its charge; after 500 it comes too late.
  for (const auto& [lonePeaks, charge] : {std::pair{499U, 2}, {500U, 0}}) {
    Spectrum spectrum;
    spectrum.AddSeries(300, 0.501, {100, 60, 30});
    spectrum.AddSeries(400, 5, std::vector<double>(lonePeaks, 1000));
    EXPECT_EQ(spectrum.Charges(295, 305, 0.004).front(), charge);
  }
}

TEST(ChargeDetector, AClusterCanOutgrowFiftyMembers) {
  std::vector<double> envelope;
  for (int i = -24; i <= 24; ++i) envelope.push_back(1000 * std::exp(-i * i / 200.0));
  Spectrum spectrum;
  spectrum.AddSeries(1200, 1.002 / 12, envelope);
  for (double& intensity : envelope) intensity *= 0.9;
  // A second series of 49, shifted by only 0.0003, doubles the members to 98 within one cluster,
  // and each must get charge 12.
  spectrum.AddSeries(1200.0003, 1.002 / 12, envelope);
  EXPECT_EQ(spectrum.Charges(1195, 1210, 0.004), std::vector<int>(98, 12));
}

TEST(ChargeDetector, AssignsNothingWithoutEvidence) {
  Spectrum silent;
  silent.AddSeries(500, 0.005, std::vector<double>(300, 0));
  EXPECT_EQ(silent.Charges(495, 505, 0.004), std::vector<int>(300, 0));
  // The points are at 491 and 511 with the first spacing, and at 496, 501, 506 and so on with the
  // second, around peaks from 500 to 502.004.
  for (const double spacing : {20.0, 5.0}) {  // no point in the window, and one
    Spectrum sparse;
    sparse.AddSeries(500, 1.002, {100, 60, 30});
    EXPECT_EQ(sparse.Charges(491, 531, spacing), std::vector<int>(3, 0));
  }
}

}  // namespace
}  // namespace Vexmoor::FTMS

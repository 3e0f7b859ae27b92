#include "vexmoor/scan/ftms/averager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scan/scans.h"
#include "vexmoor/packets/krft/packets.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/scan/ftms/frequency.h"

namespace Vexmoor::test {
namespace {

using FTMS::FTSpectrumAverager;

class Averager : public testing::Test {
 protected:
  /// Mass is 1024 / frequency, which falls by 1 from each point to the next.
  CRawScan Profile(double frequency, const std::vector<double>& intensities) const {
    Peaks peaks = Grid(frequency, -1, intensities);
    for (Peak& peak : peaks) peak.mass = 1024 / peak.mass;
    return Scan(21, {peaks}, &m_device);
  }

  CRawScan Average(const CRawScan& a, const CRawScan& b, CRawScan target = CRawScan()) const {
    const CRawScan* scans[] = {&a, &b};
    EXPECT_EQ(m_averager.GetAverage(scans, 2, &target), 2);
    return target;
  }

  FakeDevice m_device{{0, 0, 1024, 0}};
  FTSpectrumAverager m_averager;
};

TEST_F(Averager, ChecksItsArguments) {
  const CRawScan scan = Profile(64, {1, 2, 1});
  const CRawScan* scans[] = {&scan, nullptr};
  CRawScan target;
  EXPECT_THROW(m_averager.GetAverage(scans, 0, nullptr), std::invalid_argument);
  EXPECT_EQ(m_averager.GetAverage(nullptr, 0, &target), 0);
  EXPECT_THROW(m_averager.GetAverage(nullptr, 1, &target), std::invalid_argument);
  EXPECT_THROW(m_averager.GetAverage(scans, 2, &target), std::invalid_argument);
  EXPECT_THROW(m_averager.Subtract(&scan, nullptr, &target), std::invalid_argument);
  EXPECT_EQ(target.GetNumSegments(), 0);
  EXPECT_EQ(m_averager.GetAverage(scans, 1, &target), 1);
  EXPECT_TRUE(std::ranges::equal(target.Readings(0), scan.Readings(0)));
}

TEST_F(Averager, ResamplesOntoTheCommonGrid) {
  const CRawScan average = Average(Profile(64, {2, 8, 2, 6}), Profile(62.5, {4, 4, 4}));
  EXPECT_TRUE(Holds(average, {{16, 1}, {1024.0 / 63, 4}, {1024.0 / 62, 3}, {1024.0 / 61, 2}}));
  EXPECT_NEAR(average.Readings(0)[1].extra.Frequency(), 63, 1e-12);
  EXPECT_EQ(average.Device(), &m_device);
  EXPECT_EQ(average.GetMassResolution(), 7);
  EXPECT_EQ(RangeOf(average), std::pair(16.0, 1024.0 / 61));

  const _kv_scan_index& index = *average.GetScanIndex();
  EXPECT_EQ(index.PacketType, 21);
  EXPECT_EQ(index.NumberOfPackets, 4);
  EXPECT_NEAR(index.TIC, 10, 1e-9);
  EXPECT_NEAR(index.BasePeakIntensity, 4.125, 1e-9);
  ASSERT_EQ(average.GetNrOfLabelPeaks(), 1);
  EXPECT_TRUE(average.GetLabelPeaks()->mass == index.BasePeakMass);
}

TEST_F(Averager, KeepsOnlyTheEndsOfLongEmptyRuns) {
  for (const auto& [run, kept] : {std::pair{3, 3}, {8, 8}, {9, 8}, {20, 8}}) {
    std::vector<double> intensities(static_cast<std::size_t>(run), 0);
    intensities.insert(intensities.end(), {5, -3, 5, 5});
    const CRawScan scan = Profile(64, intensities);
    const CRawScan average = Average(scan, scan);
    ASSERT_EQ(average.GetNumReadings(0), kept + 3) << run;
    EXPECT_NEAR(average.GetReadings(0)[kept].intensity, 5, 1e-9);
    EXPECT_NEAR(average.GetReadings(0)[kept - 1].extra.Frequency(), 65 - run, 1e-9);
    EXPECT_NEAR(average.GetReadings(0)[2].extra.Frequency(), 62, 1e-9);
  }
}

TEST_F(Averager, SubtractsForTheMinusOperator) {
  const CRawScan scan = Profile(64, {0, 2, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0});
  const CRawScan nothing = scan - scan;
  EXPECT_EQ(nothing.GetNumReadings(0), 8);
  EXPECT_EQ(nothing.GetNrOfLabelPeaks(), 0);
  EXPECT_EQ(nothing.GetScanIndex()->TIC, 0);
  EXPECT_NEAR((scan - Profile(64, {3, 3, 3, 3, 3})).GetScanIndex()->TIC, 5, 1e-9);
}

TEST_F(Averager, AveragesNoiseAtTheMassesOfTheFirstScanThatHasAny) {
  const CRawScan bare = Profile(64, {1, 2, 1});
  const CRawScan a = WithNoise(bare, {{10, 9, 1}, {20, 9, 1}, {40, 9, 1}});
  const CRawScan b = WithNoise(bare, {{15, 3, 3}, {25, 11, 11}});
  const CRawScan* scans[] = {&bare, &a, &b, &bare};
  CRawScan average;
  m_averager.GetAverage(scans, 4, &average);
  EXPECT_EQ(NoiseOf(average), (std::vector<NoiseInfoPacket>{{10, 2, 1}, {20, 3, 2}, {40, 4, 3}}));
  EXPECT_TRUE(NoiseOf(Average(bare, bare, average)).empty()) << "a reused target";
}

TEST_F(Averager, MayWriteIntoOneOfItsInputs) {
  const CRawScan a = WithNoise(Profile(64, {2, 8, 2, 6}), {{10, 9, 1}});
  CRawScan b = WithNoise(Profile(62.5, {4, 4, 4}), {{10, 5, 1}});
  const CRawScan expected = Average(a, b);
  const CRawScan* scans[] = {&a, &b};
  m_averager.GetAverage(scans, 2, &b);
  EXPECT_TRUE(std::ranges::equal(b.Readings(0), expected.Readings(0)));
  EXPECT_EQ(NoiseOf(b), NoiseOf(expected));
}

TEST_F(Averager, AnUnusableGridIsEmpty) {
  const CRawScan good = Profile(64, {1, 2, 1});
  const FakeDevice uncalibrated({0, 0, 1024});
  const Peaks peaks = {{16, 1}, {17, 2}, {18, 1}};
  ASSERT_GT(Average(good, Profile(60, {1})).GetNumReadings(0), 0);
  for (const CRawScan& scan : {Scan(21, {peaks}, &uncalibrated), Scan(21, {peaks}),
                               Scan(21, {{{16, 1}, {16, 2}, {18, 1}}}, &m_device)}) {
    const CRawScan average = Average(scan, good, good);
    EXPECT_EQ(average.GetNumReadings(0), 0);
    EXPECT_EQ(average.GetScanIndex()->TIC, 0);
  }
}

// A scan whose first two points lie close together in frequency makes the grid fine, and one whose
// points are far apart makes it wide; neither need be so in a valid scan. Up to 2^22 grid points
// are held for any scans, and more only where valid scans, whose points are as far apart as their
// first two, would reach them, margins included; beyond that the call fails. The budget counts no
// scan's step as more than 1,024 of the grid's.
TEST_F(Averager, DamagedScansHoldNoMoreOfTheGridThanTheirPointsCanJustify) {
  const auto at = [](double frequency, double intensity) {
    return Peak{1024 / frequency, intensity};
  };
  const Peaks good = {at(64, 1), at(63, 2), at(62, 1)};
  // Every point not empty, each a scan of 2^19 points that reaches 14 grid points for each.
  std::array<Peaks, 2> halves;
  for (int half = 0; half < 2; ++half) {
    constexpr int kPoints = 1 << 19;
    const double start = 64 - 14e-6 * kPoints * half;
    for (int k = 0; k < kPoints; ++k) {
      halves[half].push_back(at(start - (k == 1 ? 1e-6 : 14e-6 * k), 1 + k % 3));
    }
  }
  // Runs of 0, x, 0 far apart, each reaching 44 grid points and holding 8 more.
  Peaks runs = {at(64, 0), at(64 - 2e-6, 0)};
  for (int run = 1; run <= 150'000; ++run) {
    const double base = 64 - 2e-6 * 100 * run;
    for (const auto& [offset, intensity] : {std::pair{0, 0}, {22, 1}, {44, 0}}) {
      runs.push_back(at(base - 2e-6 * offset, intensity));
    }
  }
  // A tiny step and then a vast one, with the scan turned by one point as its partner: the vast
  // step is no valid scan's, and lends the scans no more of the grid.
  const Peaks steep = {at(64, 1), at(64 - 1e-6, 2), at(24, 1)};
  const Peaks turned = {steep[1], steep[2], steep[0]};
  const struct {
    const char* damage;
    Peaks a;
    Peaks b;
    bool held;
  } cases[] = {{"a fine step", {at(64, 1), at(64 - 4e-6, 2), {17, 3}, {18, 1}}, good, true},
               {"a finer step", {at(64, 1), at(64 - 4e-9, 2), {18, 1}}, good, false},
               {"a far end", {{16.5, 1}, {16.5 + 1e-6, 2}, {1e6, 1}}, good, false},
               {"dense points beyond every budget", halves[0], halves[1], false},
               {"margins beyond the budget", runs, {runs[0], runs[1]}, false},
               {"a tiny step, then a vast one", steep, turned, false}};
  for (const auto& [damage, a, b, held] : cases) {
    SCOPED_TRACE(damage);
    const CRawScan first = Scan(21, {a}, &m_device);
    const CRawScan second = Scan(21, {b}, &m_device);
    if (!held) {
      for (const auto& [foreground, background] : {std::pair{&first, &second}, {&second, &first}}) {
        const CRawScan* const both[] = {foreground, background};
        CRawScan result;
        EXPECT_THROW(m_averager.GetAverage(both, 2, &result), CMemoryException);
        EXPECT_THROW(*foreground - *background, CMemoryException);
      }
      continue;
    }
    for (const CRawScan& result :
         {Average(first, second), Average(second, first), first - second, second - first}) {
      EXPECT_GT(result.GetNumReadings(0), 0);
      EXPECT_LE(result.GetNumReadings(0), 1 << 22);
    }
    EXPECT_GT(Average(first, second).GetNrOfLabelPeaks(), 0);
  }
}

// Peaks far apart on a grid of fine steps, as the FT profile format stores them: the empty
// stretches between them cost nothing, however long.
TEST_F(Averager, PeaksFarApartOnTheGridCostNoMoreThanTheirPoints) {
  constexpr double kStep = 1e-3;
  const auto spread = [](double scale) {
    Peaks peaks;
    for (const double frequency : {5e5, 4e5, 3.2e5}) {
      for (int k = 0; k < 7; ++k) {
        const double at = frequency - kStep * k;
        const double intensity = k == 0 || k == 6 ? 0 : scale * (9 - (k - 3) * (k - 3));
        peaks.push_back({FTMS::ConvertFreqToMass(at, 0, 1e14, 0), intensity});
      }
    }
    return peaks;
  };
  const FakeDevice device({0, 0, 0, 1e14, 0});
  const CRawScan a = Scan(21, {spread(1)}, &device);
  const CRawScan b = Scan(21, {spread(3)}, &device);
  for (const CRawScan& result : {Average(a, b), b - a}) {
    EXPECT_LE(result.GetNumReadings(0), 3 * (7 + 8));
    ASSERT_EQ(result.GetNrOfLabelPeaks(), 3);
    for (int i = 0; const double frequency : {5e5, 4e5, 3.2e5}) {
      const LabelPeak& label = result.GetLabelPeaks()[i++];
      EXPECT_NEAR(label.mass, FTMS::ConvertFreqToMass(frequency - 3 * kStep, 0, 1e14, 0), 1e-6);
      EXPECT_NEAR(label.intensity, 18, 0.5) << "the grid drifts from the points";
    }
  }
}

constexpr double kB = 4.7e7;
constexpr double kResolution = 100'000;

struct Envelope {
  double mass;
  int charge;
  std::vector<double> intensities;

  double MassOf(std::size_t isotope) const {
    return mass + 1.00235 * static_cast<double>(isotope) / charge;
  }
};

/// The frequency grid of a scan: its step, its number of points, its first mass and the
/// resolution of its peaks.
struct Sampling {
  double step = 1.2e-4;
  std::size_t points = 620'000;
  double firstMass = 590;
  double resolution = kResolution;
};

/// Gaussian peaks on a frequency grid, by default of at least seven points to a peak's width.
CRawScan Acquired(const std::vector<Envelope>& envelopes, double phase, double gain,
                  const Sampling& sampling = {}) {
  const double start =
      FTMS::ConvertMassToFreq(sampling.firstMass, 0, kB, 0) - phase * sampling.step;
  PlainArray<_kv_data_peak> points(sampling.points);
  for (double k = 0; _kv_data_peak & point : points) {
    point.extra.Frequency(start - sampling.step * k++);
    point.mass = FTMS::ConvertFreqToMass(point.extra.Frequency(), 0, kB, 0);
  }
  for (const Envelope& envelope : envelopes) {
    for (std::size_t i = 0; i < envelope.intensities.size(); ++i) {
      const double mass = envelope.MassOf(i);
      const double width = mass / sampling.resolution;
      auto* point = std::ranges::lower_bound(points, mass - 2 * width, {}, &_kv_data_peak::mass);
      for (; point != points.end() && point->mass < mass + 2 * width; ++point) {
        point->intensity += gain * envelope.intensities[i] *
                            std::exp2(-4 * std::pow((point->mass - mass) / width, 2));
      }
    }
  }
  CRawScan scan = Scan(21, {{}});
  scan.SetSegmentMassRange(points[0].mass, points[points.size() - 1].mass, 0);
  scan.SetReadings(std::move(points), 0);
  return scan;
}

/// What comes back of `scan` after it was stored as an FT profile.
CRawScan Stored(const CRawScan& scan, const FakeDevice& device) {
  const CFTProfPkt writer(&scan, &device.event);
  CFTProfPkt decoder(writer.Stored(), 0, 0, &device.event, nullptr, 0, 0);
  CRawScan decoded = Scan(21, {{}}, &device);
  decoded.SetReadings(decoder.TakePoints(0), 0);
  return decoded;
}

TEST_F(Averager, StoredEnvelopesGiveBackTheirMassesResolutionAndCharges) {
  const std::vector<Envelope> envelopes = {
      {600.3, 1, {100, 33, 7}},
      {720.4, 2, {100, 78, 34, 11}},
      {880.6, 5, {35, 83, 100, 85, 55, 30, 13}},
      {1050.1, 12, {8, 22, 46, 74, 94, 100, 91, 72, 51, 32, 18, 9}}};
  const FakeDevice device({0, 0, 0, kB, 0});
  const CRawScan average = Average(Stored(Acquired(envelopes, 0, 500), device),
                                   Stored(Acquired(envelopes, 0.3, 1500), device));
  ASSERT_EQ(average.GetNrOfLabelPeaks(), 26);
  const LabelPeak* label = average.GetLabelPeaks();
  for (const Envelope& envelope : envelopes) {
    for (std::size_t i = 0; i < envelope.intensities.size(); ++i, ++label) {
      SCOPED_TRACE(envelope.MassOf(i));
      EXPECT_NEAR(label->mass / envelope.MassOf(i), 1, 0.2e-6);
      EXPECT_NEAR(label->intensity / (1000 * envelope.intensities[i]), 1, 0.02);
      EXPECT_NEAR(label->resolution / kResolution, 1, 0.02);
      EXPECT_EQ(int{label->charge}, envelope.charge);
    }
  }
  EXPECT_LT(average.GetNumReadings(0), 2000);
}

}  // namespace
}  // namespace Vexmoor::test

namespace Vexmoor::test {
namespace {

/// The average or the difference as the averager's steps describe it, on a grid that holds every
/// point.
struct FullGrid {
  std::vector<FTMS::Point> profile;
  std::vector<FTMS::Centroid> centroids;

  FullGrid(std::span<const CRawScan* const> scans, double a, double b, bool difference) {
    double low = INFINITY;
    double high = -INFINITY;
    double step = INFINITY;
    for (const CRawScan* scan : scans) {
      const auto points = scan->Readings(0);
      low = std::min(low, points.front().mass);
      high = std::max(high, points.back().mass);
      step = std::min(step, FTMS::ConvertMassToFreq(points[0].mass, a, b, 0) -
                                FTMS::ConvertMassToFreq(points[1].mass, a, b, 0));
    }
    const double start = FTMS::ConvertMassToFreq(low, a, b, 0);
    profile.reserve(
        static_cast<std::size_t>((start - FTMS::ConvertMassToFreq(high, a, b, 0)) / step) + 2);
    for (double k = 0;; ++k) {
      const double mass = FTMS::ConvertFreqToMass(start - k * step, a, b, 0);
      if (mass > high) break;
      profile.push_back({mass, 0});
    }
    for (std::size_t i = 0; i < scans.size(); ++i) {
      const double sign = difference && i == 1 ? -1 : 1;
      const auto points = scans[i]->Readings(0);
      auto target = profile.begin();
      for (std::size_t p = 1; p < points.size(); ++p) {
        const _kv_data_peak& left = points[p - 1];
        const _kv_data_peak& right = points[p];
        if (left.intensity == 0 && right.intensity == 0) continue;
        while (target != profile.end() && target->mass < left.mass) ++target;
        const double slope = (right.intensity - left.intensity) / (right.mass - left.mass);
        for (; target != profile.end() && target->mass < right.mass; ++target) {
          target->intensity += sign * (left.intensity + slope * (target->mass - left.mass));
        }
      }
    }
    for (FTMS::Point& point : profile) {
      point.intensity = difference ? std::max(point.intensity, 0.0)
                                   : point.intensity / static_cast<double>(scans.size());
    }
    FTMS::FTCentroider().CentroidizeProfileSpectrum(profile, &centroids);
    FTMS::FTChargeDetector().CalculateAndAssignChargeStates(profile, &centroids);

    std::vector<FTMS::Point> kept;
    kept.reserve(profile.size());
    for (std::size_t i = 0; i < profile.size();) {
      std::size_t end = i;
      while (end < profile.size() && profile[end].intensity == 0) ++end;
      for (std::size_t k = i; k < end; ++k) {
        if (end - i <= 8 || k < i + 4 || k >= end - 4) kept.push_back(profile[k]);
      }
      if (end < profile.size() && !(profile[end].intensity < 0)) kept.push_back(profile[end]);
      i = end + 1;
    }
    profile = std::move(kept);
  }

  testing::AssertionResult IsHeldBy(const CRawScan& scan) const {
    const auto points = scan.Readings(0);
    if (points.empty()) return testing::AssertionFailure() << "no points";
    if (!std::ranges::equal(points, profile, [](const _kv_data_peak& point, FTMS::Point expected) {
          return point.mass == expected.mass && point.intensity == expected.intensity;
        })) {
      return testing::AssertionFailure() << points.size() << " points for " << profile.size();
    }
    const std::span labels(scan.GetLabelPeaks(),
                           static_cast<std::size_t>(scan.GetNrOfLabelPeaks()));
    if (!std::ranges::equal(labels, centroids, [](const LabelPeak& label, FTMS::Centroid expected) {
          return label.mass == expected.mass &&
                 label.intensity == static_cast<float>(expected.intensity) &&
                 label.resolution == expected.resolution && label.charge == expected.charge;
        })) {
      return testing::AssertionFailure() << labels.size() << " labels for " << centroids.size();
    }
    return testing::AssertionSuccess() << centroids.size() << " centroids";
  }
};

// Stored profiles have long empty stretches between their peaks, which the averager does not hold.
TEST_F(Averager, HoldingOnlyThePointsNearTheDataChangesNothing) {
  const std::vector<Envelope> envelopes = {
      {600.3, 1, {100, 33, 7}}, {603.3, 1, {80, 30}}, {880.6, 5, {35, 83, 100, 85, 55, 30, 13}}};
  const FakeDevice device({0, 0, 0, kB, 0});
  const CRawScan first = Stored(Acquired(envelopes, 0, 500), device);
  const CRawScan second = Stored(Acquired(envelopes, 0.3, 1500), device);
  // A third of the points of the first, with a step three times as wide.
  CRawScan coarse = Scan(21, {{}}, &device);
  std::vector<_kv_data_peak> every;
  for (std::size_t i = 0; i < first.Readings(0).size(); i += 3)
    every.push_back(first.Readings(0)[i]);
  coarse.SetReadings(PlainArray<_kv_data_peak>(std::span<const _kv_data_peak>(every)), 0);

  // Resolutions of 7,500 and 480,000: a step 64 times as fine on a grid of 5.9 million points, of
  // which the scans reach some 300,000.
  const CRawScan wide = Stored(
      Acquired(envelopes, 0, 500, {.step = 8e-4, .points = 93'000, .resolution = 7'500}), device);
  const CRawScan fine = Stored(
      Acquired(envelopes, 0, 800,
               {.step = 8e-4 / 64, .points = 5'772, .firstMass = 600.2, .resolution = 7'500 * 64}),
      device);

  for (const auto& [a, b] : {std::pair{&first, &second},
                             {&second, &first},
                             {&coarse, &second},
                             {&second, &coarse},
                             {&wide, &fine},
                             {&fine, &wide}}) {
    const CRawScan* const both[] = {a, b};
    const CRawScan average = Average(*a, *b);
    EXPECT_TRUE(FullGrid(both, 0, kB, false).IsHeldBy(average));
    CRawScan difference;
    m_averager.Subtract(a, b, &difference);
    EXPECT_TRUE(FullGrid(both, 0, kB, true).IsHeldBy(difference));
  }
}

}  // namespace
}  // namespace Vexmoor::test

namespace Vexmoor::test {
namespace {

/// An FT profile of `points` points at `step` Hz, every one of them above 0, from `first` Hz down;
/// mass is `kDenseB` / frequency^2.
constexpr double kDenseB = 1.8e15;

CRawScan DenseProfile(double first, double step, std::size_t points, const FakeDevice& device) {
  PlainArray<_kv_data_peak> readings(points);
  for (double k = 0; _kv_data_peak & point : readings) {
    point.extra.Frequency(first - step * k);
    point.mass = FTMS::ConvertFreqToMass(point.extra.Frequency(), 0, kDenseB, 0);
    point.intensity = 60 + 40 * std::sin(0.01 * k++);
  }
  CRawScan scan = Scan(21, {{}}, &device);
  scan.SetSegmentMassRange(readings[0].mass, readings[points - 1].mass, 0);
  scan.SetReadings(std::move(readings), 0);
  return scan;
}

// A coarse scan and one of 0.25 Hz steps inside its span: the finer step spreads each coarse
// point over as many grid points as the ratio of the steps, so every point of the grid is reached.
TEST_F(Averager, DenseScansOfVeryDifferentStepsGiveTheWholeGrid) {
  const FakeDevice device({0, 0, 0, kDenseB, 0});
  constexpr double kFine = 0.25;
  const struct {
    std::size_t points;
    double ratio;
  } cases[] = {{70'000, 64}, {45'000, 100}, {5'000, 1024}};
  for (const auto& [points, ratio] : cases) {
    SCOPED_TRACE(testing::Message() << points << " points, steps " << ratio << " times apart");
    const CRawScan coarse = DenseProfile(3e6, kFine * ratio, points, device);
    const CRawScan fine = DenseProfile(2.5e6, kFine, points, device);
    const CRawScan* const both[] = {&coarse, &fine};
    const CRawScan average = Average(coarse, fine);
    EXPECT_GT(average.GetNumReadings(0), static_cast<int>(points * ratio * 0.99));
    EXPECT_TRUE(FullGrid(both, 0, kDenseB, false).IsHeldBy(average));
    EXPECT_TRUE(FullGrid(both, 0, kDenseB, true).IsHeldBy(coarse - fine));
  }
}

/// As `DenseProfile`, in `runs` runs of `run` points with `gap` steps between them. Where `closed`,
/// each run has a point of 0 one step beyond either end, as profiles read from files have.
CRawScan GappedProfile(double first, double step, std::size_t runs, std::size_t run,
                       std::size_t gap, bool closed, const FakeDevice& device) {
  std::vector<_kv_data_peak> readings;
  const auto add = [&](std::size_t k, double intensity) {
    _kv_data_peak& point = readings.emplace_back();
    point.extra.Frequency(first - step * static_cast<double>(k));
    point.mass = FTMS::ConvertFreqToMass(point.extra.Frequency(), 0, kDenseB, 0);
    point.intensity = intensity;
  };
  for (std::size_t r = 0; r < runs; ++r) {
    const std::size_t start = 1 + r * (run + gap);
    if (closed) add(start - 1, 0);
    for (std::size_t k = start; k < start + run; ++k) add(k, 60 + 40 * std::sin(0.01 * k));
    if (closed) add(start + run, 0);
  }
  CRawScan scan = Scan(21, {{}}, &device);
  scan.SetSegmentMassRange(readings.front().mass, readings.back().mass, 0);
  scan.SetReadings(PlainArray<_kv_data_peak>(std::span<const _kv_data_peak>(readings)), 0);
  return scan;
}

// The points held are budgeted as if a scan's points were as far apart as its first two. A pair of
// points above 0 across a wide gap reaches every grid point between them, so such a hand-made
// profile may be refused; closing each run with a point of 0 at either end keeps the whole result.
TEST_F(Averager, RunsAcrossWideGapsAreHeldWhenTheyEndInZeros) {
  const FakeDevice device({0, 0, 0, kDenseB, 0});
  constexpr double kFine = 0.25;
  const CRawScan fine = DenseProfile(2.5e6, kFine, 1'000, device);
  // 10,000 points 64 fine steps apart, in runs of 10 with gaps of 100 steps: a grid of 7 million.
  const CRawScan open = GappedProfile(3e6, 64 * kFine, 1'000, 10, 100, false, device);
  CRawScan result = fine;
  const CRawScan* const openPair[] = {&open, &fine};
  EXPECT_THROW(m_averager.GetAverage(openPair, 2, &result), CMemoryException);
  EXPECT_THROW(m_averager.Subtract(&open, &fine, &result), CMemoryException);
  EXPECT_EQ(result.GetNumReadings(0), 1'000);

  const CRawScan closed = GappedProfile(3e6, 64 * kFine, 1'000, 10, 100, true, device);
  const CRawScan* const closedPair[] = {&closed, &fine};
  EXPECT_TRUE(FullGrid(closedPair, 0, kDenseB, false).IsHeldBy(Average(closed, fine)));
  EXPECT_TRUE(FullGrid(closedPair, 0, kDenseB, true).IsHeldBy(closed - fine));
}

// Beyond 2^26 grid points the call fails, and changes nothing; it never gives an empty result in
// place of one.
TEST_F(Averager, AGridBeyondTheLargestFailsAndIsNotEmptied) {
  const FakeDevice device({0, 0, 0, kDenseB, 0});
  const CRawScan coarse = DenseProfile(5e6, 4, 1 << 20, device);
  const CRawScan fine = DenseProfile(4e6, 4.0 / 65, 1'000, device);
  const CRawScan* const both[] = {&coarse, &fine};
  CRawScan result = fine;
  EXPECT_THROW(m_averager.GetAverage(both, 2, &result), CMemoryException);
  EXPECT_THROW(m_averager.Subtract(&coarse, &fine, &result), CMemoryException);
  EXPECT_EQ(result.GetNumReadings(0), 1'000);
  result = coarse;
  EXPECT_THROW(result -= fine, CMemoryException);
  EXPECT_EQ(result.GetNumReadings(0), 1 << 20);
}

}  // namespace
}  // namespace Vexmoor::test

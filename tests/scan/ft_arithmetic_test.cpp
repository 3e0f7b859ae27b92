/*
 * Adds and subtracts small scans and checks the points, labels, noise packets and index totals
 * that come out. Centroids are built with a label for each point, since without labels they do not
 * combine, and profiles with a point to each unit of frequency, the scale on which their points
 * are paired. How near two centroids must be to merge depends on label resolution, the device's
 * calibrators and the user's tolerance.
 */
#include <bit>

#include "scan/scans.h"

namespace Vexmoor::test {
namespace {

CRawScan Centroids(const Peaks& peaks, float resolution, const ScanDevice* device = nullptr) {
  return Labelled(Scan(20, {peaks}, device), resolution);
}

/// On the grid of mass = 1e5 / frequency, a point to each unit of frequency from `first` down.
CRawScan Profile(double first, const std::vector<double>& intensities) {
  // Falling frequencies give rising masses: 1000, 999 and 998 become about 100, 100.1 and 100.2.
  Peaks peaks = Grid(first, -1, intensities);
  for (Peak& peak : peaks) peak.mass = 1e5 / peak.mass;
  CRawScan scan = Scan(21, {peaks});
  for (_kv_data_peak& point : scan.Readings(0)) point.extra.Frequency(1e5 / point.mass);
  return scan;
}

TEST(FTArithmetic, CentroidsMergeWithinTheHalfWidthAtTheirMass) {
  const FakeDevice squareRoot({std::bit_cast<double>(std::uint64_t{0x8000'0000})});
  const FakeDevice plain({-1.0});
  const struct {
    const ScanDevice* device;
    float myResolution, theirResolution;
    MassTolerance tolerance;
    // The sharper side sets the width. A resolution of 50'000 at mass 500 is a half width of
    // 0.005, which grows with the square of the mass, 16 times, to 0.08; with `squareRoot` it
    // grows by the power 1.5, 8 times, to 0.04. A tolerance of the user goes before the labels: 5
    // ppm of 2000 is 0.01.
    double reach;  // at mass 2000, with the base peak at 500
  } cases[] = {
      {nullptr, 1000, 50'000, {}, 0.08},
      {&plain, 50'000, 0, {}, 0.08},
      {&plain, 0, 0, {}, 8},
      {&squareRoot, 1000, 50'000, {}, 0.04},
      {&squareRoot, 0, 0, {}, 0.00894},
      {nullptr, 10, 10, {5, ToleranceUnit::Ppm}, 0.01},
      {nullptr, 10, 10, {5, ToleranceUnit::Mmu}, 0.005},
  };
  for (const auto& c : cases) {
    for (const auto& [share, points] : {std::pair{0.98, 2}, {1.02, 3}}) {
      CRawScan a = Centroids({{500, 9}, {2000, 1}}, c.myResolution, c.device);
      a.SetMassResolution(c.tolerance.value);
      a.SetToleranceUnit(c.tolerance.unit);
      a += Centroids({{500, 9}, {2000 + share * c.reach, 1}}, c.theirResolution, c.device);
      EXPECT_EQ(a.GetNumReadings(0), points) << "case " << &c - cases;
    }
  }
}

TEST(FTArithmetic, AnUnreadableEventOnTheOtherSideLeavesTheScanAsItIs) {
  FakeDevice device({-1.0});
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable" : "readable");
    device.unreadable = unreadable;
    CRawScan centroids = Centroids({{500, 9}}, 50'000, &device);
    centroids += Centroids({{600, 2}}, 50'000, &device);
    EXPECT_EQ(centroids.GetNumReadings(0), unreadable ? 1 : 2);
    CRawScan profile = Scan(21, {Grid(500, 0.01, {0, 4, 0})}, &device);
    profile += Scan(21, {Grid(600, 0.01, {0, 3, 0})}, &device);
    // It is enough to know whether the profile changed, as the readable case does by gaining
    // points near 600.
    EXPECT_EQ(static_cast<bool>(Holds(profile, {{500, 0}, {500.01, 4}, {500.02, 0}})), unreadable);
  }
}

TEST(FTArithmetic, ABasePeakWithoutResolutionDoesNotSwallowTheSpectrum) {
  CRawScan b = Scan(20, {{{100, 1}, {500, 9}}});
  const LabelPeak labels[] = {{.mass = 100, .intensity = 1, .resolution = 1e5F},
                              {.mass = 500, .intensity = 9}};
  b.SetLabelPeaks(labels, 2);
  // If the missing resolution at 500 meant an endless width, 100 and 500.1 would both vanish into
  // that peak.
  EXPECT_TRUE(Holds(Centroids({{500.1, 1}}, 1e5F) + b, {{100, 1}, {500, 9}, {500.1, 1}}));
}

TEST(FTArithmetic, PointsGoWhereTheirLabelsGo) {
  CRawScan a = Centroids({{500, 1}, {600, 1}, {700, 1}}, 50'000);
  // The labels still say 500 and 600, so the points stay apart although 0.001 is within the half
  // width of 0.005.
  a.Readings(0)[1].mass = 500.001;
  a.Readings(0)[2].flags = kPeakFragmented;
  a += Centroids({{700, 3, kPeakMerged}}, 50'000);
  EXPECT_TRUE(Holds(a, {{500, 1}, {500.001, 1}, {700, 4, kPeakFragmented | kPeakMerged}}));
  ASSERT_EQ(a.GetNrOfLabelPeaks(), 3);
  EXPECT_EQ(a.GetLabelPeaks()[2], (LabelPeak{.mass = 700, .intensity = 4}));
}

TEST(FTArithmetic, ADifferenceHasNoNegativePeaks) {
  CRawScan a = Centroids({{300, 5}, {400, 5}}, 50'000);
  a.SetNegativeAllowed(1);
  const CRawScan difference = a - Centroids({{200, 9}, {300, 8}, {400, 2}}, 50'000);
  // 300 gives 5 - 8 and 200 gives 0 - 9, so both are dropped even with negative values allowed.
  // The totals were 10 and 19, and the index shows 0.
  EXPECT_TRUE(Holds(difference, {{400, 3}}));
  EXPECT_EQ(difference.GetNrOfLabelPeaks(), 1);
  EXPECT_EQ(difference.GetScanIndex()->TIC, 0);
  EXPECT_EQ(difference.GetScanIndex()->BasePeakMass, 400);
}

TEST(FTArithmetic, CentroidsWithoutALabelEachAreLeftAlone) {
  const CRawScan bare = Scan(20, {{{300, 5}}});
  // The intensity stays 5, neither doubled here nor brought to 0 by the difference below.
  EXPECT_TRUE(Holds(bare + bare, {{300, 5}}));
  EXPECT_TRUE(Holds(Centroids({{300, 5}}, 1000) - bare, {{300, 5}}));
  EXPECT_TRUE(Holds(Scan(20, {}) + Centroids({{300, 5}}, 1000), {{300, 5}}));
}

TEST(FTArithmetic, NoiseAddsInQuadratureOnTheFinerGrid) {
  const CRawScan a = WithNoise(Centroids({{300, 5}}, 1000), {{100, 2, 5}, {300, 6, 5}});
  const CRawScan b =
      WithNoise(Centroids({{300, 1}}, 1000), {{50, 0, 12}, {200, 3, 12}, {400, 8, 0}});
  // At 200 the noise of `a` is halfway between 2 and 6, and 4 with 3 gives 5. Past its last packet
  // `a` keeps 6, which with 8 gives 10. A difference has half of these values.
  EXPECT_EQ(NoiseOf(a + b),
            (std::vector<NoiseInfoPacket>{{50, 2, 13}, {200, 5, 13}, {400, 10, 5}}));
  EXPECT_EQ(NoiseOf(a - b)[1], (NoiseInfoPacket{200, 2.5, 6.5}));
}

TEST(FTArithmetic, ProfilesMergeWithinHalfAPointAndKeepTheirZeros) {
  const CRawScan sum =
      Labelled(Profile(1000, {0, 4, 0}), 1e4F) + Labelled(Profile(999.75, {0, 4, 0, 1}), 1e4F);
  // Two points 0.25 apart in frequency become one at the mean of their masses.
  const auto between = [](double frequency) {
    return 0.5e5 / frequency + 0.5e5 / (frequency - 0.25);
  };
  EXPECT_TRUE(
      Holds(sum, {{between(1000), 0}, {between(999), 8}, {between(998), 0}, {1e5 / 996.75, 1}}));
  EXPECT_EQ(sum.GetScanIndex()->NumberOfPackets, 4);
  EXPECT_EQ(sum.GetScanIndex()->BasePeakIntensity, 8);
  // The two labels of intensity 4 are about 0.025 apart in mass, beyond their half width of 0.005,
  // so both remain beside the one of intensity 1.
  EXPECT_EQ(sum.GetNrOfLabelPeaks(), 3) << "the labels are sharper than the grid";

  EXPECT_EQ((Profile(1000, {1, 1, 1}) + Profile(999.25, {1})).GetNumReadings(0), 3);
}

TEST(FTArithmetic, CentroidedProfilesCombineAsCentroids) {
  const FakeDevice device({0, 0, 1e5, 0});
  // The low 16 bits are 21, the profile type used above. Unlike type 20, this scan combines
  // without labels.
  const CRawScan scan = Scan(0x10015, {{{300, 5}, {400, 8}}}, &device);
  EXPECT_TRUE(Holds(scan - scan / 2, {{300, 2.5}, {400, 4}}));
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Checks sums, differences, scaling and background subtraction of `CRawScan` against results
 * worked out by hand, and against the totals that random input has to conserve. The operands'
 * packet types and mass grids decide the path: a shared grid is combined point by point, a shifted
 * one of equal step is redistributed, and centroids are merged within a tolerance. Tests set the
 * tolerance or `SetNegativeAllowed` on the left operand before they combine.
 */
#include <cmath>
#include <memory>
#include <random>

#include "scan/scans.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor::test {
namespace {

constexpr int kProfile = 0;
constexpr int kCentroid = 1;

// Merging centroids at their weighted mean mass keeps both totals, whichever points were merged.
struct Moments {
  double intensity = 0;
  double weightedMass = 0;
};

Moments MomentsOf(const CRawScan& scan) {
  Moments sums;
  for (int s = 0; s < scan.GetNumSegments(); ++s) {
    for (const _kv_data_peak& point : scan.Readings(s)) {
      sums.intensity += point.intensity;
      sums.weightedMass += point.intensity * point.mass;
    }
  }
  return sums;
}

/// Dense enough that points merge both within a scan and between two.
CRawScan RandomCentroids(int packetType, std::mt19937& random) {
  std::vector<Peaks> segments(packetType == 20 ? 1 : 3);
  double mass = 100;
  for (Peaks& peaks : segments) {
    for (auto n = random() % 60 + 1; n > 0; --n) {
      mass += std::uniform_real_distribution(0.001, 1.5)(random);
      peaks.push_back({mass, static_cast<double>(random() % 10'000 + 1)});
    }
  }
  CRawScan scan = Scan(packetType, segments);
  return packetType == 20 ? Labelled(scan, 200) : scan;
}

TEST(ScanArithmetic, SumsConserveAndAScanCancelsItself) {
  std::mt19937 random(6);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const int type = round % 2 == 0 ? kCentroid : 20;
    CRawScan a = RandomCentroids(type, random);
    const CRawScan b = RandomCentroids(type, random);
    if (round % 3 == 1) a.SetToleranceUnit(ToleranceUnit::Mmu), a.SetMassResolution(300.0);
    if (round % 3 == 2) a.SetToleranceUnit(ToleranceUnit::Ppm), a.SetMassResolution(2000.0);

    const CRawScan sum = a + b;
    const double weighted = MomentsOf(a).weightedMass + MomentsOf(b).weightedMass;
    // Intensities are whole numbers small enough for a double to add exactly, so equality is asked
    // for here; the masses get a relative tolerance.
    EXPECT_EQ(MomentsOf(sum).intensity, MomentsOf(a).intensity + MomentsOf(b).intensity);
    EXPECT_NEAR(MomentsOf(sum).weightedMass, weighted, 1e-12 * weighted);
    EXPECT_EQ(sum.GetScanIndex()->TIC, MomentsOf(sum).intensity);
    EXPECT_TRUE(std::ranges::is_sorted(sum.Readings(0), {}, &_kv_data_peak::mass));
    EXPECT_EQ(sum.GetNrOfLabelPeaks(), type == 20 ? sum.GetNumReadings(0) : 0);

    const double once = MomentsOf(a).intensity;
    // Both operands are one object, so the operators must not read points they have already
    // changed. After the doubling, the subtraction has to cancel down to no points.
    const CRawScan& itself = a;
    a += itself;
    EXPECT_EQ(MomentsOf(a).intensity, 2 * once);
    a -= itself;
    EXPECT_EQ(a.GetScanIndex()->NumberOfPackets, 0);
    EXPECT_EQ(a.GetScanIndex()->TIC, 0);
    EXPECT_EQ(MomentsOf(a).intensity, 0);
  }
}

// A damaged file can decode to any numbers, in any order.
TEST(ScanArithmetic, NonsenseNeitherHangsNorMakesPointsUp) {
  const double nonsense[] = {0, -1, 1e-320, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, std::nan("")};
  const int types[] = {0, 1, 20, 21, 21, 22, 24};
  const FakeDevice device({0, 0, 1024, 0});
  std::mt19937 random(7);
  const auto spoiled = [&](double value) { return random() % 8 ? value : nonsense[random() % 8]; };
  const auto make = [&](int type) {
    Peaks peaks(12);
    for (double mass = 100; Peak & peak : peaks) {
      peak = {spoiled(mass += 0.25), spoiled(static_cast<double>(random() % 100))};
    }
    return Labelled(Scan(type, {peaks}, &device), static_cast<float>(spoiled(1000)));
  };
  for (int round = 0; round < 2000; ++round) {
    const int type = types[round % 7];
    const CRawScan a = make(type);
    const CRawScan b = make(type);
    EXPECT_LE((a + b).GetNumReadings(0), 24);
    try {
      const int points = (a - b).GetNumReadings(0);
      // Each operand has 12 points, so merging gives at most 24. A type 21 difference is resampled
      // onto a grid and may need more.
      EXPECT_TRUE(type == 21 || points <= 24);
    } catch (const CMemoryException&) {
      EXPECT_EQ(type, 21) << "only resampling can ask for too many points";
    }
  }
}

TEST(ScanArithmetic, CentroidsMergeWithinTheTolerance) {
  CRawScan a =
      Scan(kCentroid, {{{100, 10, 2 | 32}, {123.456789, 5e9 + 0.5, 2}, {130, 0}}, {{500, 1}}});
  CRawScan b = Scan(kCentroid, {{{90, 1, 4}, {100.0004, 30, 1 | 4}}});
  a.GetScanIndex()->LowMass = 100;
  b.GetScanIndex()->LowMass = 90;
  a += b;
  // The merged mass is (100 * 10 + 100.0004 * 30) / 40 = 100.0003. The point of intensity 0 at 130
  // is dropped, yet the range still reaches it.
  EXPECT_TRUE(Holds(a, {{90, 1, 4}, {100.0003, 40, 1 | 32}, {123.456789, 5e9 + 0.5, 2}}));
  EXPECT_TRUE(Holds(a, {{500, 1}}, 1));
  EXPECT_EQ(RangeOf(a), std::pair(90.0, 130.0));
  EXPECT_EQ(a.GetScanIndex()->NumberOfPackets, 3);
  EXPECT_EQ(a.GetScanIndex()->LowMass, 90);
  // Base peak values are rounded to single precision: 5e9 + 0.5 becomes 5e9.
  EXPECT_EQ(a.GetScanIndex()->BasePeakIntensity, 5e9);
  EXPECT_EQ(a.GetScanIndex()->BasePeakMass, 123.456787109375);
}

TEST(ScanArithmetic, WeightsThatCancelKeepTheMass) {
  CRawScan a = Scan(kCentroid, {{{100, 0}, {200, 5}}});
  a.SetNegativeAllowed(1);
  // The weights sum to 0 + 0 and 5 + (-5), which leaves nothing to divide a weighted mean by, so
  // the left masses stand while the intensity becomes 5 - (-5) = 10.
  EXPECT_TRUE(Holds(a - Scan(kCentroid, {{{100.1, 0}, {200.1, -5}}}), {{100, 0}, {200, 10}}));
}

TEST(ScanArithmetic, ADifferenceKeepsSpentCentroidsOnlyWhenAsked) {
  CRawScan a = Scan(kCentroid, {{}, {{200, 50}, {300, 10}, {400, 30}}});
  const CRawScan b = Scan(kCentroid, {{}, {{150, 9}, {200.2, 50}, {300, 15}, {400.4, 10}}});
  const CRawScan difference = a - b;
  EXPECT_TRUE(Holds(difference, {{400.1, 20}}, 1)) << "the empty segment 0 does not stop it";
  // The total is the difference of the operands' totals, 90 - 84, not the 20 left in the points.
  EXPECT_EQ(difference.GetScanIndex()->TIC, 6);
  a.SetNegativeAllowed(1);
  // A centroid found in the subtrahend alone is kept at 0, not -9, whereas the matched pair at 300
  // gives 10 - 15 = -5.
  EXPECT_TRUE(Holds(a - b, {{150, 0}, {200.1, 0}, {300, -5}, {400.1, 20}}, 1));
}

TEST(ScanArithmetic, ChoosesTheMethodByTypeAndGrid) {
  const Peaks grid = Grid(100, 1, std::vector<double>(21, 1));
  const Peaks shifted = Grid(100.5, 1, std::vector<double>(21, 1));
  const Peaks coarse = Grid(100, 2, std::vector<double>(11, 1));
  const Peaks wide = Grid(100, 1, std::vector<double>(25, 1));
  const struct {
    int typeA, typeB;
    std::vector<Peaks> b;
    bool can, same, compatible;
  } cases[] = {
      {0, 14, {grid}, true, true, false},        {0, 0, {shifted}, true, false, true},
      {0, 0, {coarse}, false, false, false},     {0, 0, {wide}, false, false, false},
      {0, 0, {grid, grid}, false, false, false}, {0, 1, {wide}, true, false, false},
      {0, 22, {grid}, true, false, false},       {24, 24, {coarse}, true, false, true},
      {24, 24, {wide}, false, false, false},     {21, 21, {wide}, true, false, false},
      {0x10003, 3, {grid}, true, false, false},  {0x2000F, 0, {grid}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const CRawScan a = Scan(c.typeA, {grid});
    const CRawScan b = Scan(c.typeB, c.b);
    bool same = !c.same;
    bool compatible = !c.compatible;
    // Starts non-null so that the call has to overwrite it. What comes back is null or an array
    // the caller must release, which `owned` does.
    bool* flags = &same;
    EXPECT_EQ(a.CanMergeScan(b, &same, &compatible, &flags), c.can);
    const std::unique_ptr<bool[]> owned(flags);
    EXPECT_EQ(same, c.same);
    EXPECT_EQ(compatible, c.compatible);
    EXPECT_EQ(flags && flags[0], c.compatible);
    // Operands that cannot be merged leave the left one as the result.
    EXPECT_TRUE(c.can || (Holds(a + b, grid) && Holds(a - b, grid)));
  }
}

TEST(ScanArithmetic, TheSameGridCombinesPointByPoint) {
  CRawScan a = Scan(kProfile, {{{10, 1}, {11, 5}, {12, 7, 2}}});
  const CRawScan b = Scan(kProfile, {{{10, 2, 1 | 4}, {11, 3}, {12, 0}}});
  a.SetNegativeAllowed(1);
  EXPECT_TRUE(Holds(a + b, {{10, 3, 1}, {11, 8}, {12, 7, 2}}));
  EXPECT_EQ(*(a + b).GetScanIndex(), *a.GetScanIndex());
  // The grid path stops at 0 even with negatives allowed: 1 - 2 at mass 10.
  EXPECT_TRUE(Holds(a - b, {{10, 0, 1}, {11, 2}, {12, 7, 2}}));
  EXPECT_EQ((a - b).GetScanIndex()->TIC, 9);
}

TEST(ScanArithmetic, ASimilarGridIsRedistributedPastAnUnusableSegment) {
  const Peaks unusable = {{1, 1}, {1, 1}, {3, 1}};
  const CRawScan a =
      Scan(kProfile, {unusable, Grid(10, 1, {9, 9, 9, 9}), Grid(20, 1, {9, 9, 9, 9})});
  const CRawScan b = Scan(kProfile, {Grid(1, 1, {5, 5, 5}), Grid(10.25, 1, {4, 8, 0, 4}),
                                     Grid(19.75, 1, {4, 8, 0, 4})});
  const CRawScan sum = a + b;
  EXPECT_TRUE(Holds(sum, unusable));
  // A point of `b` is split by its distance to its two neighbours in `a`. The 4 at 10.25 gives 3
  // to mass 10 and 1 to 11, and the 8 at 11.25 gives 6 to 11, which ends at 9 + 7 = 16. A share
  // past the last point is lost.
  EXPECT_TRUE(Holds(sum, Grid(10, 1, {12, 16, 11, 12}), 1));
  EXPECT_TRUE(Holds(sum, Grid(20, 1, {14, 15, 10, 12}), 2));
  const CRawScan difference = a - b;
  EXPECT_TRUE(Holds(difference, Grid(10, 1, {6, 2, 7, 6}), 1));
  EXPECT_EQ(difference.GetScanIndex()->TIC, 3 + 21 + 21);
}

TEST(ScanArithmetic, AProfileIsCentroidedOnceToMeetCentroids) {
  const Peaks hump = Grid(100, 0.125, {0, 5, 10, 5, 0, 0, 0});
  CRawScan sum = Scan(22, {hump});
  // The first addition makes the sum a centroid of 20 + 20; later rounds must add to it without
  // centroiding it again, to reach 4 * 20 = 80.
  for (int i = 0; i < 3; ++i) sum += Scan(22, {hump});
  EXPECT_TRUE(Holds(sum, {{100.25, 80}}));

  const CRawScan difference = Scan(kProfile, {hump}) - Scan(kCentroid, {{{100.25, 5}}});
  EXPECT_TRUE(Holds(difference, {{100.25, 15}}));
  EXPECT_EQ(difference.GetScanIndex()->PacketType, kCentroid);

  CRawScan asItIs = Scan(kProfile, {hump});
  asItIs.SetUseUserTolerance(1);
  asItIs.SetMassResolution(0.01);
  asItIs += Scan(kCentroid, {{{100.25, 5}}});
  EXPECT_TRUE(Holds(asItIs, {{100.125, 5}, {100.25, 15}, {100.375, 5}}));
}

TEST(ScanArithmetic, FlaggedFloatCentroidsAreNeverCombinedOnAGrid) {
  // Equal counts and equal ends make these two look like one grid, but adding by position would
  // put the 1 at 15 onto 11.
  const CRawScan a = Scan(24, {{{10, 4}, {11, 4}, {20, 4}}});
  const CRawScan b = Scan(24, {{{10, 1}, {15, 1}, {20, 1}}});
  EXPECT_TRUE(Holds(a + b, {{10, 5}, {11, 4}, {15, 1}, {20, 5}}));
  EXPECT_TRUE(Holds(a - b, {{10, 3}, {11, 4}, {20, 3}}));
  EXPECT_TRUE(Holds(a - Scan(kCentroid, {{{10, 1}}}), {{10, 4}, {11, 4}, {20, 4}}));
}

TEST(ScanArithmetic, LabelsMergeWithinTheOtherScansHalfWidth) {
  const CRawScan a =
      WithNoise(Labelled(Scan(18, {{{400, 30}, {500, 10}}}), 1e5F, 2), {{400, 1, 1}});
  const CRawScan b = Labelled(Scan(18, {{{400.001, 10}, {500.01, 20}}}), 1e5F, 3);
  const CRawScan sum = a + b;
  // At resolution 100,000 the half width near 400 is 0.002, so labels 0.001 apart merge; near 500
  // it is 0.0025, and 0.01 keeps them apart.
  ASSERT_EQ(sum.GetNrOfLabelPeaks(), 3);
  EXPECT_EQ(sum.GetNrOfNoiseInfoPackets(), 0);
  const LabelPeak merged = sum.GetLabelPeaks()[0];
  EXPECT_NEAR(merged.mass, 400.00025, 1e-9);
  EXPECT_EQ(merged, (LabelPeak{.mass = merged.mass, .intensity = 40}));
  EXPECT_EQ(sum.GetLabelPeaks()[2], (LabelPeak{.mass = 500.01, .intensity = 20, .charge = 3}));

  const CRawScan difference = a - b;
  ASSERT_EQ(difference.GetNrOfLabelPeaks(), 2);
  EXPECT_EQ(difference.GetLabelPeaks()[0], (LabelPeak{.mass = merged.mass, .intensity = 20}));
}

TEST(ScanScaling, ScalesEverythingOnce) {
  const CRawScan scan =
      WithNoise(Labelled(Scan(kCentroid, {{{10, 3e9 + 0.25}}, {}, {{30, 4}}}), 0), {{10, 3, 5}});
  ASSERT_TRUE(scan.GetLabelPeaks()->noise == 3);
  // All three double the scan; `%` scales to a given base peak, and (6e9 + 0.5) / (3e9 + 0.25) =
  // 2.
  for (const CRawScan& twice : {scan * 2, scan / 0.5, scan % (6e9 + 0.5)}) {
    EXPECT_TRUE(Holds(twice, {{30, 8}}, 2));
    EXPECT_EQ(twice.GetScanIndex()->BasePeakIntensity, 6e9);
    EXPECT_EQ(twice.GetScanIndex()->TIC, 6e9 + 8.5);
    EXPECT_EQ(*twice.GetLabelPeaks(),
              (LabelPeak{.mass = 10, .intensity = 6e9F, .baseline = 10, .noise = 6}));
  }
}

TEST(ScanScaling, WithoutABasePeakTheHighestPointServesButAtLeastOne) {
  for (const auto& [highest, expected] : {std::pair{0.5, 50.0}, {8, 100}}) {
    CRawScan scan = Scan(kCentroid, {{{10, highest}}});
    scan.SetScanIndex(nullptr);
    // The divisor is at least 1: 0.5 / 1 * 100 = 50, but 8 / 8 * 100 = 100.
    EXPECT_TRUE(Holds(scan % 100, {{10, expected}}));
  }
}

TEST(ScanBackground, IsSharedBetweenTheSurroundingPoints) {
  CRawScan scan = Scan(kProfile, {Grid(100, 1, {10, 10, 10, 10})});
  scan.SubtractWholeFile(Scan(kProfile, {{{50, 9}, {99.25, 2}, {101, 50}, {200, 9}}}), 1, 2);
  // The arguments act as a mass shift and a factor. The 2 at 99.25 becomes 4 at 100.25 and takes 3
  // from mass 100 and 1 from 101; the 100 moved to 102 takes that point to 0 and no further.
  EXPECT_TRUE(Holds(scan, Grid(100, 1, {7, 9, 0, 10})));
  scan.SetNegativeAllowed(1);
  scan.SubtractWholeFile(scan, 0.5, 1);
  // Here the scan is its own background, so its old values have to be used: mass 101 loses half of
  // 7 and half of 9, and 9 - 8 = 1.
  EXPECT_TRUE(Holds(scan, Grid(100, 1, {3.5, 1, -4.5, 10})));

  CRawScan single = Scan(kProfile, {{{100, 10}}});
  single.SubtractWholeFile(Scan(kProfile, {{{99, 1}, {100, 2}, {101, 4}}}), 0, 1);
  EXPECT_TRUE(Holds(single, {{100, 8}}));
}

TEST(ScanBackground, OneChannelIsTakenFromAll) {
  CRawScan scan = Scan(12, {Grid(1, 1, {10, 3, 20})});
  CRawScan other = Scan(12, {{{1, 1}, {2, 2, 1}}});
  scan.SubtractSingleChannel(other, 0, 0);
  // Channels count from 1, with 0 also taken as the first, and a factor of 0 subtracts unscaled:
  // 10 - 1 - 2 * 2 = 5. The scaled 4 is written back into `other`.
  scan.SubtractSingleChannel(other, 2, 2);
  EXPECT_TRUE(Holds(scan, {{1, 5, 1}, {2, 0, 1}, {3, 15, 1}}));
  EXPECT_TRUE(Holds(other, {{1, 1}, {2, 4, 1}}));
  EXPECT_THROW(scan.SubtractSingleChannel(other, 3, 1), std::invalid_argument);

  // The channel's 5 has to be read before the first point becomes 0, or the last would stay at 15
  // instead of 10.
  scan.SubtractSingleChannel(scan, 1, 0);
  other.CopyChannelData(scan.GetReadings(0) + 1);
  EXPECT_TRUE(Holds(other, {{1, 0}, {2, 10, 1}}));
}

}  // namespace
}  // namespace Vexmoor::test

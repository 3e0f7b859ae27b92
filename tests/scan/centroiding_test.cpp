/*
 * Turns small hand-made profile scans into centroids through ToCentroid and compares mass, summed
 * intensity and flags with values worked out by hand. The cases fix where one run of points ends
 * and the next begins, how segments combine, and which packet type the scan carries afterwards.
 */
#include <cmath>

#include "scan/scans.h"

namespace Vexmoor::test {
namespace {

CRawScan Centroided(CRawScan scan) {
  scan.ToCentroid();
  return scan;
}

// The cap closes a run after nine points: indexes 0 to 8, 0.125 apart, average 100.5 and sum to
// 90. A segment's last two points join no centroid, so the plateau's final run keeps only index
// 27, at 103.375. In the valley case the lowest point, 3, still counts towards the first run:
// 2+8+8+4+3 = 25.
TEST(Centroiding, EveryRunLiesAtItsWeightedMean) {
  const struct {
    const char* what;
    Peaks profile, centroids;
  } cases[] = {
      {"a hump", Grid(100, 0.1, {0, 0, 5, 10, 5, 0, 0, 0, 0, 0}), {{100.3, 20}}},
      {"a tail", Grid(100, 0.1, {0, 0, 5, 10, 5, 3, 0, 0, 0, 0, 0, 0}), {{100.2 + 2.9 / 23, 23}}},
      {"a plateau is cut at the cap",
       Grid(100, 0.125, std::vector<double>(30, 10)),
       {{100.5, 90}, {101.625, 90}, {102.75, 90}, {103.375, 10}}},
      {"a valley splits, one point late",
       Grid(100, 0.2, {2, 8, 8, 4, 3, 9, 8, 0, 0, 0, 0}),
       {{100 + 0.2 * 48 / 25, 25, 2}, {101 + 0.2 * 8 / 17, 17}}},
      {"all below the threshold", Grid(100, 0.1, {0.9, 0.9, 0.9, 0.9, 0.9}), {}},
      {"one point", {{100, 0.5}}, {{100, 0.5}}},
      {"two points", Grid(100, 0.1, {5, 5}), {}},
      {"the last two points", {{100, 5, 1 | 32}, {100.1, 5}, {100.2, 5}}, {{100, 5, 1}}},
      {"no spacing", {{100, 5}, {100, 5}, {101, 5}, {102, 0}, {103, 0}}, {{100, 10}, {101, 5}}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Holds(Centroided(Scan(0, {c.profile})), c.centroids)) << c.what;
  }
}

TEST(Centroiding, ASymmetricPeakNarrowerThanTheToleranceStaysAtItsCentre) {
  for (const double sigma : {0.02, 0.03, 0.05}) {
    std::vector<double> intensities;
    for (int i = -20; i <= 20; ++i) {
      intensities.push_back(1000 * std::exp(-0.5 * std::pow(0.05 * i / sigma, 2)));
    }
    const CRawScan scan = Centroided(Scan(0, {Grid(100, 0.05, intensities)}));
    ASSERT_EQ(scan.GetNumReadings(0), 1) << sigma;
    EXPECT_NEAR(scan.GetReadings(0)->mass, 101, 1e-9) << sigma;
  }
}

// The zero points drop out, leaving 300, 200 and 200.2. The last two merge at (200*6 + 200.2*2)/8
// = 200.05 with flag 4, while the range still spans the whole profile, up to 300.2.
TEST(Centroiding, SegmentsAreOrderedAndMerged) {
  const CRawScan scan = Centroided(Scan(
      0, {Grid(300, 0.1, {5, 0, 0}), Grid(100, 50, {0, 0, 6, 0, 0}), Grid(200.2, 0.1, {2, 0, 0})}));
  EXPECT_EQ(scan.GetNumSegments(), 1);
  EXPECT_TRUE(Holds(scan, {{200.05, 8, 4}, {300, 5}}));
  EXPECT_EQ(RangeOf(scan), std::pair(100.0, 300.2));
}

TEST(Centroiding, MarksEveryProfileTypeSoThatItHappensOnce) {
  const std::pair<int, int> types[] = {
      {0, 1},   {7, 1},       {14, 1},       {16, 1},       {8, 12},
      {10, 12}, {3, 0x10003}, {21, 0x10015}, {22, 0x10016}, {0x20002, 0x10002}};
  const Peaks hump = Grid(100, 0.1, {5, 10, 5, 0, 0, 0});
  for (const auto& [before, after] : types) {
    // Converting twice shows that a marked type is left as it is by the second pass.
    const CRawScan scan = Centroided(Centroided(Scan(before, {hump})));
    EXPECT_EQ(scan.GetScanIndex()->PacketType, after);
    EXPECT_TRUE(Holds(scan, {{100.1, 20}})) << before;
  }
  EXPECT_TRUE(Holds(Centroided(Scan(0x10000, {hump})), hump));
}

}  // namespace
}  // namespace Vexmoor::test

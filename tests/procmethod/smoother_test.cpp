/*
 * Checks smoothing filters on plain points, chromatograms and scans. A filter is a row of taps
 * divided by their sum, and the first and last points are repeated where it reaches past the ends.
 * A filter whose taps cannot be used leaves the data as it is.
 */
#include "vexmoor/procmethod/smoother.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "vexmoor/scan/raw_chro.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::test {
namespace {

using ::testing::DoubleNear;
using ::testing::Pointwise;

/// A spike of 1 at the middle of five points, which is marked and is a reference peak.
_kv_data_peak* NewSpike() {
  auto* points = new _kv_data_peak[5];
  points[2] = {.intensity = 1, .mass = 102, .flags = kPeakMarked | kPeakReference};
  return points;
}

TEST(Smoother, SpreadsIntensityAsItsTapsSay) {
  const auto gauss = [](int points, double level) {
    CSmoother smoother(SmootherType::Box, 3);
    smoother.GaussSmoother(points, level);
    return smoother;
  };
  const auto taps = [](double first, double second) {
    CSmoother smoother(SmootherType::Box, 3);
    // The smoother takes over the array, so it has to come from new[].
    smoother.SetFIR(new double[2]{first, second}, 2);
    return smoother;
  };
  // Gaussian taps fall to the given level at the outermost point. Halfway there the exponent is a
  // quarter, so five taps are 0.05, inner, 1, inner, 0.05.
  const double inner = std::pow(0.05, 0.25);
  const double sum = 1 + 2 * inner + 2 * 0.05;
  // With taps 1 and 3 the first applies to the previous point and the second to the current one:
  // (1 * 4 + 3 * 8) / 4 is 7. In floating point 0.1 + 0.2 - 0.3 is not quite zero, yet it must
  // count as an empty filter.
  const struct {
    CSmoother smoother;
    std::vector<double> from;
    std::vector<double> to;
  } cases[] = {
      {CSmoother(SmootherType::Box, 3), {1, 2, 3, 4, 5}, {4 / 3.0, 2, 3, 4, 14 / 3.0}},
      {CSmoother(SmootherType::Gaussian, 4), {0, 0, sum, 0, 0}, {0.05, inner, 1, inner, 0.05}},
      {taps(1, 3), {4, 8, 0}, {4, 7, 2}},
      {gauss(3, 1), {0, 3, 0}, {1, 1, 1}},
      // Empty filters.
      {taps(1, -1), {0, 3, 0}, {0, 3, 0}},
      {taps(0.1 + 0.2, -0.3), {0, 3, 0}, {0, 3, 0}},
      {gauss(1, 0.05), {0, 3, 0}, {0, 3, 0}},
      {gauss(3, 0), {0, 3, 0}, {0, 3, 0}},
      {gauss(3, 1.5), {0, 3, 0}, {0, 3, 0}},
  };
  for (const auto& c : cases) {
    std::vector<_kv_data_peak> points;
    for (const double intensity : c.from) points.push_back({.intensity = intensity});
    const std::unique_ptr<_kv_data_peak[]> smoothed(
        c.smoother.SmoothData(points.data(), static_cast<int>(points.size())));
    std::vector<double> intensities;
    for (const auto& point : std::span(smoothed.get(), points.size()))
      intensities.push_back(point.intensity);
    EXPECT_THAT(intensities, Pointwise(DoubleNear(1e-14), c.to)) << &c - cases;
  }
}

TEST(Smoother, SmoothsAChromatogramAndSpreadsOnlyTheMark) {
  CRawChro chro(ChroTraceTypes::TIC, nullptr, 0, 1);
  chro.SetDataPeakPtr(NewSpike(), 5, 4, 17);

  CSmoother(SmootherType::Box, 3).SmoothChro(chro);

  EXPECT_EQ(chro.GetNumReadings(), 4);
  EXPECT_EQ(chro.GetFirstScanIndex(), 17);
  EXPECT_EQ(chro[0].flags, 0);
  EXPECT_EQ(chro[1].flags, kPeakMarked);
  // The peak keeps its mass and both flags. Its neighbours gain only the mark, since a second
  // reference peak would be wrong.
  EXPECT_EQ(chro[2], (_kv_data_peak{1 / 3.0, 102, {}, kPeakMarked | kPeakReference}));
}

TEST(Smoother, SmoothsEverySegmentOfAProfileButNoCentroids) {
  const CSmoother smoother(SmootherType::Box, 3);
  CRawScan scan(3, nullptr);
  scan.SetReadings(NewSpike(), 5, 2);

  scan.SetScanIndex(_kv_scan_index{.PacketType = 1});
  EXPECT_EQ(smoother.SmoothScan(scan), 0);
  scan.SetScanIndex(_kv_scan_index{.PacketType = 0});
  EXPECT_EQ(CSmoother().SmoothScan(scan), 0);
  EXPECT_EQ(smoother.SmoothScan(scan), 1);

  // One pass spreads a third to the neighbour. Had one of the refused calls smoothed as well, this
  // would be 2/9.
  EXPECT_EQ(scan.Readings(2)[1].intensity, 1 / 3.0);
}

}  // namespace
}  // namespace Vexmoor::test

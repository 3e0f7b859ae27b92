/*
 * Checks how a raw scan keeps its data: what it takes over, copies or only points to, how segments
 * grow and how points are looked up. It also covers what the scan asks of its device, the mass
 * tolerance and the event that filters are tested against, and what it falls back on when the
 * device or the index record is absent.
 */
#include "scan/scans.h"
#include "vexmoor/platform/settings.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor::test {
namespace {

TEST(RawScan, TakesOverArraysAndRecordsWithoutACopy) {
  CRawScan scan;
  EXPECT_EQ(scan.GetScanIndex(), nullptr);
  auto* index = new _kv_scan_index{.ScanNumber = 7};
  auto* points = new _kv_data_peak[2]{{.intensity = 1, .mass = 10}, {.intensity = 2, .mass = 20}};
  scan.SetScanIndex(index);
  scan.SetNumberOfSegments(1);
  scan.SetReadings(points, 2, 0);
  EXPECT_EQ(scan.GetScanIndex(), index);
  EXPECT_EQ(scan.GetReadings(0), points);

  // Setting the pointers that the scan already owns must not free them first. The record keeps its
  // scan number, and the same array now counts one point instead of two.
  scan.SetScanIndex(index);
  scan.SetReadings(points, 1, 0);
  EXPECT_EQ(scan.GetScanIndex()->ScanNumber, 7);
  EXPECT_TRUE(Holds(scan, {{10, 1}}));
}

TEST(RawScan, SegmentsFollowTheirCount) {
  CRawScan scan = Scan(1, {{{10, 1}}});
  EXPECT_EQ(scan.GetReadings(1), nullptr);
  EXPECT_EQ(scan.GetNumReadings(-1), 0);
  EXPECT_EQ(RangeOf(scan, 1), std::pair(0.0, 0.0));
  // Reading outside the segments gives null, 0 or an empty range, whereas writing outside them
  // throws.
  EXPECT_THROW(scan.SetReadings(new _kv_data_peak[1], 1, 1), std::invalid_argument);
  EXPECT_THROW(scan.SetSegmentMassRange(1, 2, -1), std::invalid_argument);
  EXPECT_THROW(scan.SetNumberOfSegments(-1), std::invalid_argument);

  // Growing the count keeps segment 0 and its points, and the new segments can be filled in any
  // order.
  scan.SetNumberOfSegments(40);
  scan.SetReadings(new _kv_data_peak[1]{{.intensity = 2, .mass = 20}}, 1, 39);
  EXPECT_TRUE(Holds(scan, {{10, 1}}));
  EXPECT_TRUE(Holds(scan, {{20, 2}}, 39));
  EXPECT_EQ(*CRawScan(3, nullptr).GetScanIndex(), _kv_scan_index{.PacketType = 1});
}

TEST(RawScan, ACopyOwnsItsDataAndSharesWhatIsOnlyCarried) {
  const FakeDevice device;
  int carried = 0;
  auto scan = std::make_unique<CRawScan>(Labelled(Scan(20, {{{10, 1}}}, &device), 500));
  scan->SetRawIndexArray(&carried);
  scan->SetNegativeAllowed(1);
  // The target starts with two segments, so the assignment has to replace its old contents and not
  // just add to them.
  CRawScan copy = Scan(1, {{}, {}});
  copy = *scan;
  // With the source gone, the checks below would read freed memory if points, index or labels were
  // shared. The device and the raw index array are plain pointers, and the copy has the same ones.
  scan.reset();

  EXPECT_EQ(copy.GetNumSegments(), 1);
  EXPECT_TRUE(Holds(copy, {{10, 1}}));
  EXPECT_EQ(copy.GetScanIndex()->PacketType, 20);
  EXPECT_TRUE(copy.GetLabelPeaks()->resolution == 500);
  EXPECT_EQ(copy.Device(), &device);
  EXPECT_EQ(copy.GetRawIndexArray(), &carried);
  EXPECT_EQ(copy.GetNegativeAllowed(), 1);
}

TEST(RawScan, FindsTheFirstPointAtOrAboveAMass) {
  const CRawScan scan = Scan(1, {{{100, 1}, {200, 1}, {200, 2}, {300, 1}}, {}});
  // Of the two points at 200 the first is found, and 150 leads to the next point above it. A mass
  // above the last point, or an empty segment, gives null.
  for (const auto& [mass, position] : {std::pair{50, 0}, {100, 0}, {150, 1}, {200, 1}, {300, 3}}) {
    EXPECT_EQ(scan.FindPeakPosition(mass, 0), scan.GetReadings(0) + position) << mass;
  }
  EXPECT_EQ(scan.FindPeakPosition(301, 0), nullptr);
  EXPECT_EQ(scan.FindPeakPosition(100, 1), nullptr);
}

TEST(RawScan, ToleranceComesFromTheUserOrElseTheDevice) {
  const FakeDevice device;
  CRawScan scan(&device);
  EXPECT_EQ(scan.Tolerance().At(500), 0.5);
  // Without a user's value the device decides: 7 ppm of 500 is 0.0035. Without a device as well,
  // the tolerance is 0.5 again.
  scan.SetMassResolution(nullptr);
  EXPECT_DOUBLE_EQ(scan.Tolerance().At(500), 0.0035);
  scan.VirtualMS(nullptr);
  EXPECT_EQ(scan.Tolerance().At(500), 0.5);

  CTressalKey settings = GetMassSpecDefaultsKey();
  settings.WriteInt(u"Use Mass Tolerance", 1);
  settings.WriteInt(u"Mass Tolerance", 5);
  settings.WriteString(u"Mass Tolerance Unit", u"mmu");
  // The defaults are read when a device is attached, so they must be written before this call. Now
  // 5 mmu, which is 0.005, goes before the 7 ppm of the device.
  scan.VirtualMS(&device);
  EXPECT_EQ(scan.GetUseUserTolerance(), 1);
  EXPECT_DOUBLE_EQ(scan.Tolerance().At(500), 0.005);
}

TEST(RawScan, IsFilteredByTheEventOfItsDevice) {
  FakeDevice device;
  device.event.Polarity(SFPolarity::Negative);
  CScanEvent positiveEvent;
  positiveEvent.Polarity(SFPolarity::Positive);
  CFilter positive;
  positive.Polarity(SFPolarity::Positive);

  const CRawScan scan(1, &device);
  EXPECT_EQ(scan.TestScan(&positive), 0);
  // An event passed in goes before that of the device.
  EXPECT_EQ(scan.TestScan(&positive, nullptr, nullptr, &positiveEvent), 1);
  EXPECT_EQ(scan.TestScan(nullptr), 1);
  EXPECT_EQ(CRawScan(&device).TestScan(&positive), 1) << "no index record";
  EXPECT_EQ(CRawScan(1, nullptr).TestScan(&positive), 1) << "no device";
  // An empty scan can be tested with an index record and a device passed in, and then fails like
  // the real one.
  EXPECT_EQ(CRawScan().TestScan(&positive, scan.GetScanIndex(), &device), 0);
  EXPECT_EQ(scan.GetFilter().Polarity(), SFPolarity::Negative);
}

}  // namespace
}  // namespace Vexmoor::test

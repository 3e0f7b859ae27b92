/*
 * Checks that peak detection settings and integrator events start from fixed defaults and load
 * from older revisions. Expected records are built byte by byte, so a field that moves or changes
 * width shows up as a difference. A shorter old block is loaded, saved in the full 352-byte layout
 * and compared with the defaults overlaid by what that revision held.
 */
#include "vexmoor/procmethod/detection/peak_detection.h"

#include <gtest/gtest.h>

#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "vexmoor/procmethod/detection/pelkor_event_definitions.h"

namespace Vexmoor::test {
namespace {

constexpr std::size_t kTrace1Type = 168;
constexpr std::size_t kDetectorType = 180;

/// The block of a new record whose tolerance is 500 mmu, at one decimal.
Bytes DefaultBlock() {
  Bytes b = Bytes().I32(0).I32(1).F64(0).F64(0.3).F64(10).F64(10).I32(0).I32(15).PadTo(56).F64(5);
  b.I32(5).I32(5).I32(3).PadTo(80).F64(2).PadTo(96).F64(5).F64(1).F64(1.1).F64(2).F64(0.005).F64(0);
  // The three doubles fill bytes 144 to 167, so the next integer lands at 168, the offset
  // kTrace1Type names.
  b.F64(45).F64(0.5).F64(0).I32(1).I32(1).PadTo(192).F64(10).PadTo(216).F64(999).I32(1).I32(0);
  b.I32(3).I32(10).I32(40).I32(10).I32(5).I32(5).PadTo(264).F64(5).F64(1).I32(1).I32(0).F64(500);
  return b.PadTo(320).F64(100).PadTo(344).F64(100);
}

CPeakDetection Read(WORD revision, const Bytes& block) {
  return Loaded<CPeakDetection>(StoredPeakDetection(revision, block), revision);
}

TEST(PeakDetection, StartsWithItsDefaultsAndOneMassRange) {
  CPeakDetection detection;
  detection.MassPrecision(1);
  detection.MassTolerance(500);
  detection.MassToleranceUnits(ToleranceUnit::Mmu);
  detection.DetectorType(VirtualDeviceType::Status);

  EXPECT_EQ(Saved(detection).First(352), DefaultBlock());
  EXPECT_EQ(detection.NumberMassRanges(), 1);
}

TEST(PeakDetection, FillsWhatOlderRevisionsLack) {
  const Bytes block = FilledBlock(352).Put(kDetectorType, 3);
  // Each pair is a revision and the number of leading bytes it stores. Neighbours such as 34 and
  // 35 lie on either side of a growth step, here from 224 to 280.
  const std::pair<WORD, std::size_t> sizes[] = {
      {11, 160}, {12, 176}, {24, 176}, {26, 224}, {34, 224}, {35, 280}, {39, 280},
      {40, 280}, {42, 280}, {43, 304}, {50, 304}, {51, 336}, {52, 336}, {53, 352}};
  for (const auto& [revision, size] : sizes) {
    // A mass-range trace, relative peaks and Origo, unless the revision stores these.
    Bytes expected = DefaultBlock().Put(kTrace1Type, 0).Put(200, 1).Put(224, 0);
    // The stored prefix goes over the defaults last. At 11 its 160 bytes leave all three overrides
    // in place, at 12 its 176 bytes replace the one at 168, and from 35 on they are all replaced.
    EXPECT_EQ(Saved(Read(revision, block)).First(352), expected.Overwrite(0, block.First(size)))
        << revision;
  }
}

TEST(PeakDetection, TranslatesOldTracesAndDropsSpectralTestsWithoutSpectra) {
  // Trace code 3 means Analog1 at revision 20 but NeutralFragment at 26. The 176-byte block of
  // revision 20 ends before the detector's offset 180, so the detector has to follow from the
  // trace.
  const struct {
    WORD revision;
    int storedTrace;
    ChroTraceTypes trace;
    VirtualDeviceType detector;
    int massRequired;
  } cases[] = {
      {20, 3, ChroTraceTypes::Analog1, VirtualDeviceType::MSAnalog, 1},
      {20, 6, ChroTraceTypes::Analog4, VirtualDeviceType::MSAnalog, 1},
      {20, 7, ChroTraceTypes::TIC, VirtualDeviceType::MS, 2},
      {26, 3, ChroTraceTypes::NeutralFragment, VirtualDeviceType::ADCard, 1},
  };
  for (const auto& c : cases) {
    const auto detection =
        Read(c.revision, FilledBlock(352).Put(44, 0).Put(kTrace1Type, c.storedTrace));
    EXPECT_EQ(detection.Trace1Type(), c.trace);
    EXPECT_EQ(detection.DetectorType(), c.detector);
    EXPECT_EQ(detection.MassRequired(), c.massRequired);
    EXPECT_EQ(detection.SmoothingPoints(), 1);
  }
}

TEST(IntegratorEvents, ANewListHoldsInitialEventsThatCannotBeDeleted) {
  Bytes expected = Bytes().I32(7);
  for (const auto& [code, value] :
       {std::pair{21, 10000}, {22, 10000}, {23, 10000}, {25, 1}, {27, 1}, {26, 0}, {28, 1}}) {
    expected.I32(code).I32(0).F64(0).F64(value).F64(0);
  }
  CPelkorEventList events;
  events.Add({PelkorCode::kShouldersOn, 0, 2.5, 13, 0});

  // Indexes 0 to 6 are the initial events and the added one sits at 7, so -1 and 8 are out of
  // range. A refused delete returns 0.
  for (const int refused : {-1, 0, 6, 8}) EXPECT_EQ(events.Delete(refused), 0);
  EXPECT_EQ(events.Delete(7), 1);
  EXPECT_EQ(Saved(events), expected);
  // A stored count of zero stays zero: loading does not put the initial events back.
  EXPECT_EQ(Loaded<CPelkorEventList>(Bytes().I32(0)).NumEvents(), 0);
}

TEST(IntegratorEvents, AnEventEditedThroughAConstListIsThatListsOwn) {
  CPelkorEventList events;
  events.NumEvents(9);

  std::as_const(events)[7].Time(1.5);

  EXPECT_EQ(std::as_const(events)[8].Time(), 0);
  EXPECT_EQ(events[7].Time(), 1.5);
}

TEST(IntegratorEvents, DefinitionsAreFoundByItemCodeAndLabel) {
  const CPelkorEventDefinitions table;
  ASSERT_EQ(table.NumEventDefintions(), 21);
  for (int item = 0; item < 21; ++item) {
    const int code = table.EventOPCodeForItem(item);
    // The lower-cased label must still lead back to the same code, so the lookup has to ignore
    // case.
    EXPECT_EQ(table.EventOPCode(table.EventLabelForItem(item).MakeLower(), item >= 14 ? 5 : 0),
              code);
    EXPECT_EQ(table.EventMaxVal(code), table.EventMaxForItem(item));
    EXPECT_EQ(table.EventUsesValue(item), code == 15 || code == 17);
  }
  EXPECT_EQ(table.EventLabel(25), u"P-P Threshold");
  EXPECT_EQ(table.EventOPCode(u"Integrator On", 0), -1);
  EXPECT_EQ(table.EventLabel(4), u"");
  EXPECT_EQ(table.EventMaxVal(4), 1e10);
  EXPECT_EQ(table.EventLabelForItem(21), u"Undefined Item");
  EXPECT_EQ(table.EventUsesValue(-1), 0);
}

}  // namespace
}  // namespace Vexmoor::test

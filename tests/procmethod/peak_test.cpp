/*
 * Pins the byte layout of peaks, library hits and calibration tables, and the conversions applied
 * to older revisions. Setters are checked through the saved bytes and getters through hand-built
 * records, so an offset that is wrong in both directions cannot cancel out. Copies are edited and
 * compared with their source to show that they share no data.
 */
#include "vexmoor/procmethod/peak/peak.h"

#include <gtest/gtest.h>

#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "vexmoor/procmethod/calibration/ion_ratio_table.h"
#include "vexmoor/procmethod/calibration/replicate_table.h"
#include "vexmoor/procmethod/recovery.h"

namespace Vexmoor::test {
namespace {

TEST(Peak, StoresEachValueAtItsUnalignedOffset) {
  CPeak peak;
  peak.Apex({.time = 3.5, .signal = 10});
  peak.Area(1e6);
  peak.ChargeState(-2);
  peak.CalcAmount(12.5);
  peak.CalibrationQuanFlags(0x8001);
  peak.FOR(901);
  peak.ISTDHeight(77);
  peak.PeakDirection(-1);
  peak.NoiseLoIntensityRange(4);
  peak.KeyName(u"key");

  // Fields are packed without alignment: the charge state takes bytes 106 and 107, directly before
  // the flag word at 108, and the doubles at 206 and 238 are not on multiples of eight.
  Bytes expected = Bytes().PadTo(24).F64(3.5).F64(10).PadTo(72).F64(1e6).PadTo(106).I16(-2);
  expected.PadTo(144).F64(12.5).PadTo(196).U16(0x8001).PadTo(206).F64(901).PadTo(238).F64(77);
  expected.I16(-1).PadTo(280).F64(4).String(u"key").I32(0);
  EXPECT_EQ(Saved(peak), expected);
}

TEST(Peak, KeepsEachFlagInItsOwnBits) {
  using Setter = void (CPeak::*)(UINT);
  const std::pair<Setter, int> flags[] = {
      {&CPeak::LeftEdge, 3},       {&CPeak::RightEdge, 3},
      {&CPeak::Method, 3},         {&CPeak::IsValid, 1},
      {&CPeak::IsSaturated, 1},    {&CPeak::IsResponseOK, 1},
      {&CPeak::IsCalcAmount, 1},   {&CPeak::IsResponseLow, 1},
      {&CPeak::IsResponseHigh, 1}, {&CPeak::IsValleyDetect, 1},
      {&CPeak::IsRTRefOk, 1},      {&CPeak::IsQCFailed, 1},
      {&CPeak::IsAcceptanceOK, 1}, {&CPeak::IsSurrogateRecoveryOK, 1}};
  CPeak peak;
  int bits = 0;
  for (const auto& [set, width] : flags) {
    (peak.*set)(~0U);
    bits += width;
    // Setting each field to all ones must extend one unbroken run from bit 0. After the three
    // 3-bit fields the word is 0x1FF, and after the eleven single flags it is 0xFFFFF.
    EXPECT_EQ(Saved(peak).Get<DWORD>(108), (1U << bits) - 1);
  }
  // Excess high bits are cut off: 9 is binary 1001, so three bits keep 001 and the neighbouring
  // fields stay as they were.
  peak.Method(9);
  peak.ISTDValid(6);
  peak.MoreFlags(0xC00);
  EXPECT_EQ(peak.Method(), 1U);
  EXPECT_EQ(Saved(peak).Get<DWORD>(108), 0x801F'FE7FU);
}

TEST(Peak, ZeroesWhatOlderRevisionsLack) {
  const std::pair<WORD, std::size_t> sizes[] = {{24, 192}, {26, 246}, {39, 246}, {40, 248},
                                                {50, 248}, {51, 272}, {52, 272}, {53, 288}};
  for (const auto& [revision, size] : sizes) {
    const auto peak = Loaded<CPeak>(StoredPeak(revision, u"key"), revision);
    // The 298 bytes are the 288-byte block plus the key, a 4-byte length and three 2-byte
    // characters. At revision 24 only 192 bytes are stored, so the other 96 must come out as zero.
    EXPECT_EQ(Saved(peak).First(298), FilledBlock(size).PadTo(288).String(u"key")) << revision;
    EXPECT_EQ(peak.GetHitCount(), revision < 25 ? 0 : 1);
  }
}

TEST(Peak, ConvertsTheAreasAndFlagsOfTheFirstRevisions) {
  // Offset 72 holds the area, 108 the flags and 128 the response; the value at 136 decides whether
  // the response is converted too.
  Bytes stored = StoredPeak(7, u"").Put(72, 2.0).Put(108, ~0U).Put(128, 3.0).Put(136, 1.0);

  const auto external = Loaded<CPeak>(stored, 7);
  // Revision 7 values are multiplied by 60: 2 becomes 120 and 3 becomes 180. Revision 8 areas are
  // taken as they are.
  EXPECT_EQ(external.Area(), 120);
  EXPECT_EQ(external.Response(), 180);
  // Bits 18 and 19, the acceptance and surrogate recovery flags, are cleared on loading.
  EXPECT_EQ(Saved(external).Get<DWORD>(108), 0xFFF3'FFFFU);
  EXPECT_EQ(Loaded<CPeak>(stored, 8).Area(), 2);
  EXPECT_EQ(Loaded<CPeak>(stored.Put(136, 0.5), 7).Response(), 3);
}

TEST(Peak, AdoptsABlockAndEncodesSpecialNoiseValues) {
  CPeak peak;
  auto* info = new _peak_info{.apex = {.signal = 10}};
  // The peak takes over this block instead of copying it, so later writes through info are seen by
  // SignalToNoise() and the block must not be deleted here.
  peak.pPeakInfo(info);
  // With a signal of 10, a noise of 2 gives the plain quotient 5. Noise 1 and 0 give the codes -1
  // and -2, and a negative noise is returned unchanged.
  for (const auto& [noise, ratio] : {std::pair{1.0, -1.0}, {0, -2}, {-3.5, -3.5}, {2, 5}}) {
    info->noise = noise;
    EXPECT_EQ(peak.SignalToNoise(), ratio);
  }
}

TEST(Hit, ReadsAndWritesItsStoredForm) {
  const auto hit = Loaded<CHitData>(StoredHit(66));

  EXPECT_EQ(hit.LibraryIdentificationNumber(), 4711);
  EXPECT_TRUE(hit.ThresholdHit());
  EXPECT_EQ(hit.Comment(), u"best");
  EXPECT_EQ(hit.SpectrumData().CASNumber(), 58082);
  EXPECT_EQ(hit.SpectrumData().ChemicalFormula(), u"C8H10N4O2");
  EXPECT_EQ(hit.SpectrumData()[1], CIntDataPoint(194, 999));
  EXPECT_EQ(Saved(hit), StoredHit(66));

  CHitData other = hit;
  EXPECT_EQ(other, hit);
  other[0] = u"theine";
  EXPECT_NE(other, hit);
}

TEST(Hit, SpreadsAnOldStructureOverTheLongerTables) {
  const struct {
    std::size_t offset;
    // Old items follow each other without gaps, while the new layout gives them larger slots: the
    // first 800-byte table now has 1016 bytes, and the 216 left over must be zero.
    std::size_t oldSize;
  } items[] = {{0, 800},    {1016, 800}, {2032, 4},   {2036, 4},   {2040, 200},
               {2296, 800}, {3312, 800}, {4328, 4},   {4332, 800}, {5348, 800},
               {6364, 4},   {6368, 4},   {6372, 200}, {6626, 1200}};
  Bytes old;
  Bytes expected;
  for (const auto& item : items) {
    // Each item gets its own fill value from its position, 0x01010101 for the first and 0x02020202
    // for the second, so items that change places are noticed.
    const Bytes content =
        FilledBlock(item.oldSize, 0x0101'0101 * static_cast<int>(&item - items + 1));
    old.Append(content);
    expected.PadTo(item.offset).Append(content);
  }
  EXPECT_EQ(Saved(Loaded<CStructureData>(old, 42)), expected.PadTo(8152));
}

TEST(CalibrationTables, ReadAndWriteTheirStoredForms) {
  const Bytes stamp =
      Bytes().I64(125'912'016'000'000'000).Text(u"ada", 25).Text(u"A. B.", 25).I32(0);
  Bytes replicate = Bytes(stamp).F64(2.5).I32(1).I32(0).Append(StoredPeak(66, u"key"));
  replicate.String(u"a.raw").String(u"low");
  const Bytes ratios = Bytes(stamp).F64(1).F64(2).F64(3).F64(4).F64(5).String(u"a.raw");

  const auto table = Loaded<CReplicateTable>(replicate);
  CReplicateTable copy = table;
  // Changing the copy's peak must not reach the original, which is saved below and compared with
  // the bytes it was loaded from.
  copy.CalibratePeakInfo().Area(1);
  EXPECT_EQ(copy.WhoCreatedId(), u"A. B.");
  EXPECT_EQ(copy.CalibrateAmount(), 2.5);
  EXPECT_EQ(copy.LevelName(), u"low");
  EXPECT_EQ(copy.CalibratePeakInfo()[0].LibraryName(), u"main");
  EXPECT_EQ(Saved(table), replicate);

  auto ions = Loaded<CIonRatioTable>(ratios);
  // Valid indexes are 0 to 4. Writes at -1 and 5 are ignored, so the table still saves to its
  // original bytes.
  ions.IonRatioAmount(-1, 9);
  ions.IonRatioAmount(5, 9);
  EXPECT_EQ(ions.IonRatioAmount(4), 5);
  EXPECT_EQ(Saved(ions), ratios);

  EXPECT_EQ(Loaded<CRecovery>(Bytes().String(u"p").String(u"s")).ScanHeaderFile(), u"s");
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Compares the display records with the exact bytes they save, using byte builders that can lay
 * out a record as a given revision would. Records are made fresh, loaded from older revisions or
 * loaded over existing content, then saved again in the layout of revision 66. Further tests fix
 * the order of fields and the rejection of data that ends early.
 */
#include <gtest/gtest.h>

#include "support/display_bytes.h"
#include "support/records.h"
#include "vexmoor/platform/settings.h"
#include "vexmoor/scan/display/real_time_chro.h"
#include "vexmoor/scan/display/real_time_spec.h"

namespace Vexmoor::test {
namespace {

TEST(DisplaySettings, NewRecordsSaveTheirDefaults) {
  EXPECT_EQ(Saved(CRealTimeChro()), RealTimeChroBytes(66));
  EXPECT_EQ(Saved(CRealTimeSpec()), RealTimeSpecBytes(66));
  EXPECT_EQ(Saved(CChroTrace()), ChroTraceBytes(66));
  EXPECT_EQ(Saved(CAxisParm()), AxisBytes(u"", 0.2));
}

TEST(DisplaySettings, MakingThemLeavesTheLastErrorAlone) {
  // 77 is an arbitrary marker: if making either record set the thread's last error, the marker
  // would be gone.
  SetLastError(77);
  const CRealTimeChro chro;
  const CRealTimeSpec spec;
  EXPECT_EQ(GetLastError(), 77U);
}

TEST(DisplaySettings, AnAxisKeepsItsLabelWhenItIsReset) {
  // A newly made axis has an empty label, so this one is taken from a spectrum record, where the
  // label is filled in. OnCreate must restore the other values without clearing it.
  CAxisParm axis = CRealTimeSpec().rYAxisParms();
  EXPECT_EQ(axis.OnCreate(), 1);
  EXPECT_EQ(Saved(axis), AxisBytes(u"Relative Abundance", 0.2));
}

TEST(DisplaySettings, RetentionTimePrecisionFollowsTheSetting) {
  // The setting has to be written before the record is made, because that is when the precision is
  // picked up.
  GetMassSpecDefaultsKey().WriteInt(u"Retention Time Precision", 4);
  EXPECT_EQ(Saved(CRealTimeChro()), RealTimeChroBytes(66, {.rtPrecision = 4}));
}

TEST(DisplaySettings, EveryRevisionSavesAsTheCurrentOne) {
  for (WORD revision = 1; revision <= kCurrentRevision; ++revision) {
    SCOPED_TRACE(revision);
    StoredChroSettings chro{.fixScale = 1, .peakLabels = 1, .rtPrecision = 3};
    chro.traces = {
        {.type = 2, .color = 77, .polarity = 1, .ranges = {1, 2, 3, 4}, .ranges2 = {5, 6}},
        {.type = 23}};
    // Loading comes before the adjustments below, which turn the same structure from what was
    // stored into what should be saved. Fields that a revision lacks fall back to fixed values:
    // revision 14 loses the peak labels and the second ranges and gets precision 1, while revision
    // 30 only gets precision 1.
    const auto chroRead = Loaded<CRealTimeChro>(RealTimeChroBytes(revision, chro), revision);
    if (revision < 15) chro.peakLabels = 0;
    if (revision < 25) chro.traces[0].ranges2.clear();
    if (revision < 52) chro.rtPrecision = 1;
    EXPECT_EQ(Saved(chroRead), RealTimeChroBytes(66, chro));

    StoredSpecSettings spec{.polarity = 0, .exceptionColor = 11, .referenceColor = 12};
    const auto specRead = Loaded<CRealTimeSpec>(RealTimeSpecBytes(revision, spec), revision);
    if (revision < 39) spec.exceptionColor = spec.referenceColor = 0;
    EXPECT_EQ(Saved(specRead), RealTimeSpecBytes(66, spec));
  }
}

TEST(DisplaySettings, ReadingAnOldRevisionLeavesNothingOfWhatTheRecordHeld) {
  auto chro = Loaded<CRealTimeChro>(
      RealTimeChroBytes(66, {.peakLabels = 1, .traces = {{.ranges2 = {5, 6}}}}));
  // Revision 14 stores neither peak labels nor second ranges, so the values loaded from revision
  // 66 would survive if the read did not reset them first. The precision becomes 1 here, and only
  // OnCreate brings back the default.
  chro.OnConvert(RealTimeChroBytes(14).View(), 0, 1, 14);
  EXPECT_EQ(Saved(chro), RealTimeChroBytes(66, {.rtPrecision = 1}));
  chro.OnCreate();
  EXPECT_EQ(Saved(chro), RealTimeChroBytes(66));

  auto spec =
      Loaded<CRealTimeSpec>(RealTimeSpecBytes(66, {.exceptionColor = 1, .referenceColor = 2}));
  // Revision 38 is the last one without the exception and reference colours, so the 1 and 2 held
  // before must disappear.
  spec.OnConvert(RealTimeSpecBytes(38).View(), 0, 1, 38);
  EXPECT_EQ(Saved(spec), RealTimeSpecBytes(66));
}

// Many defaults are equal, so only distinct values show that the fields lie in order.
TEST(DisplaySettings, FieldsLieWhereFilesHaveThem) {
  // The zero after the seventh number is padding: seven 4-byte fields end at 28, and the 8-byte
  // doubles start at 32. The doubles, 8 and 9, are not among the values compared below.
  const auto label = Loaded<CRTChroLabel>(Bytes()
                                              .I32(1)
                                              .I32(2)
                                              .I32(3)
                                              .I32(4)
                                              .I32(5)
                                              .I32(6)
                                              .I32(7)
                                              .I32(0)
                                              .F64(8)
                                              .F64(9)
                                              .I32(10)
                                              .I32(11)
                                              .I32(12)
                                              .I32(13));
  EXPECT_EQ(
      (std::vector{label.LabelTime(), label.LabelScan(), label.LabelBase(), label.LabelFlags(),
                   label.LabelOffset(), label.Rotate(), label.Boxed(), label.LabelArea(),
                   label.LabelSN(), label.LabelHeight(), label.RTPrecision()}),
      (std::vector{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13}));

  const auto color = Loaded<CRTSpecColor>(Bytes().U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(7));
  EXPECT_EQ((std::vector{color.RegularColor(), color.SaturatedColor(), color.ProfileColor(),
                         color.ZeroColor(), color.HundredColor(), color.ExceptionColor(),
                         color.ReferenceColor()}),
            (std::vector<COLORREF>{1, 2, 3, 4, 5, 6, 7}));

  CChroTrace trace;
  trace.Delay(0.25);
  trace.TraceType2(ChroTraceTypes::BasePeak);
  trace.Operator(1);
  // The first 40 bytes cover the fields set above: the delay at offset 16, the second trace type
  // at 28 and the operator at 32.
  EXPECT_EQ(Saved(trace).First(40),
            Bytes().I32(1).I32(1).F64(1e6).F64(0.25).U32(0).I32(2).I32(1).I32(0));
}

TEST(DisplaySettings, EveryCutIsCorrupt) {
  const Bytes bytes = RealTimeChroBytes(66, {.traces = {{.ranges = {1, 2}}}});
  // Tries each length from empty to one byte short, so cuts between fields must throw as well as
  // cuts inside one. The trace with a range makes some cuts fall within the nested data.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(CRealTimeChro().OnConvert(bytes.View().first(size), 0, 1, 66),
                 CCorruptFileException);
  }
}

}  // namespace
}  // namespace Vexmoor::test

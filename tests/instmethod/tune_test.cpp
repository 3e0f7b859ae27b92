/*
 * Checks how tune data is laid out in bytes, on its own, in a list and inside tune method
 * documents. The cases build stored bytes with helpers, load them, and compare single values or
 * the bytes saved again with what revision 66 should hold. Documents are opened by path or at an
 * offset within a parent. Changes reach the disk only through SaveChanges or SaveToDisk, after
 * which the file is read back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/documents.h"
#include "support/inst_method_bytes.h"
#include "support/records.h"
#include "support/world.h"
#include "vexmoor/core/header_file.h"
#include "vexmoor/instmethod/tune/tune_method.h"

namespace Vexmoor::test {
namespace {

TEST(TuneData, EveryValueHasItsPlace) {
  const auto d = Loaded<CTuneData>(TuneDataBytes(66, {.dataType = 112, .source = 144}));
  // The doubles in the helper's record hold their own byte offset, so walking the getters in
  // stored order must yield 0, 8, 16 and so on. The exchange hands out the current offset and
  // moves it on by the size of a double.
  double offset = 0;
  for (const double value :
       {d.CapTemperature(), d.APCIVapTemp(), d.SourceHighVoltage(), d.SourceCurrent(),
        d.SheathGasFlow(), d.AuxGasFlow(), d.CapVoltage(), d.OctapoleRFAmp(), d.Octapole1Offset(),
        d.Octapole2Offset(), d.InterOctapoleLensVoltage(), d.TrapOffsetVoltage(),
        d.MultiplierVoltage(), d.TubeAdjust(), d.DataType(), d.FSRFMass1(), d.FSRFMass2(),
        d.FSRFMass3()}) {
    EXPECT_EQ(value, std::exchange(offset, offset + 8));
  }
  EXPECT_EQ(d.Source(), SourceType{144});
  EXPECT_EQ(std::vector({d.ZoomUScans(), d.FullUScans(), d.SIMUScans(), d.MSnUScans()}),
            std::vector({152, 156, 160, 164}));
  // The four scan counts before this are 4 bytes wide, the last at 164, so the doubles resume at
  // 168.
  offset = 168;
  for (const double value : {d.ZoomAGCTarget(), d.FullAGCTarget(), d.SIMAGCTarget(),
                             d.MSnAGCTarget(), d.MaxIonTime(), d.IonTime()}) {
    EXPECT_EQ(value, std::exchange(offset, offset + 8));
  }
  int index = 0;
  for (const CSlopeInt& line :
       {d.NormRFDac(), d.AGCRFDac(), d.HighResRFDac(), d.FastRFDac(), d.VernierRFDac(),
        d.CalQ1RFDac(), d.CalQ2RFDac(), d.NormREA(), d.AGCREA(), d.HighResREA(), d.FastREA(),
        d.IsolationWFAmp(), d.InjectionRF()}) {
    EXPECT_EQ(line.Slope(), index);
    EXPECT_EQ(line.Intercept(), index++ + 0.5);
  }
  EXPECT_EQ(d.TubeCalVoltage(1, 3), 113);
  EXPECT_THROW(d.TubeCalVoltage(2, 0), std::invalid_argument);
  EXPECT_THROW(d.TubeCalVoltage(std::numeric_limits<int>::min(), 0), std::invalid_argument);
}

TEST(TuneData, AListIsItsCountAndItsRecords) {
  const Bytes positive = TuneDataBytes(2, {.tubeAdjust = 5, .polarity = 1, .voltages = 3});
  auto list = Loaded<CArrTuneData>(Bytes().I32(2).Append(TuneDataBytes(2)).Append(positive), 2);
  EXPECT_EQ(list[1].TubeAdjust(), 5);
  // The appended record is an element of the same list, so growing the list must not spoil it
  // before it is copied.
  list.Append(list[1]);
  EXPECT_EQ(Loaded<CArrTuneData>(Saved(list))[2].TubeCalVoltage(0, 2), 102);
  list.OnCreate();
  EXPECT_EQ(Saved(list), Bytes().I32(0));
}

TEST(TuneMethod, OldFilesGetTheirFixUpsOnce) {
  for (const WORD revision : {2, 3, 5, 6, 9, 10, 24, 30, 31, 65, 66}) {
    SCOPED_TRACE(revision);
    const Bytes content =
        TuneMethodContent(revision, {.sheathGasFlow = 0, .tubeAdjust = 5, .polarity = 0});
    // What loading must make of each revision. For example, revision 9 has its tube adjustment
    // turned from 5 to -5 and AGC left off, while revision 5 also has AGC switched on; a sheath
    // gas flow of 0 becomes 20 in all of them.
    const Bytes expected = TuneDataBytes(66, {.sheathGasFlow = 20,
                                              .tubeAdjust = revision < 10 ? -5.0 : 5.0,
                                              .polarity = 0,
                                              .injWaveformFlag = revision >= 3,
                                              .agcOn = revision < 6});
    const CString path = WriteDocument("old.TUN", 16, revision, content);
    {
      CTuneMethod method(path, 0);
      ASSERT_FALSE(method.IsError());
      EXPECT_EQ(method.EndOfFile(), kHeaderBytes + content.size());
      EXPECT_EQ(Saved(method.TuneData()), expected);
      method.SaveChanges();
    }
    // The saved file now says revision 66, so a second load must leave the values alone. Were the
    // old revision kept, -5 would turn back into 5.
    const CTuneMethod saved(path, 1);
    EXPECT_EQ(saved.Header().Revision(), 66);
    EXPECT_EQ(Saved(saved.TuneData()), expected);
    EXPECT_EQ(saved[0].Comment(), u"tuned");
  }
}

TEST(TuneMethod, ANewOneIsZerosAndFiveDefaultRanges) {
  const CString path = WorldName("new.TUN");
  // Opened with 1, a path without a file is an error; opened with 0, it gives a new method that
  // can be saved.
  EXPECT_EQ(CTuneMethod(path, 1).GetErrorCode() & 0xFFFF, 2);
  CTuneMethod(path, 0).SaveChanges();

  Bytes expected = Bytes().Zeros(224 + 208).I32(20).Zeros(160).Zeros(208 + 12 + 8).I32(5);
  for (int i = 0; i < 5; ++i) expected.F64(50).F64(2000);
  EXPECT_EQ(ContentOf(path), expected.I32(0));
}

TEST(TuneMethod, ACopyOfAnEmbeddedOneKeepsEveryByte) {
  const Bytes content = TuneMethodContent(66);
  const CHeaderFile parent(
      WriteDocument("parent.SLD", 2, 66, HeaderBytes(16).Append(content).I32(-1)));
  const CTuneMethod embedded(&parent, kHeaderBytes);
  // The embedded method starts after the parent's header and has a header of its own, hence two
  // header lengths. The -1 behind it belongs to the parent and must not be counted.
  EXPECT_EQ(embedded.EndOfFile(), 2 * kHeaderBytes + content.size());

  CTuneMethod copy(embedded);
  // The copy gets its own name before anything is saved, so the writes go to that file and not to
  // the parent.
  copy.FileName(WorldName("copy.TUN"));
  copy.SaveChanges();
  ASSERT_EQ(copy.SaveToDisk(), 1);
  EXPECT_EQ(ContentOf(copy.FileName()), content);
}

TEST(TuneMethod, AFileThatIsCutShortIsCorrupted) {
  const Bytes content = TuneMethodContent(66);
  // Steps of 13 bytes let the cuts fall inside 4-byte and 8-byte fields as well as between them.
  for (std::size_t size = 0; size < content.size(); size += 13) {
    const CTuneMethod method(WriteDocument("cut.TUN", 16, 66, content.First(size)), 1);
    EXPECT_EQ(method.GetErrorCode() & 0xFFFF, 1501) << size;
  }
}

}  // namespace
}  // namespace Vexmoor::test

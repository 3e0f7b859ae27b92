// The configuration, the run information and the inlet methods.
#include <gtest/gtest.h>

#include <limits>

#include "support/records.h"
#include "vexmoor/instmethod/inlet/inlet_methods.h"
#include "vexmoor/instmethod/inst_config.h"
#include "vexmoor/instmethod/run_info.h"

namespace Vexmoor::test {
namespace {

using enum InstrumentControl;

// Each value in the byte string is distinct where it matters, so a field read from the wrong place
// shows up. Of the seven integers, the four external detector flags come first, which makes index
// 2 give 3, and the three controls follow as 1, 0 and 9.
TEST(InstConfig, StoresItsTextsWithTheMSModelFirst) {
  Bytes bytes = Bytes().I32(1).I32(0).I32(3).I32(0).I32(1).I32(0).I32(9);
  for (char16_t letter = u'a'; letter <= u's'; ++letter) bytes.String(CString(letter, 1));
  const auto c = Loaded<CInstConfig>(bytes);

  // Every text is a single letter, so the joined string shows which stored position each getter
  // reads. The letters q and r are absent because detector descriptions 1 and 2 are not asked for.
  EXPECT_EQ(c.Inlet() + c.MSdescription() + c.UVdescription() + c.DADdescription() +
                c.LCdescription() + c.Autosampler() + c.ADdescription() + c.MSModel() +
                c.MSSerialNum() + c.LCModel() + c.LCSerialNum() + c.DetModel() + c.DetSerialNum() +
                c.ASModel() + c.ASSerialNum() + c.ExtDetDesc(0) + c.ExtDetDesc(3),
            u"abcdefghijklmnops");
  EXPECT_EQ(c.ExtDetInUse(2), 3);
  EXPECT_EQ(c.LCControl(), ContactClosure);
  EXPECT_EQ(c.ASControl(), Method);
  EXPECT_EQ(c.DetControl(), InstrumentControl{9});
  EXPECT_EQ(Saved(c), bytes);
  // Detector indices run from 0 to 3; 4 and -1 lie just outside and must throw rather than read a
  // neighbouring field.
  EXPECT_THROW(c.ExtDetInUse(4), std::invalid_argument);
  EXPECT_THROW(c.ExtDetDesc(-1), std::invalid_argument);
}

TEST(InstConfig, OnlyControlsAndFourDescriptionsNeedAReboot) {
  using Change = void (*)(CInstConfig&);
  const std::pair<Change, int> cases[] = {
      {[](CInstConfig& c) { c.LCControl(ContactClosure); }, 1},
      {[](CInstConfig& c) { c.ASControl(ContactClosure); }, 1},
      {[](CInstConfig& c) { c.DetControl(ContactClosure); }, 1},
      {[](CInstConfig& c) { c.MSdescription(u"x"); }, 1},
      {[](CInstConfig& c) { c.LCdescription(u"x"); }, 1},
      {[](CInstConfig& c) { c.Autosampler(u"x"); }, 1},
      {[](CInstConfig& c) { c.ADdescription(u"x"); }, 1},
      {[](CInstConfig& c) { c.UVdescription(u"x"); }, 0},
      {[](CInstConfig& c) { c.MSSerialNum(u"x"); }, 0},
      {[](CInstConfig& c) { c.ExtDetInUse(0, 1); }, 0},
  };
  // A fresh configuration for each case means that it differs from the default one in a single
  // field. The entry is bound by reference, which lets its distance from the start of the array
  // serve as the case number.
  for (const auto& entry : cases) {
    CInstConfig config;
    entry.first(config);
    EXPECT_EQ(config.RebootRequired({}), entry.second) << "case " << &entry - cases;
  }
}

TEST(RunInfo, StoresItsColumnAndSolventsAndResetsAllButTheDescription) {
  Bytes bytes = Bytes().F64(1).F64(2).F64(3).F64(4).F64(5).String(u"C18");
  bytes.String(u"water").String(u"acetonitrile").String(u"").String(u"d");
  auto info = Loaded<CRunInfo>(bytes, 1);
  EXPECT_EQ(info.MSCollectTime(), 2);
  EXPECT_EQ(info.SampleRate(), 3);
  EXPECT_EQ(info.ColumnInfo().ColumnDiameter(), 5);
  EXPECT_EQ(info.Solvent().SolventB, u"acetonitrile");
  EXPECT_EQ(info.Solvent().SolventD, u"d");
  EXPECT_EQ(Saved(info), bytes);

  info.OnCreate();
  // The reset writes its own defaults over the five numbers and keeps the text C18. The 16 zero
  // bytes are the four solvents, each now an empty string stored as a 4-byte length.
  EXPECT_EQ(Saved(info), Bytes().F64(10).F64(10).F64(1).F64(10).F64(0.05).String(u"C18").Zeros(16));
}

// A list of one temperature step: the count 1, then a record whose first value is the rate and
// whose last is the end temperature, 250.
Bytes OneStep(int rate) { return Bytes().I32(1).F64(rate).F64(2).F64(3).I32(40).I32(250); }

// Devices follow one another without any marks, so one field of the wrong width would shift
// everything behind it. The fields mostly carry running numbers, and the checks favour the last
// field of a group, which is right only if all before it had the right size.
TEST(InletMethods, TheFlatFormHoldsEveryDevice) {
  Bytes bytes = Bytes().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).F64(7).F64(8).I32(9).I32(10);
  for (int zone = 1; zone <= 5; ++zone) bytes.Append(OneStep(zone));
  bytes.I32(1).I32(11).I32(1).F64(12).I32(2).I32(13).I32(14);
  for (int field = 21; field <= 28; ++field) bytes.F64(field);
  bytes.I16(1).I16(2).I16(3).I16(4).I16(5).Zeros(6);
  bytes.I32(1).F64(1.5).F64(0.4).I32(6).I32(0).I32(2).I32(30).I32(70);
  bytes.I32(1).F64(2.5).F64(0.1).I32(2).I32(254).I32(1).F64(3.5).I32(4).I32(5);
  for (int field = 31; field <= 37; ++field) bytes.F64(field);
  bytes.I32(38).I32(39).I32(40).I32(41).I32(42).I32(43).Append(OneStep(6));
  for (int flag = 51; flag <= 56; ++flag) bytes.I32(flag);
  bytes.F64(61).F64(62).F64(63).F64(64).I32(0).I32(2).I32(65).I32(66);
  const auto inlet = Loaded<CInletMethods>(bytes, 1);

  const CGCMethod& gc = inlet.GCMethod();
  EXPECT_EQ(gc.MaxDetTemp(), 6);
  EXPECT_EQ(gc.CoolantTimeout(), 8);
  EXPECT_EQ(gc.Column(0).EndTemp(), 250);
  EXPECT_EQ(gc.Injector(0).Rate(), 2);
  EXPECT_EQ(gc.XferLine(0).Rate(), 3);
  EXPECT_EQ(gc.Auxillary2(0).Rate(), 5);
  EXPECT_EQ(gc.ValveSwitchTime(0), 12);
  EXPECT_EQ(gc.ValveNormOpen(1), 14);
  const CLCMethod& lc = inlet.LCMethod();
  EXPECT_EQ(lc.ColumnTempLimit(), 28);
  EXPECT_EQ(lc.DetectorAutoZero(), 5);
  EXPECT_EQ(lc.Column(0).Curve(), 6);
  EXPECT_EQ(lc.Column(0).StartPercent(1), 70);
  EXPECT_EQ(lc.Detector(0).Wavelength(), 254);
  EXPECT_EQ(lc.Event(0).ExternalLine(), 5);
  EXPECT_EQ(inlet.Autosampler().SampleRinseVol(), 37);
  EXPECT_EQ(inlet.Autosampler().SolventRinseCycles(), 41);
  EXPECT_EQ(inlet.Probe().MaxProbeTemp(), 43);
  EXPECT_EQ(inlet.Probe()[0].Rate(), 6);
  EXPECT_EQ(inlet.Fab2(), 56);
  EXPECT_EQ(inlet.Syringe().Volume(), 63);
  EXPECT_EQ(inlet.Syringe().SyringeType(), SyringeMake::Other);
  EXPECT_EQ(Saved(inlet), bytes);
}

// Both counts are the highest index in use plus one, not the number of entries in use. A
// percentage above 0 at index 3 alone gives 4 solvents, and channel 2 alone gives 3 channels.
TEST(LCMethod, CountsSolventsAndChannelsUpToTheLastInUse) {
  CLCMethod lc;
  EXPECT_EQ(lc.NumSolvents(), 1);
  // Removing the only column still leaves a column 0 with the time 10, so callers can go on using
  // index 0.
  lc.RemoveColumn(0);
  EXPECT_EQ(lc.Column(0).Time(), 10);
  lc.Column(0).StartPercent(0) = 0;
  lc.Column(0).AddPercent(50);
  EXPECT_EQ(lc.NumSolvents(), 0) << "a fifth percentage is no solvent";
  lc.Column(0).StartPercent(3) = 10;
  // This column uses only its first percentage. The count stays 4 because it is taken over all
  // columns, not from the last one added.
  lc.AddColumn(Loaded<CLCTable>(Bytes().Zeros(24).I32(1).I32(100)));
  EXPECT_EQ(lc.NumSolvents(), 4);

  EXPECT_EQ(lc.NumDetectorChannels(), 0);
  lc.NumDetectors(2);
  lc.Detector(0).Channel(2);
  EXPECT_EQ(lc.NumDetectorChannels(), 3);
  // Adding one to the largest int would overflow, so the count has to stop at that value.
  lc.Detector(1).Channel(std::numeric_limits<int>::max());
  EXPECT_EQ(lc.NumDetectorChannels(), std::numeric_limits<int>::max());

  lc.OnCreate();
  EXPECT_EQ(lc.NumSolvents(), 1);
  EXPECT_EQ(lc.NumDetectors(), 2);
}

}  // namespace
}  // namespace Vexmoor::test

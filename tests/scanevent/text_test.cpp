/*
 * Parses typed text into filters and scan events, sometimes changes them through their setters,
 * and compares the complete string they write. The first test covers what typing alone can
 * produce, and later ones use setters for states or values set directly. Spacing counts in each
 * comparison, so many expected strings end in a blank.
 */
#include <gtest/gtest.h>

#include "support/scan_events.h"

namespace Vexmoor::test {
namespace {

TEST(FilterString, PutsTypedWordsInTheirOrderAndSpelling) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"", u""},
      {u"[120-900] ms2 445.12@cid35 full D esi C + ftms",
       u"FTMS + c ESI d Full ms2 445.12@cid35.00 [120.00-900.00]"},
      {u"ffr2 ecd@2 mpd@1 ms msx lock escan crm u ame msa sa w d v r sps f b a e t det=3 cv=4-5 "
       u"sid=6 pi corona maldi p - { 1 , 2 } sector",
       u"Sector {1,2}  - p MALDI corona pi sid=6.00  cv=4.00-5.00 det=3.00 t E a b f sps r v d w "
       u"sa msa AME u CRM ESCAN lock msx ms mpd@1.00 ecd@2.00 ffr2 "},
      {u"!ecd !mpd !msx !lock !u !am !msa !sa !w !d !v !r !sps !f !b !a !e !t !det !cv !sid !pi "
       u"!corona",
       u"!corona !pi !sid !cv !det !t !E !a !b !f !sps !r !v !d !w !sa !msa !AM !u !lock !msx !mpd "
       u"!ecd "},
      {u"sid=5 cv=10", u"sid=5.00  cv=10.00  "},
      {u"cv=-50.00--30.00", u"cv=-50.00--30.00 "},
      {u"ms2 600.3@hcd30@etd25@sa", u"ms2 600.30@hcd30.00@etd25.00@sa "},
      {u"ms4 1@netd1 2@nptr 3@35", u"ms4 1.00@netd1.00 2.00@nptr 3.00 "},
      {u"ms2 100@cid35.123", u"ms2 100.00@cid "},
      {u"ms3 100 -200", u"ms3 100.00 "},
      {u"cnl 150", u"cnl 150.00 "},
      {u"cng 150@hcd20", u"cng 150.00@20.00 "},
      {u"pr", u"pr "},
      {u"q3ms 100@cid1", u"Q3MS "},
      {u"sidx [ 500 ,100 - 200 @ 35 ]", u"sid [500.00, 100.00-200.00@35.00]"},
      {u"cv [100@-10, 200-300@-20]", u"cv [100.00@-10.00, 200.00-300.00@-20.00]"},
      {u"sid [100-200, 300@35]", u"sid [100.00-200.00, 300.00@35.00]"},
      {u"sid [100-200@35, 300-400]", u"sid [100.00-200.00@35.00, 300.00-400.00]"},
      {u"sid cv=7 [100@10, 200@20]", u"sid cv=7.00  [100.00@10.00, 200.00@20.00]"},
      {u"\t\"ms\"100", u"ms100 "},
      {u"hcd etd", u""},
  };
  for (const auto& [typed, written] : cases)
    EXPECT_EQ(FilterFrom(typed).GetFilterString(), written);
}

TEST(FilterString, TakesPrecisionsAndALengthLimit) {
  // The 4 shows up as the number of mass decimals when the first argument below is -1, giving
  // 445.1200.
  const CFilter filter = FilterFrom(u"FTMS + ms2 445.12@cid35", 4);
  EXPECT_EQ(filter.GetFilterString(-1, -1, 1), u"FTMS + ms2 445.1200@cid35.0 ");
  // The second argument limits the length. The full text has 21 characters, so 21 keeps it whole,
  // while 10 leaves seven characters plus three dots. A limit of 2 has no room for the dots and
  // the text stays whole.
  EXPECT_EQ(filter.GetFilterString(0, 2, 0), u"FTMS + ms2 445@cid35 ");
  EXPECT_EQ(filter.GetFilterString(0, 21, 0), u"FTMS + ms2 445@cid35 ");
  EXPECT_EQ(filter.GetFilterString(0, 10, 0), u"FTMS + ...");
}

TEST(FilterString, CopesWithSettingsThatNoTextProduces) {
  CFilter filter = FilterFrom(u"sid [100-200@10, 300@20]");
  // With Any the word sid disappears but its ranges are still written. The polarity, cast from a
  // number outside the enum's usual values, adds nothing.
  filter.SourceFragmentation(SFSourceCID::Any);
  filter.Polarity(static_cast<SFPolarity>(-7));
  EXPECT_EQ(filter.GetFilterString(0), u"[100-200@10, 300]");

  filter = FilterFrom(u"sid=5 ms2 100@hcd");
  filter.CompensationVoltage(SFCompensationVoltage::On);
  filter.CompensationVoltageType(SFSourceCIDType::Single);
  // The argument is 199, which is 99 in the upper bits with bit 0 set. The typed hcd is then
  // written as cid, without an energy.
  filter.PrecursorEnergyIsValidEx(0, 99 << 1 | 1);
  EXPECT_EQ(filter.GetFilterString(0, -1, 0), u"sid=5  cv ms2 100@cid ");
  // With no values left, sid loses its "=5" and stands alone, as cv already did for want of a
  // value.
  filter.NumSourceFragmentationValues(0);
  EXPECT_EQ(filter.GetFilterString(0, -1, 0), u"sid cv ms2 100@cid ");
}

TEST(ScanEventString, HasAFormOfItsOwn) {
  CScanEvent event = EventFrom(u"FTMS {1,2} + c ESI d Full ms3 445.12@hcd35 200@cid [120-900]");
  event.Multiplex(SFMultiplex::Any);
  event.AccurateMass(SEAccurateMass::External);
  event.MultiPhotonDissociation(SFMultiPhotonDissociation::Off);
  event.ElectronCaptureDissociation(SFElectronCaptureDissociation::On);
  event.PulsedQDissociation(SFPulsedQDissociation::Off);
  event.HigherenergyCiD(SFHigherenergyCiD::On);
  event.HigherenergyCiDValue(28);
  EXPECT_EQ(event.GetScanEventString(-1, -1, 1),
            u"FTMS {1,2}  + ESI d AME Full ms3 445.12@35.0 iw 1.00000 200.00 ecd@0.0 !pqd hcd@28.0 "
            u"[120.00-900.00]");
  EXPECT_EQ(event.GetScanEventString(2, 7, 2), u"FTMS...");

  event = EventFrom(u"pr 150 [100, 200-300, 400]");
  event.SourceFragmentation(SFSourceCID::On);
  event.SourceFragmentationType(SFSourceCIDType::PerRange);
  // Two values for three ranges: the first stays 0.0, the second becomes 30.0 and 400 is written
  // without one.
  event.NumSourceFragmentationValues(2);
  event.SourceFragmentationValue(1) = 30;
  EXPECT_EQ(event.GetScanEventString(0, -1, 1), u"sid !d !msx pr 150 [100@0.0, 200-300@30.0, 400]");
}

TEST(FilterString, HasTheSameNumbersInEveryLocale) {
  // The using-declarations make the two members callable from the test.
  struct Derived : CFilter {
    using CFilter::GetLocaleSpecificSeparator;
    using CFilter::PrintLocaleSpecificNumber;
  } filter;
  filter.SetLocaleName(u"de-DE");
  // German uses a decimal comma, so the point returned for 14 shows that the locale name has no
  // effect. The number is rounded to 445.13 and keeps its point even though a comma is passed in.
  EXPECT_EQ(filter.GetLocaleSpecificSeparator(12), u',');
  EXPECT_EQ(filter.GetLocaleSpecificSeparator(14), u'.');
  EXPECT_EQ(filter.PrintLocaleSpecificNumber(445.126, 2, u','), u"445.13");
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Checks how filter text is parsed into CVX_FilterStruct and carried on into a CFilter.
 * ParseFilter judges a text leniently, as something still being typed, or strictly, as finished.
 * The getters then show the parsed parts, and ToCFilter writes them into a filter whose saved
 * bytes can be compared. The setters can fill the same structure without any text, and
 * FilterCharOK judges single keys.
 */
#include <gtest/gtest.h>

#include "support/records.h"
#include "support/scan_events.h"
#include "vexmoor/scanevent/filter_struct.h"

namespace Vexmoor::test {
namespace {

using enum ParseState;

// Builds the long texts that test the limits; a count of zero gives an empty string.
CString Repeated(const CString& text, int count) {
  CString all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

TEST(FilterParser, TellsWhatMayStillBecomeValidFromWhatIs) {
  // Neither mode is simply the looser one. "sid=" is Complete while typing but an Error when
  // finished, whereas "[100-200]" is Incomplete until a blank follows, yet strictly Complete.
  // Where the lenient result is Error, the strict one is too. The repeated texts mark the limits:
  // 99 times "1," plus a last "1" makes 100 ranges, which pass, and one more fails; likewise 100
  // precursors pass and 101 fail.
  const struct {
    CString text;
    ParseState lenient;
    ParseState strict;
  } cases[] = {
      {u"", Complete, Complete},
      {u"  ", Incomplete, Incomplete},
      {u"FTMS", Complete, Complete},
      {u"FTMS xyz", Incomplete, Error},
      {u"xyz FTMS", Incomplete, Error},
      {u"FTMS ITMS", Incomplete, Error},
      {u"+ -", Error, Error},
      {u"hcd ETD hcd", Complete, Complete},
      {u"hcd ms2", Error, Error},
      {u"ms2 hcd", Error, Error},
      {u"{1,2} ms2", Complete, Complete},
      {u"ms {1,2", Complete, Error},
      {u"{1,2} {3,4}", Error, Error},
      {u"} {", Error, Error},
      {u"{1}", Error, Error},
      {u"{1,}", Error, Error},
      {u"{1,2,3}", Error, Error},
      {u"{-1,2}", Error, Error},
      {u"[100-200]", Incomplete, Complete},
      {u"[100-200] ", Complete, Complete},
      {u"[100-200", Incomplete, Error},
      {u"[]", Incomplete, Error},
      {u"[100,]", Incomplete, Error},
      {u"[100-]", Error, Error},
      {u"[100 200]", Error, Error},
      {u"[1][2]", Error, Error},
      {u"[0.2-100]", Incomplete, Error},
      {u"[1000000]", Incomplete, Error},
      {u"[200-100]", Incomplete, Error},
      {u"[1.2.3]", Error, Error},
      {u"[1.234]", Error, Error},
      {u"[0000000001]", Error, Error},
      {u"[100@35]", Incomplete, Error},
      {u"sid [100@35]", Complete, Complete},
      {u"sid [100@3.125]", Error, Error},
      {u"sid=5 [100@35]", Complete, Error},
      {u"[" + Repeated(u"1,", 99) + u"1]", Incomplete, Complete},
      {u"[" + Repeated(u"1,", 100) + u"1]", Error, Error},
      {u"sid=", Complete, Error},
      {u"sid=10-", Complete, Error},
      {u"cv=-10.5--", Complete, Error},
      {u"cv=--5", Error, Error},
      {u"cv=1-2-3", Error, Error},
      {u"sid=1.234", Error, Error},
      {u"!sidx", Error, Error},
      {u"det=", Incomplete, Error},
      {u"det=1.234", Error, Error},
      {u"det=1 det=2", Error, Error},
      {u"mpd", Complete, Complete},
      {u"mpd@", Incomplete, Error},
      {u"ms1", Incomplete, Error},
      {u"ms101", Incomplete, Error},
      {u"q1ms ms2", Incomplete, Error},
      {u"msx ms3", Error, Error},
      {u"pr msx", Error, Error},
      {u"ms 100", Error, Error},
      {u"ms2 100 200", Error, Error},
      {u"100@cid35 ms2", Error, Error},
      {u"ms2 100@", Complete, Error},
      {u"ms2 100@ ", Incomplete, Error},
      {u"ms2 100@CID35", Incomplete, Error},
      {u"ms2 100cid", NumberEnded, NumberEnded},
      {u"ms2 100.123", Error, Error},
      {u"ms2 -100@cid", Error, Error},
      {u"ms2 @35", Error, Error},
      {u"msx ms2" + Repeated(u" 100@cid", 100), Complete, Complete},
      {u"msx ms2" + Repeated(u" 100@cid", 101), Error, Error},
  };
  for (const auto& [text, lenient, strict] : cases) {
    // One object serves both modes, so the second parse must not be swayed by what the first one
    // left behind.
    CVX_FilterStruct parsed;
    EXPECT_EQ(parsed.ParseFilter(text, 0), lenient) << text;
    EXPECT_EQ(parsed.ParseFilter(text, 1), strict) << text;
  }
}

TEST(FilterStruct, ShowsWhatWasParsedAndForgetsItAtTheNextParse) {
  CVX_FilterStruct parsed;
  // Two precursors carry four activations: cid35 and hcd20 on 100, etd and sa5 on 50. The second
  // of each pair goes into a separate list of extras, where hcd20 has index 0 and sa5 index 1.
  ASSERT_EQ(parsed.FilterInRng(u"d !w b cv mpd@0.1 ms3 100@cid35@hcd20 50@etd@sa5 [1, 7-8@-3]"), 1);
  const CVX_FilterStruct copy = parsed;
  EXPECT_EQ(copy.GetDependent(), CVX_FilterStruct::eDependentType::On);
  EXPECT_EQ(copy.GetWideband(), CVX_FilterStruct::eWidebandType::Off);
  EXPECT_EQ(copy.IsParam_B_Set(), 1);
  // The value is held with float precision, so comparing it with the double 0.1 would fail.
  EXPECT_EQ(copy.GetMultiPhotonDissociationValue(), static_cast<double>(0.1F));
  EXPECT_EQ(copy.GetNumPrecMasses(), 2);
  EXPECT_EQ(copy.GetTotalNumberActivations(), 4);
  // Orders count from zero here, so 1 is the precursor 50. The search for its extras starts at -1,
  // finds index 1 (sa5), and returns -1 when none is left.
  EXPECT_EQ(copy.MultipleActivationsForMsnOrder(1), 1);
  EXPECT_EQ(copy.NextMultipleActivationForOrder(1, -1), 1);
  EXPECT_EQ(copy.NextMultipleActivationForOrder(1, 1), -1);
  double value = 0;
  double high = 0;
  // The etd was written without an energy, so the second precursor accepts any.
  EXPECT_EQ(copy.GetPrecursorEnergyN(1, value), SFPrecursorEnergy::Any);
  EXPECT_EQ(copy.GetPrecursorEnergyExtra(0, value), 0x100AU);
  EXPECT_EQ(value, 20);
  // A range written as the single mass 1 has 1 as its upper end too.
  EXPECT_EQ(copy.GetMassRangeN(0, value, high), 0);
  EXPECT_EQ(high, 1);
  // The -3 after the second range belongs to cv, because the text has cv and no sid.
  EXPECT_EQ(copy.GetSIMSourceCIDN(1, value), ValueGiven::NotGiven);
  EXPECT_EQ(copy.GetSIMCompensationVoltageN(1, value), ValueGiven::Given);
  EXPECT_EQ(value, -3);
  EXPECT_EQ(copy.GetMustBeSIMScanType(), 1);
  EXPECT_THROW(copy.GetPrecursorMassN(100), std::invalid_argument);

  CFilter filter;
  parsed.ToCFilter(&filter);
  // The filter repeats a mass for each activation: 100, 100, 50, 50. Entry 3 is therefore the one
  // for sa5.
  EXPECT_EQ(filter[3], 50);
  // An empty text is valid and must reset everything; ToCFilter then overwrites the earlier
  // contents of the filter.
  ASSERT_EQ(parsed.FilterInRng(u""), 1);
  parsed.ToCFilter(&filter);
  EXPECT_EQ(Saved(filter), Saved(CFilter()));
}

TEST(FilterStruct, CanBeFilledWithoutParsing) {
  CVX_FilterStruct parsed;
  // Until something is set, the order reads -10 and the number of ranges -1, and both convert to a
  // blank filter.
  EXPECT_EQ(parsed.GetMsOrder(), -10);
  EXPECT_EQ(parsed.GetNumMassRanges(), -1);
  CFilter filter;
  parsed.ToCFilter(&filter);
  EXPECT_EQ(Saved(filter), Saved(CFilter()));

  parsed.SetMsOrderAndNumPrecMasses(2, 1);
  parsed.SetPrecursorMassN(0, 300);
  parsed.SetPrecursorEnergyN(0, 25);
  parsed.SetDependent(CVX_FilterStruct::eDependentType::Off);
  // The two calls add up as flags, giving 5, and neither appears in the filter text.
  parsed.SetMetaFilter(CVX_FilterStruct::cHcdMetaFilter);
  parsed.SetMetaFilter(CVX_FilterStruct::cCidMetaFilter);
  parsed.ToCFilter(&filter);
  // No activation was named, so the energy of 25 is left out of the text.
  EXPECT_EQ(filter.GetFilterString(), u"!d ms2 300.00 ");
  EXPECT_EQ(filter.PrecursorEnergyIsValidEx(0), 12U);
  EXPECT_EQ(filter.MetaFilters(), 5U);
}

TEST(FilterStruct, StoresNoSpareValues) {
  // From the count of values to the end: values, ranges, energies, words, kinds and three more.
  EXPECT_EQ(Saved(FilterFrom(u"sid=5 cv=10")).From(232),
            Bytes().I32(2).F64(10).F64(5).Zeros(12).I32(2).I32(2).I32(0).Zeros(12));
  EXPECT_EQ(Saved(FilterFrom(u"cv [1, 2@-3]")).From(264),
            Bytes().I32(2).F64(0).F64(-3).Zeros(12).I32(2).I32(1).I32(2).Zeros(12));
}

TEST(FilterStruct, KeepsTheGoodWordsOfATextThatFails) {
  CVX_FilterStruct parsed;
  // The bad sid makes the whole call return 0, but parsing goes on past it and past 9000 blanks to
  // SIM.
  EXPECT_EQ(parsed.ParseFilterStructString(u"FTMS sid=1.234 " + CString(u' ', 9000) + u"SIM", 10),
            0);
  EXPECT_EQ(parsed.GetScanType(), SFScanType::SIM);
  EXPECT_EQ(parsed.MassPrecision(), 10);
}

TEST(FilterStruct, AdmitsOnlyTheKeysOfFilterStrings) {
  for (const char16_t key : std::u16string_view(u"wxzbkWK09 .+-![,]@={}\b"))
    EXPECT_EQ(CVX_FilterStruct::FilterCharOK(key), 1);
  // Typed as UINT so that 0x10041 fits; its low 16 bits are the letter A, so it must be judged at
  // full width.
  for (const UINT key : std::initializer_list<UINT>{'j', 'Y', '#', '"', '\t', 0, 0x10041})
    EXPECT_EQ(CVX_FilterStruct::FilterCharOK(key), 0);
}

}  // namespace
}  // namespace Vexmoor::test

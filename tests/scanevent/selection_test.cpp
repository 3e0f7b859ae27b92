/*
 * Checks which scans a filter selects. Events and filters are both made from text, TestScan is
 * asked about each pairing, and the answer is compared with a table. The first table runs many
 * filters over one set of events; the next two look closely at how the precursors and activations
 * of a filter are matched to the reactions of a scan. The last tests cover the rounding of mass
 * ranges and the comparison of compound names.
 */
#include <gtest/gtest.h>

#include <span>

#include "support/scan_events.h"

namespace Vexmoor::test {
namespace {

/// A dozen events, known as 'a' to 'l'.
std::vector<CScanEvent> Events() {
  std::vector<CScanEvent> events = {
      EventFrom(u"FTMS {0,0} + p ESI Full ms [400-2000]"),
      EventFrom(u"FTMS {0,1} - p ESI Full ms [400-2000]"),
      EventFrom(u"ITMS {1,0} + c ESI d Full ms2 445.12@cid35 [120-900]"),
      EventFrom(u"FTMS {1,1} + c ESI Full ms2 445.12@hcd30 [100-900]"),
      EventFrom(u"FTMS {1,2} + c ESI Full ms2 600.3@etd25@hcd20 [100-1200]"),
      EventFrom(u"ITMS {1,3} + c NSI Full ms3 600.3@etd25@sa10 300.1@cid35 [80-600]"),
      EventFrom(u"FTMS {1,4} + c ESI Full msx ms2 300.1@hcd30 445.12@hcd28 [100-900]"),
      EventFrom(u"TQMS {2,0} + c APCI Q1MS [100-500]"),
      EventFrom(u"TQMS {2,1} - c APCI SIM ms [99-101, 199-201, 299-301]"),
      EventFrom(u"TQMS {2,2} + c APCI Full pr 184.1@cid20 [400-900]"),
      EventFrom(u"ITMS {2,3} + p ESI Z ms [440-450]"),
      EventFrom(u"SQMS {2,4} + c EI Full ms [50-650]"),
  };
  // A setting that an event leaves unknown passes a filter that asks for it, as the "lock" case
  // below shows. These three are therefore turned off everywhere first, so that "sid", "cv" and
  // "det" choose only the events where they are turned on again.
  for (CScanEvent& event : events) {
    event.SourceFragmentation(SFSourceCID::Off);
    event.CompensationVoltage(SFCompensationVoltage::Off);
    event.Detector(SFDetector::Off);
  }
  // Only 'a' and 'b' state an accurate mass. The other FTMS events leave it unknown and so still
  // pass "!AM".
  events[0].AccurateMass(SEAccurateMass::Internal);
  events[1].AccurateMass(SEAccurateMass::External);

  events[1].CompensationVoltage(SFCompensationVoltage::On);
  events[1].CompensationVoltageType(SFSourceCIDType::Single);
  events[1].NumCompensationVoltageValues(1);
  events[1].CompensationVoltageValue(0) = -45;

  // The three ranges of 'i' get the values 10, 20 and 30. A filter may give a value for the middle
  // range alone: 20 passes and 10 does not. A single "sid=10" does not match values given per
  // range.
  events[8].SourceFragmentation(SFSourceCID::On);
  events[8].SourceFragmentationType(SFSourceCIDType::PerRange);
  events[8].CompensationVoltageType(SFSourceCIDType::NoValue);
  events[8].NumSourceFragmentationValues(3);
  for (int i = 0; i < 3; ++i) events[8].SourceFragmentationValue(i) = 10.0 * (i + 1);

  events[11].Detector(SFDetector::On);
  events[11].DetectorValue(350);
  return events;
}

TEST(Selection, TypedFiltersChooseTheirScans) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"", "abcdefghijkl"},
      {u"ftms +", "adeg"},
      {u"p", "abk"},
      {u"NSI", "f"},
      {u"{1,2}", "e"},
      {u"d", "c"},
      {u"ms2 !d", "deg"},
      {u"lock", "abcdefghijkl"},  // no event says
      {u"full ms", "abhl"},
      {u"q1ms", "h"},
      {u"AM", "ab"},
      {u"AMI", "a"},
      {u"AME", "b"},
      {u"!AM FTMS", "deg"},
      {u"hcd", "deg"},
      {u"etd cid [1-2]", "cef"},
      {u"det=350", "l"},
      {u"det=350.02", ""},
      {u"!det c ms", "hi"},
      {u"sid", "i"},
      {u"sid=10", ""},
      {u"cv=-45", "b"},
      {u"cv=45", ""},
      {u"sid [99-101@10, 199-201@20, 299-301@30]", "i"},
      {u"sid [99-101@10, 199-201@25, 299-301@30]", ""},
      {u"sid [99-101, 199-201@20, 299-301]", "i"},
      {u"sid [99-101, 199-201@10, 299-301]", ""},
      {u"ms2 445.12", "cdg"},
      {u"ms2 445.13", ""},
      {u"d ms2 445.31", "c"},
      {u"d ms2 445.33", ""},
      {u"!msx ms2 445.12@hcd", "d"},
      {u"ms2 445.12@hcd28", "g"},
      {u"ms2 445.12@35", "cg"},
      {u"msx ms2 445.12@hcd 300.1@hcd", "g"},
      {u"msx ms2 445.12 500", ""},
      {u"ms2 600.3@hcd20", "e"},
      {u"ms2 600.3@hcd@etd25", "e"},
      {u"ms2 600.3@etd25@hcd21", ""},
      {u"ms3 600.3", "f"},
      {u"ms3 300.1", ""},
      {u"ms3 600.3@etd@sa 300.1@cid35", "f"},
      {u"ms3 600.3@etd@sa 300.1@hcd35", ""},
      {u"pr 184.1", "j"},
      {u"pr 184.1@25", ""},
      {u"[400-2000]", "ab"},
      {u"[400.01-2000]", ""},
      {u"[440.19-449.81]", "k"},
      {u"SIM [199-250, 250-301]", "i"},
      {u"SIM [199-250, 250-302]", ""},
  };
  const std::vector<CScanEvent> events = Events();
  for (const auto& [text, expected] : cases) {
    const CFilter filter = FilterFrom(text);
    std::string chosen;
    // The position of an event is its letter, so reordering the events would change the meaning of
    // every expected string.
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i].TestScan(&filter) == 1) chosen += static_cast<char>('a' + i);
    }
    EXPECT_EQ(chosen, expected) << CString(text);
  }
}

/// A filter of an MSn chain, an event, and whether the filter passes it.
struct Chain {
  const char16_t* filter;
  const char16_t* event;
  bool passes;
};

// Tries each filter on its own event only. The span lets the tests pass tables of different
// lengths, and a failure shows both texts.
void ExpectChains(std::span<const Chain> cases) {
  for (const auto& [filter, event, passes] : cases) {
    const CFilter parsed = FilterFrom(filter);
    EXPECT_EQ(EventFrom(event).TestScan(&parsed), passes ? 1 : 0)
        << CString(filter) + u" on " + event;
  }
}

// In an MSn chain it is not enough that the scan has the activations somewhere; they must come in
// the filter's order. A filter of cid then hcd fails on a scan of hcd then cid, though both are
// there. A precursor without an activation still takes its place in the chain. The precursors of a
// multiplexed ms2 scan may come in a different order, as the last case shows.
TEST(Selection, TheActivationsOfAChainComeInItsOrder) {
  const Chain cases[] = {
      {u"ms3 100@hcd30 200@cid30", u"ms3 100@hcd30 200@cid30", true},
      {u"ms3 100@cid30 200@hcd30", u"ms3 100@hcd30 200@cid30", false},
      {u"ms3 100 200@cid", u"ms3 100@cid30 200@hcd30", false},
      {u"ms3 100 200@hcd", u"ms3 100@cid30 200@hcd30", true},
      {u"ms3 100@hcd 200", u"ms3 100@cid30 200@hcd30", false},
      // The further activation of the first precursor cannot serve the second.
      {u"ms3 100@hcd 100@etd", u"ms3 100@hcd@etd 200@cid", false},
      {u"ms3 100@hcd@etd 200@cid", u"ms3 100@hcd@etd 200@cid", true},
      {u"ms4 100@cid 200@hcd 300@etd", u"ms4 100@cid 200@hcd 300@etd", true},
      {u"ms4 100@cid 200@hcd 300@etd", u"ms4 100@cid 200@etd 300@hcd", false},
      {u"ms4 100@cid 200 300@etd", u"ms4 100@cid 200@etd 300@hcd", false},
      {u"ms4 100@cid 200 300@hcd", u"ms4 100@cid 200@etd 300@hcd", true},
      // A precursor of a short chain cannot use the reactions of the precursors after it.
      {u"ms3 600.3@hcd", u"ms3 600.3@hcd35 300.1@cid35", true},
      {u"ms3 600.3@cid", u"ms3 600.3@hcd35 300.1@cid35", false},
      {u"ms4 100@cid 200@etd", u"ms4 100@hcd30 200@cid30 300@etd30", false},
      {u"ms4 100@hcd 200@cid", u"ms4 100@hcd30 200@cid30 300@etd30", true},
      // Two activations of one precursor may be found in one of its reactions.
      {u"ms3 100 200@cid@cid30", u"ms3 100@cid35 200@cid30", true},
      {u"msx ms2 100@cid 200@hcd", u"msx ms2 200@hcd 100@cid", true},
  };
  ExpectChains(cases);
}

// The first case shows why place alone would mislead. The scan has three reactions: 100 with hcd,
// 100 with etd and 300 with hcd. The filter's first precursor takes the etd of the second
// reaction, so its second, 100 with hcd, can only take the third, whose mass is 300, and the
// filter fails. Comparing the second precursor with the second reaction would have found 100 and
// passed it.
TEST(Selection, APrecursorsMassIsThatOfTheReactionsWhoseActivationsItTakes) {
  // Where the precursors of filter and scan have different numbers of activations, the place of a
  // precursor in the filter's list is not that of its reaction in the scan's.
  const Chain cases[] = {
      {u"ms3 100@etd 100@hcd", u"ms3 100@hcd30@etd35 300@hcd35", false},
      {u"ms3 100@etd 300@hcd", u"ms3 100@hcd30@etd35 300@hcd35", true},
      {u"ms3 100@etd 100@hcd", u"ms3 100@hcd30@etd35 100@hcd35", true},
      {u"ms3 200@hcd 200@hcd@cid", u"ms3 200@cid@hcd 300@hcd@cid", false},
      {u"ms3 200@hcd 300@hcd@cid", u"ms3 200@cid@hcd 300@hcd@cid", true},
      {u"ms3 200@hcd 200@hcd@cid", u"ms3 200@cid@hcd 200@hcd@cid", true},
      {u"ms3 100@cid 100@hcd", u"ms3 100@cid30@etd30 250@hcd30", false},
      {u"ms3 100@cid 250@hcd", u"ms3 100@cid30@etd30 250@hcd30", true},
      {u"ms3 100@cid 250@etd", u"ms3 100@cid30@etd30 250@hcd30", false},
      {u"ms4 100@cid 100@hcd 100@etd", u"ms4 100@cid@hcd 100@hcd 300@etd", false},
      {u"ms4 100@cid 200@hcd 300@etd", u"ms4 100@cid@hcd 200@hcd 300@etd", true},
      // A filter may also name more activations of a precursor than the scan's reactions hold.
      {u"ms3 100@cid@cid30 200@hcd", u"ms3 100@cid30 200@hcd30", true},
      {u"ms3 100@cid@cid30 250@hcd", u"ms3 100@cid30 200@hcd30", false},
  };
  ExpectChains(cases);
}

// The limits are compared to within half of the second decimal. A low mass of 400.005 still counts
// as 400.00, while 400.006 is too far off.
TEST(Selection, ARangeMatchesTheTextThatItWasRoundedTo) {
  const CFilter filter = FilterFrom(u"[400-2000]");
  EXPECT_EQ(EventFrom(u"[400.005-1999.995]").TestScan(&filter), 1);
  EXPECT_EQ(EventFrom(u"[400.006-2000]").TestScan(&filter), 0);
  // With no filter the event that just failed passes.
  EXPECT_EQ(EventFrom(u"[400.006-2000]").TestScan(nullptr), 1);
}

// An empty list of names matches nothing, but an empty name in the list matches an event that has
// none. Otherwise one of the names must equal the event's in full, apart from case; the beginning
// "caffein" is not enough.
TEST(Selection, CompoundNamesIgnoreCase) {
  CScanEvent event;
  EXPECT_FALSE(event.TestCompoundNames({}));
  EXPECT_TRUE(event.TestCompoundNames({u""}));
  event.Name(u"Caffeine");
  EXPECT_TRUE(event.TestCompoundNames({u"x", u"cAFFEINE"}));
  EXPECT_FALSE(event.TestCompoundNames({u"caffein"}));
}

}  // namespace
}  // namespace Vexmoor::test

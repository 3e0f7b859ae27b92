/*
 * Compares, merges and sorts scan events and filters. Equality, order and matching use different
 * keys and tolerances, so pairs are listed with the answer of each. A merged filter has to pass
 * each event that one of its two sources passed, and its text, parsed again, has to select the
 * same events as the filter itself. Filters and events are therefore built from text, merged with
 * +=, written out, read back and run against lists of events. The merge may widen a selection but
 * must not narrow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <random>
#include <span>

#include "support/scan_events.h"
#include "vexmoor/scanevent/merge_sort.h"

namespace Vexmoor::test {
namespace {

TEST(EventComparison, EqualityAndOrderEachHaveTheirOwnKeys) {
  CScanEvent base = EventFrom(u"FTMS + c Full ms2 445.12@hcd35 [120-900]");
  // One calibrator and one source voltage are added so that cases can change them by position; the
  // text itself gives the event neither.
  base.NumMassCalibrators(1);
  base.NumSourceFragmentationValues(1);
  const struct {
    const char* what;
    std::function<void(CScanEvent&)> change;
    // Equality and order do not follow from each other. A precursor mass higher by 0.0000005 is
    // still equal but sorts later, while another isolation width makes events unequal without
    // giving them an order.
    bool equal;
    // The sign of `base.Compare(other)`: -1 where the base comes first. A calibrator that differs
    // by 0.009 gives 0, and one that differs by 0.01 gives -1.
    int order;
  } cases[] = {
      {"flags", [](CScanEvent& e) { e.IsCustom(1); }, true, 0},
      {"width", [](CScanEvent& e) { e.Reaction(0).IsolationWidth(3); }, false, 0},
      {"tiny mass", [](CScanEvent& e) { e.Reaction(0).PrecursorMass(445.1200005); }, true, -1},
      {"no energy", [](CScanEvent& e) { e.Reaction(0).CollisionEnergyValid(0); }, false, 1},
      {"tiny range", [](CScanEvent& e) { e.Range(0).HighMass(900.0000004); }, true, -1},
      {"range", [](CScanEvent& e) { e.Range(0).LowMass(119.9999994); }, false, 1},
      {"fine calibrator", [](CScanEvent& e) { e.MassCalibrator(0) = 0.009; }, false, 0},
      {"calibrator", [](CScanEvent& e) { e.MassCalibrator(0) = 0.01; }, false, -1},
      {"fine voltage", [](CScanEvent& e) { e.SourceFragmentationValue(0) = 0.009; }, true, 0},
      {"voltage", [](CScanEvent& e) { e.SourceFragmentationValue(0) = -0.01; }, false, 1},
      {"idle detector", [](CScanEvent& e) { e.DetectorValue(0.01); }, false, 0},
      {"idle MPD", [](CScanEvent& e) { e.MultiPhotonDissociationValue(0.01); }, true, 0},
      {"HCD", [](CScanEvent& e) { e.HigherenergyCiD(SFHigherenergyCiD::On); }, true, 1},
      {"CV type", [](CScanEvent& e) { e.CompensationVoltageType(SFSourceCIDType::Ramp); }, true, 1},
      {"name", [](CScanEvent& e) { e.Name(u"a"); }, true, -1},
      {"signed order", [](CScanEvent& e) { e.MSOrder(SFMSOrder::Parent); }, false, 1},
      {"order before polarity",
       [](CScanEvent& e) {
         // Both keys change, and the result is -1, as for a higher MS order alone, which shows
         // that the order is compared before the polarity.
         e.MSOrder(SFMSOrder::MS3);
         e.Polarity(SFPolarity::Negative);
       },
       false, -1},
  };
  for (const auto& [what, change, equal, order] : cases) {
    // Each case starts from a fresh copy, so changes do not pile up.
    CScanEvent other = base;
    change(other);
    EXPECT_EQ(base == other, equal) << what;
    // Only the sign of the result is fixed, so it is clamped. The reversed call must give the
    // opposite sign, which sorting relies on.
    EXPECT_EQ(std::clamp(base.Compare(other), -1, 1), order) << what;
    EXPECT_EQ(std::clamp(other.Compare(base), -1, 1), -order) << what;
  }
}

TEST(FilterComparison, EqualityOrderAndMatchingEachHaveTheirOwnKeys) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    bool equal;
    int order;
    // Matching is neither looser nor stricter than equality throughout. Masses 0.004 apart are
    // equal here but do not match, while a filter that names a source and one that names another
    // are unequal and still match.
    int matches;
    // Looks at the precursor masses alone: the same mass with another energy still counts as the
    // same parent, and filters without a precursor give 0.
    int sameParent;
  } cases[] = {
      {u"ms2 445.120", u"ms2 445.122", true, 0, 1, 1},
      {u"ms2 445.120", u"ms2 445.124", true, 0, 0, 1},
      {u"ms2 445.120", u"ms2 445.126", false, -1, 0, 0},
      {u"[100-200]", u"[100.004-200]", false, 0, 0, 0},
      {u"ms", u"ms [100-200]", false, -1, 1, 0},
      {u"t", u"!t", false, 0, 0, 0},
      {u"ESI", u"EI", false, 1, 1, 0},
      {u"ms2 1@cid35", u"ms2 1@hcd35", false, 0, 1, 1},
      {u"ms2 1@cid35", u"ms2 1@cid35.4", false, -1, 1, 0},
      {u"ms2 1@cid35", u"ms2 1@cid36", false, -1, 0, 0},
      {u"ms2 1@cid35", u"ms2 1@cid", false, 0, 0, 1},
      {u"det=0", u"det=0.02", false, -1, 1, 0},
      {u"mpd@30", u"mpd@20", false, 1, 0, 0},
      {u"sid=5", u"sid=6", false, -1, 0, 0},
      {u"cv=5", u"cv=6", false, 0, 0, 0},
      {u"hcd", u"etd", true, 0, 1, 0},
      {u"+ ms", u"- ms2", false, -1, 0, 0},
      {u"{1,2}", u"{0,3}", false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.a) + u" against " + c.b);
    CFilter a = FilterFrom(c.a, 3);
    // Only `a` gets this resolution, and the comparisons below use that of the left filter. With
    // it 445.120 equals 445.124 but not 445.126.
    a.FilterMassResolution(0.01);
    const CFilter b = FilterFrom(c.b, 3);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a.Compare(b), c.order);
    // The 0.5 is what energies may differ by: 35 matches 35.4 but not 36.
    EXPECT_EQ(a.PassFilter(b, 0, 0.5), c.matches);
    EXPECT_EQ(a.SameParentMass(&b), c.sameParent);
  }
}

TEST(FilterComparison, ToleranceIsTheLeftFiltersAndNarrowsForDependentScans) {
  CFilter coarse = FilterFrom(u"ms2 100", 0);
  const CFilter fine = FilterFrom(u"ms2 100.3");
  // The left filter was read with no decimals, so 100 and 100.3 are the same to it. The finer
  // filter tells them apart, which makes equality one that depends on the side.
  EXPECT_TRUE(coarse == fine);
  EXPECT_FALSE(fine == coarse);
  // The mass tolerance passed in lets the finer filter match where its equality fails.
  EXPECT_EQ(fine.PassFilter(coarse, 0.7, 0), 1);
  // The masses are still 100 and 100.3, but a dependent scan is held to a narrower tolerance, and
  // 0.3 is now too far.
  coarse.Dependent(SFDep::On);
  EXPECT_EQ(coarse.SameParentMass(&fine), 0);

  CFilter values;
  // The value alone does not count while the dissociation itself is not asked for. A detector
  // value, set next, counts by itself.
  values.MultiPhotonDissociationValue(0.01);
  EXPECT_TRUE(values == CFilter());
  values.DetectorValue(0.01);
  EXPECT_FALSE(values == CFilter());
}

TEST(FilterMerge, KeepsWhatBothHaveInCommon) {
  // Each row has two filters and the text of their merge; trailing and doubled spaces are part of
  // that text. Settings that differ are dropped, as FTMS and ITMS are in the first row. Energies
  // of 35 and 30 leave the activation without an energy, and different activations leave the bare
  // mass. Ranges that differ are dropped together with the source value that went with them.
  const char16_t* const cases[][3] = {
      {u"FTMS + c ms2 300@hcd35 [50-90]", u"ITMS + p ms2 300@hcd35 [50-90]",
       u"+ ms2 300@hcd35 [50-90]"},
      {u"ms2 300@hcd35", u"ms2 300@hcd30", u"ms2 300@hcd "},
      {u"ms2 300@hcd", u"ms2 300@hcd", u"ms2 300@hcd "},
      {u"ms2 300@hcd35", u"ms2 300@cid35", u"ms2 300 "},
      {u"ms3 300@etd25@hcd20 200@cid", u"ms3 300@etd25@hcd20 200@sa", u"ms3 300@etd25@hcd20 200 "},
      {u"ms2 300@etd25@hcd20", u"ms2 300@etd20@hcd20", u"ms2 300@etd@hcd20 "},
      // A test asks nothing of the activations after one that is open.
      {u"ms2 300@etd25@hcd20", u"ms2 300@etd25@cid20", u"ms2 300@etd25 "},
      {u"ms3 300@hcd@etd 300@cid", u"ms3 300@hcd 300@etd@cid", u"ms3 "},
      {u"ms2 300@hcd35", u"ms2 300.02@hcd35", u"ms2 "},
      {u"sid=5 ms [50-90]", u"sid=5 ms [50-91]", u"ms "},
      {u"{1,2} cv=5 ms", u"{3,4} !cv ms3", u"{1,2}  cv=5  "},
      {u"det=0 mpd@5", u"det=1 mpd@6", u""},
      {u"det=1 mpd@5", u"det=2 mpd@5", u"det=1 mpd@5 "},
      {u"sid [100-200@10, 300-400@20]", u"sid [100-200@15, 300-400@20]", u"sid [100-200, 300-400]"},
  };
  for (const auto& [a, b, merged] : cases) {
    // The merge is not symmetric in all settings: det=1 with det=2 keeps the value of the left
    // side.
    EXPECT_EQ((FilterFrom(a) += FilterFrom(b)).GetFilterString(0, -1, 0), merged);
  }
  // The text shows only part of the state, so the number of values is checked too: a shared one
  // stays, and two that differ are removed rather than kept as an empty entry.
  EXPECT_EQ((FilterFrom(u"sid=5") += FilterFrom(u"sid=5")).NumSourceFragmentationValues(), 1);
  EXPECT_EQ((FilterFrom(u"sid=5") += FilterFrom(u"sid=6")).NumSourceFragmentationValues(), 0);
}

TEST(FilterMerge, PassesEveryScanThatEitherFilterPassed) {
  const char16_t* const filters[] = {
      u"ms2 100@hcd",
      u"ms2 100@hcd35",
      u"ms2 100@hcd30",
      u"ms2 100@cid35",
      u"ms2 100",
      u"ms2 100@35",
      u"ms2 100@etd25@hcd20",
      u"ms2 100@etd25@cid20",
      u"ms2 100@etd@hcd",
      u"ms3 100@hcd35 200@cid",
      u"ms3 100@cid35 200@etd30",
      u"ms3 100@hcd@etd 100@cid",
      u"ms3 100@hcd 100@etd@cid",
  };
  const char16_t* const events[] = {
      u"ms2 100@hcd35",
      u"ms2 100@hcd30",
      u"ms2 100@cid35",
      u"ms2 100@etd25@hcd20",
      u"ms2 100@etd25@cid20",
      u"ms2 100@etd30@hcd35",
      u"ms3 100@hcd35 200@cid30",
      u"ms3 100@cid35 200@etd30",
      u"ms3 100@hcd35 200@etd30",
      u"ms3 100@hcd35@etd20 100@cid35",
      u"ms3 100@hcd30 100@etd20@cid35",
  };
  int passed = 0;
  for (const char16_t* a : filters) {
    // Running through all pairs covers both orders of each merge as well as a filter merged with
    // itself.
    for (const char16_t* b : filters) {
      const CFilter first = FilterFrom(a);
      const CFilter second = FilterFrom(b);
      CFilter merged = first;
      merged += second;
      for (const char16_t* text : events) {
        const CScanEvent event = EventFrom(text);
        // Events that neither filter passes say nothing, since a merge may be wider than both.
        // hcd35 with hcd30, for example, becomes hcd with any energy.
        if (event.TestScan(&first) == 0 && event.TestScan(&second) == 0) continue;
        ++passed;
        EXPECT_EQ(event.TestScan(&merged), 1)
            << CString(a) + u" += " + b + u" gives " + merged.GetFilterString() + u" for " + text;
      }
    }
  }
  // Without this count the test would succeed even if the loop above skipped each event.
  EXPECT_GT(passed, 100);  // the events are ones that these filters select
}

TEST(FilterMerge, AcceptsAnyValueWhereTheValuesDiffer) {
  const auto mpd = [](double value) {
    CScanEvent event = EventFrom(u"ms");
    // The setting is switched on together with its value, as a filter such as mpd@35 asks for
    // both.
    event.MultiPhotonDissociation(SFMultiPhotonDissociation::On);
    event.MultiPhotonDissociationValue(value);
    return event;
  };
  const auto ecd = [](double value) {
    CScanEvent event = EventFrom(u"ms");
    event.ElectronCaptureDissociation(SFElectronCaptureDissociation::On);
    event.ElectronCaptureDissociationValue(value);
    return event;
  };
  const auto sid = [](double first, double second) {
    CScanEvent event = EventFrom(u"ms [100-200, 300-400]");
    event.SourceFragmentation(SFSourceCID::On);
    event.SourceFragmentationType(SFSourceCIDType::PerRange);
    // The event has two ranges, and the values belong to them in order, so their number must be 2
    // before they are written.
    event.NumSourceFragmentationValues(2);
    event.SourceFragmentationValue(0) = first;
    event.SourceFragmentationValue(1) = second;
    return event;
  };
  // Each filter selects the event beside it.
  const struct {
    const char16_t* first;
    CScanEvent firstEvent;
    const char16_t* second;
    CScanEvent secondEvent;
  } cases[] = {
      {u"mpd@35", mpd(35), u"mpd@40", mpd(40)},
      {u"ecd@35", ecd(35), u"ecd@40", ecd(40)},
      {u"sid [100-200@10, 300-400@20]", sid(10, 20), u"sid [100-200@15, 300-400@20]", sid(15, 20)},
  };
  for (const auto& [first, firstEvent, second, secondEvent] : cases) {
    const CFilter a = FilterFrom(first);
    const CFilter b = FilterFrom(second);
    ASSERT_EQ(firstEvent.TestScan(&a), 1) << CString(first);
    ASSERT_EQ(secondEvent.TestScan(&b), 1) << CString(second);
    // The first event must fail the second filter beforehand. Otherwise the merged filter could
    // pass it without having widened anything: for mpd@35 and mpd@40 the merge has to accept both
    // values, not just one of them.
    ASSERT_EQ(firstEvent.TestScan(&b), 0) << CString(second);
    CFilter merged = a;
    merged += b;
    EXPECT_EQ(firstEvent.TestScan(&merged), 1) << CString(first) + u" += " + second;
    EXPECT_EQ(secondEvent.TestScan(&merged), 1) << CString(first) + u" += " + second;
  }
}

/// An event of the ranges [100-200, 300] with source fragmentation or compensation voltage on, of
/// a type, with values. The other setting may be anything.
CScanEvent SourceEvent(bool fragmentation, SFSourceCIDType type, std::vector<double> values) {
  CScanEvent event = EventFrom(u"ms [100-200, 300]");
  event.SourceFragmentation(fragmentation ? SFSourceCID::On : SFSourceCID::Any);
  // The type belongs to whichever setting is on, and the other is left at Any so that it takes no
  // part in a test.
  event.SourceFragmentationType(fragmentation ? type : SFSourceCIDType::Any);
  event.CompensationVoltage(fragmentation ? SFCompensationVoltage::Any : SFCompensationVoltage::On);
  event.CompensationVoltageType(fragmentation ? SFSourceCIDType::Any : type);
  // Both settings keep their values in this one list, so it is filled in the same way for a source
  // fragmentation and for a compensation voltage.
  event.NumSourceFragmentationValues(static_cast<int>(values.size()));
  for (int i = 0; i < event.NumSourceFragmentationValues(); ++i) {
    event.SourceFragmentationValue(i) = values[static_cast<std::size_t>(i)];
  }
  return event;
}

/// Source fragmentation for each range, at 10 and 20, and one compensation voltage.
CScanEvent SourceAndVoltageEvent() {
  CScanEvent event = SourceEvent(true, SFSourceCIDType::PerRange, {10, 20});
  event.CompensationVoltage(SFCompensationVoltage::On);
  event.CompensationVoltageType(SFSourceCIDType::Single);
  return event;
}

/// Each of `cases` is two filters and the text of their merge, which must pass every event that
/// either passes and read back to a filter that passes exactly the same events.
void ExpectMergedTextsReadBack(std::span<const std::array<const char16_t*, 3>> cases,
                               std::span<const CScanEvent> events) {
  for (const auto& [a, b, text] : cases) {
    SCOPED_TRACE(CString(a) + u" += " + b);
    const CFilter first = FilterFrom(a);
    const CFilter second = FilterFrom(b);
    CFilter merged = first;
    merged += second;
    // This compares the characters, not the pointers. A filter merged with an equal one has to
    // stay as selective as it was, which the checks on events alone would show only for the events
    // listed.
    if (CString(a) == b) {
      EXPECT_TRUE(merged.SelectsExactlyAs(first));
    }
    const CString written = merged.GetFilterString(0, -1, 0);
    EXPECT_EQ(written, CString(text));
    // From here on the text stands on its own: whatever the merged filter holds but cannot write
    // is lost, and shows up as a difference below.
    const CFilter readBack = FilterFrom(written);
    std::string selected;  // for the message: which events the merged filter passes
    for (int i = 0; i < std::ssize(events); ++i) {
      const CScanEvent& event = events[static_cast<std::size_t>(i)];
      const int passes = event.TestScan(&merged);
      // Event 0 is written as a, event 1 as b and so on, with a dot for one that is refused, so
      // the lists have to stay short enough for letters.
      selected += passes != 0 ? static_cast<char>('a' + i) : '.';
      // This direction alone is required: an event that both filters refused may pass the merge.
      if (event.TestScan(&first) != 0 || event.TestScan(&second) != 0) {
        EXPECT_EQ(passes, 1) << "event " << i;
      }
      // Between the merged filter and its text the agreement has to be exact, in what passes and
      // in what does not.
      EXPECT_EQ(event.TestScan(&readBack), passes) << "event " << i << " of " << selected;
    }
  }
}

TEST(FilterMerge, WritesTextThatSelectsWhatTheMergedFilterSelects) {
  using T = SFSourceCIDType;
  // The events differ in one value at a time, such as {10, 35} from {10, 50} and {20, 35}, so a
  // value that is lost, kept too long or moved to another range changes which of them pass.
  const CScanEvent events[] = {
      SourceEvent(true, T::Single, {30}),       SourceEvent(true, T::Single, {35}),
      SourceEvent(true, T::Single, {50}),       SourceEvent(true, T::Ramp, {10, 20}),
      SourceEvent(true, T::Ramp, {10, 30}),     SourceEvent(true, T::PerRange, {10, 35}),
      SourceEvent(true, T::PerRange, {10, 50}), SourceEvent(true, T::PerRange, {20, 35}),
      SourceEvent(true, T::PerRange, {10, 20}), SourceEvent(false, T::Single, {7}),
      SourceEvent(false, T::Single, {8}),       SourceEvent(false, T::PerRange, {5, 7}),
      SourceEvent(false, T::PerRange, {5, 8}),  SourceAndVoltageEvent(),
  };
  // The side matters. Where the left filter leaves range 300 open and the right one gives 20, the
  // shared 10 stays written. Where the left one gives 20 and the right one leaves the range open,
  // the 10 goes as well, and the text is sid [100-200, 300]. Reducing the rows to one order of
  // filters would lose this.
  const std::array<const char16_t*, 3> cases[] = {
      // A merge with the same filter changes nothing.
      {u"sid [100-200, 300@35]", u"sid [100-200, 300@35]", u"sid [100-200, 300@35]"},
      {u"sid [100-200@10, 300]", u"sid [100-200@10, 300]", u"sid [100-200@10, 300]"},
      {u"cv [100-200@5, 300@7]", u"cv [100-200@5, 300@7]", u"cv [100-200@5, 300@7]"},
      {u"sid cv=7 [100-200@10, 300]", u"sid cv=7 [100-200@10, 300]",
       u"sid cv=7  [100-200@10, 300]"},
      {u"sid=35 cv=7", u"sid=35 cv=7", u"sid=35  cv=7  "},
      {u"sid=10-20", u"sid=10-20", u"sid=10-20 "},
      // A range that this filter leaves open stays open where the other gives it a value.
      {u"sid [100-200@10, 300]", u"sid [100-200@10, 300@20]", u"sid [100-200@10, 300]"},
      {u"sid [100-200@10, 300]", u"sid [100-200@10, 300@35]", u"sid [100-200@10, 300]"},
      {u"sid [100-200@10, 300]", u"sid [100-200@10, 300@50]", u"sid [100-200@10, 300]"},
      {u"sid [100-200@35, 300-400]", u"sid [100-200@35, 300-400@35]", u"sid [100-200@35, 300-400]"},
      {u"sid cv=7 [100-200@10, 300]", u"sid cv=7 [100-200@10, 300@20]",
       u"sid cv=7  [100-200@10, 300]"},
      {u"sid [100-200, 300@35]", u"sid [100-200@10, 300@35]", u"sid [100-200, 300@35]"},
      // Values that differ are no longer written, and no value stands for another setting's.
      {u"sid [100-200@10, 300@35]", u"sid [100-200@10, 300@50]", u"sid [100-200, 300]"},
      {u"sid [100-200@10, 300@20]", u"sid [100-200@10, 300]", u"sid [100-200, 300]"},
      {u"sid [100-200@10, 300@35]", u"sid [100-200, 300]", u"sid [100-200, 300]"},
      {u"sid [100-200@10, 300@35]", u"sid [100-200@10]", u""},
      {u"cv [100-200@5, 300@7]", u"cv [100-200@5]", u"cv "},
      {u"sid=30", u"sid=35", u"sid "},
      {u"sid=10-20", u"sid=10-30", u"sid "},
      {u"sid=35 cv=7", u"sid=35 cv=8", u"sid=35  cv=7  "},
      {u"sid=30 cv=7", u"sid=35 cv=7", u"sid cv=7  "},
      {u"sid cv [100-200@10, 300@20]", u"sid cv [100-200@10, 300@30]", u"sid cv [100-200, 300]"},
      {u"sid cv [100-200@10, 300]", u"sid [100-200, 300@20]", u"sid cv [100-200, 300]"},
  };
  ExpectMergedTextsReadBack(cases, events);
}

TEST(FilterMerge, KeepsOnlyThePrecursorsThatItsTextCanName) {
  // The list has events for both sides of the merges below, for other MS orders, and with and
  // without msx. Some, such as the precursor at 200 with hcd35 alone, are there to reveal a text
  // that selects more or less than its filter.
  const CScanEvent events[] = {
      EventFrom(u"ESI ms"),
      EventFrom(u"ESI ms2 100@cid35"),
      EventFrom(u"ESI ms3 100@cid35 200@cid30"),
      EventFrom(u"ms2 200@etd25@etd30"),
      EventFrom(u"ms2 200@hcd35@cid25"),
      EventFrom(u"ms2 200@sa35@pqd30"),
      EventFrom(u"ms2 100@etd30"),
      EventFrom(u"ms2 100@hcd35"),
      EventFrom(u"ms2 100@sa35@pqd25"),
      EventFrom(u"ms2 100@hcd35@etd25"),
      EventFrom(u"msx ms2 100@hcd35 200@cid35"),
      EventFrom(u"msx ms2 300@cid35@sa25"),
      EventFrom(u"!msx ms2 100@hcd35 200@cid35"),
      EventFrom(u"pr 100@hcd25"),
      EventFrom(u"pr 100@sa30"),
      EventFrom(u"ms2 200@hcd35"),
      EventFrom(u"msx ms2 100@hcd20"),
  };
  // For hcd35@etd25 with hcd35@cid25 the first activation is shared and stays, and the text ends
  // before the second. The event with hcd35@etd25 must then still pass, both the merged filter and
  // the one read back.
  const std::array<const char16_t*, 3> cases[] = {
      // Where the MS order is opened, so are the precursors: a text without an order has none.
      {u"ESI ms2 100@cid", u"ESI ms3 100@cid", u"ESI "},
      {u"ESI ms 100@hcd", u"ESI pr 100", u"ESI "},
      // An entry whose activation is opened ends its group, and in an MSn chain its text is its
      // mass alone, with any energy.
      {u"ms2 200@etd@etd", u"ms2 200@hcd35@cid", u"ms2 200 "},
      {u"ms2 100@hcd@etd", u"ms2 100@cid@etd", u"ms2 100 "},
      {u"ms2 100@hcd35@etd25", u"ms2 100@hcd35@cid25", u"ms2 100@hcd35 "},
      {u"ms2 100@hcd35", u"ms2 100@cid35", u"ms2 100 "},
      {u"pr 100@hcd25", u"pr 100@sa25", u"pr 100@25 "},
      // Without "msx" a text names no more precursors without an activation than its order has.
      {u"ms2 100@hcd 200@hcd", u"ms2 100@cid 200@cid", u"ms2 100 "},
      {u"msx ms2 100 200", u"!msx ms2 100 200", u"ms2 100 "},
      {u"msx ms2 100@hcd 200@cid", u"!msx ms2 100@hcd 200@cid", u"ms2 100@hcd 200@cid "},
      {u"msx ms2 100 200", u"msx ms2 100 200", u"msx ms2 100 200 "},
      // A multiplexed precursor may stand anywhere, so its mass alone asks no more than it does.
      {u"msx ms2 300@cid@pqd", u"msx ms2 300@cid@hcd", u"msx ms2 300@cid 300 "},
      // A chain's energy without an activation is tested only where it is a lone precursor, which
      // a merge that shortens the chain must not make it.
      {u"ms2 200@20 300@hcd20", u"ms2 200@20 300@etd20", u"ms2 200 "},
      {u"msx ms2 100@35 100@35", u"!msx ms2 100@35 100@35", u"ms2 100 "},
  };
  ExpectMergedTextsReadBack(cases, events);
}

// A further activation that accepts any activation, as a filter made from an event or in code may
// have, would be written as a bare mass, which reads back as a precursor and which the parser
// counts among those that the MS order allows. A test asks nothing of it, so a merge drops it.
TEST(FilterMerge, CountsAFurtherActivationOfAnyAmongTheBareMasses) {
  // Entry 1 is the second activation, the cid without an energy. Only its activation code is
  // replaced by Any; the other bits of the word stay, among them the one that marks it as a
  // further activation of the precursor before it.
  const auto withOpenFurtherActivation = [](const char16_t* text) {
    CFilter filter = FilterFrom(text);
    const std::uint32_t word = filter.PrecursorEnergyIsValidEx(1);
    filter.PrecursorEnergyIsValidEx(1,
                                    (word & ~kActivationCode) | ActivationBits(SFActivation::Any));
    return filter;
  };
  const CFilter first = withOpenFurtherActivation(u"ms2 200@cid20@cid 200@etd25@sa35");
  const CFilter second = withOpenFurtherActivation(u"ms2 200@cid20@cid 200@cid25@sa35");
  // Makes sure that the changed entry is still a further activation, as otherwise the test would
  // check an ordinary precursor.
  ASSERT_NE(first.PrecursorEnergyIsValidEx(1) & kMultipleActivation, 0U);
  CFilter merged = first;
  merged += second;
  const CString written = merged.GetFilterString(0, -1, 0);
  // The open entry is gone, so the only bare mass is the second 200, whose activations etd and cid
  // differ. The sa35 after it goes too, as nothing is asked after an open activation.
  EXPECT_EQ(written, u"ms2 200@cid20 200 ");
  const CFilter readBack = FilterFrom(written);  // fails where the parser refuses the text
  for (const char16_t* text : {u"ms2 200@cid20", u"ms2 200@cid20 200@etd25@sa35",
                               u"ms2 200@cid20 200@cid25@sa35", u"ms2 200@cid20@hcd30 200@sa35"}) {
    const CScanEvent event = EventFrom(text);
    if (event.TestScan(&first) != 0 || event.TestScan(&second) != 0) {
      EXPECT_EQ(event.TestScan(&merged), 1) << CString(text).ToUtf8();
    }
    // The filters differ from what their texts would give, so the events test the merged filter
    // itself and not only its spelling.
    EXPECT_EQ(event.TestScan(&readBack), event.TestScan(&merged)) << CString(text).ToUtf8();
  }
}

TEST(FilterMerge, LeavesAnEntryOpenOnlyWhereEachRangeHasOne) {
  // Outside a list with an entry for each range, an entry that is not set moves the test on to no
  // other value: [not set, 35] tests 35 and [30, 35] tests 30 against a scan's single value.
  CFilter open = FilterFrom(u"sid=30");
  open.NumSourceFragmentationValues(2);
  // The last argument says whether the entry is set. This one is not, so the 0.0 is no value to
  // test against, and the 35 in the next entry decides.
  open.SourceFragmentationValue(0, 0.0, 0);
  open.SourceFragmentationValue(1, 35.0, 1);
  CFilter both = FilterFrom(u"sid=30");
  both.NumSourceFragmentationValues(2);
  // Entry 0 keeps the 30 from the text, so this filter tests 30 and does not get as far as 35.
  both.SourceFragmentationValue(1, 35.0, 1);
  const CScanEvent at30 = SourceEvent(true, SFSourceCIDType::Single, {30});
  const CScanEvent at35 = SourceEvent(true, SFSourceCIDType::Single, {35});
  // These results fix the starting point: the first filter passes 35 but not 30, and the second
  // passes 30.
  ASSERT_EQ(at30.TestScan(&open), 0);
  ASSERT_EQ(at35.TestScan(&open), 1);
  ASSERT_EQ(at30.TestScan(&both), 1);
  CFilter merged = open;
  merged += both;
  // Leaving entry 0 open and keeping the shared 35 would look like a correct merge but would
  // refuse the event at 30. Both values have to go.
  EXPECT_EQ(at30.TestScan(&merged), 1);
  EXPECT_EQ(at35.TestScan(&merged), 1);
}

TEST(MergeSort, IsStableAndSurvivesAnOrderThatContradictsItself) {
  std::mt19937 random(1);
  std::vector<int> items(101);
  std::iota(items.begin(), items.end(), 0);
  const std::vector<int> all = items;
  // The answers are random and contradict each other, an order for which the standard sorts have
  // undefined behaviour. No particular result is expected, only that the sort ends and that no
  // item is lost or doubled.
  MergeSort(items, [&](int, int) { return random() % 2 == 0; });
  EXPECT_TRUE(std::ranges::is_permutation(items, all));

  const auto byLastDigit = [](int a, int b) { return a % 10 < b % 10; };
  // The items are still shuffled from the first sort. Each last digit occurs ten times or more
  // among 0 to 100, so the comparison with the standard stable sort also shows whether equal items
  // keep their order.
  std::vector<int> expected = items;
  std::ranges::stable_sort(expected, byLastDigit);
  MergeSort(items, byLastDigit);
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace Vexmoor::test

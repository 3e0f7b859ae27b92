/*
 * Checks the readable printout of an instrument method, from the whole text down to the line for
 * one scan event and the search for the event on which another depends. Whole texts come from
 * Printout, which compares the returned line count as well. The tests look for parts of the text,
 * so a change elsewhere in the layout does not disturb them. Scan events and segments are loaded
 * from built bytes, which allows values that have no name in the enumerations.
 */
#include "vexmoor/instmethod/printout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/inst_method_bytes.h"
#include "support/records.h"
#include "vexmoor/instmethod/instfile.h"

namespace Vexmoor::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Also checks the line count, which is `extraLines` more than the text has.
std::string Printout(const CInstfile& method, int extraLines = 0) {
  // Starts with content so that a translation that appends instead of replacing shows up in tests
  // of the beginning.
  CString text = u"left over";
  const int lines = TranslateExpMethod(method, text);
  EXPECT_EQ(lines, std::ranges::count(text, u'\n') + extraLines);
  return text.ToUtf8();
}

TEST(Printout, NamesTheAuthorsAndTheDateOfTheHeader) {
  CInstfile method;
  method.Header().WhoCreatedId(u"ann");
  method.Header().WhoChangedId(u"bob");
  // Month and day are printed without leading zeros, and at hour 23 a shift to another time zone
  // could change the day.
  method.Header().SetTimeChanged({.wYear = 2003, .wMonth = 2, .wDay = 7, .wHour = 23});
  EXPECT_THAT(Printout(method),
              StartsWith("Creator: ann                   Last modified: 2/7/2003 by bob\r\n"
                         "Summary: (none)\r\n"));
  method.Header().WriteDesc(u"100%d\r\nmore");
  // The percent sign has to come through as it is, so the description must not serve as a format.
  // Its own line break is not counted, hence one line fewer than the text has.
  EXPECT_THAT(Printout(method, -1), HasSubstr("Summary: 100%d\r\nmore\r\n"));
}

TEST(Printout, DevicesUnderContactClosureShowNoSettings) {
  CInstfile method;
  method.InstConfig().ASControl(InstrumentControl::ContactClosure);
  method.InstConfig().LCControl(InstrumentControl::ContactClosure);
  method.RunInfo().Solvent().SolventA = u"water";
  method.RunInfo().Solvent().SolventD = u"methanol";
  CDumpValve& valve = method.MSMethod().DumpValve();
  valve.UseDumpValve(1);
  valve.StartFlowIntoMSTime(1.5);
  valve.StopFlowIntoMSTime(12);
  CSyringe& syringe = method.InletMethods().Syringe();
  syringe.SyringeType(SyringeMake::Other);
  // A value of 2 prints No, so it is not enough for the setting to be other than zero.
  syringe.StopAtEndOfRun(2);
  // Solvents are listed even when the pump is not controlled from here. B and C are empty and get
  // no line, and the number of solvents does not come from counting these names.
  EXPECT_THAT(Printout(method),
              HasSubstr("Autosampler:  controlled by contact closure\r\n\r\n"
                        "Divert Valve:  in use during run\r\n"
                        "                      Divert flow until (min):      1.50\r\n"
                        "                       Resume divert at (min):     12.00\r\n\r\n"
                        "HPLC:  controlled by contact closure\r\n\r\n"
                        "Number of solvents: 1\r\n"
                        "Solvent A = water\r\n"
                        "Solvent D = methanol\r\n\r\n"
                        "'Other' Syringe Settings:\r\n\r\n"
                        "Flow Rate (µL/min) : 3.00        Inner Diameter (mm) : 0.50\r\n"
                        "Stop Syringe Pump at End of Run : No\r\n"));

  // Values without a name fall between the known cases: the pump gets its heading but no program,
  // and the syringe is called 'Other' yet shows a volume where the real Other shows a diameter.
  method.InstConfig().LCControl(InstrumentControl{2});
  syringe.SyringeType(SyringeMake{3});
  EXPECT_THAT(Printout(method), AllOf(HasSubstr("HPLC Settings:"), Not(HasSubstr("Pump program")),
                                      HasSubstr("'Other'"), HasSubstr("Volume (µL) : 250.00")));
}

TEST(Printout, ThePumpProgramHasAColumnForEachSolvent) {
  CInstfile method;
  method.RunInfo().ColumnInfo().ColumnID(u"C18");
  method.InletMethods().Syringe().SyringeType(SyringeMake::Hamilton);
  CLCMethod& lc = method.InletMethods().LCMethod();
  // The second percentage of the first row is what adds the %B column.
  lc.Column(0).StartPercent(1) = 5;
  // This row holds a single percentage, 80, so its second column is filled with 0.
  lc.Column(1) = Loaded<CLCTable>(Bytes().F64(12.5).F64(1).Zeros(8).I32(1).I32(80));
  const std::string text = Printout(method);
  // The line with the column description appears only when there is one.
  EXPECT_THAT(text, HasSubstr("10.00\r\nColumn description: C18\r\nInner diameter"));
  EXPECT_THAT(text, HasSubstr("   Time (min)    Flow rate (mL/min)   %A    %B        \r\n"
                              " 1:       0.00           0.20        100     5\r\n"
                              " 2:      12.50           1.00         80     0\r\n"
                              "\r\nHamilton Syringe Settings:"));
}

TEST(Printout, MassListsBreakAfterFiveValues) {
  CInstfile method;
  // Six rejects need a second line, while five precursors fill one exactly and must not leave an
  // empty line behind. Nine ranges make the scan event wrap as well, which the line count has to
  // include.
  method.MSMethod() = Loaded<CMSMethod>(MSMethodBytes(
      66, {.collectFractions = 1,
           .rejects = {51, 52, 53, 54, 55, 1056.5},
           .precursors = {61, 62, 63, 64, 65},
           .segments = {{.events = {{.ranges = std::vector<RangeFields>(9, {100, 200})}}}}}));
  const std::string five = "        51.00        52.00        53.00        54.00        55.00\r\n";
  const std::string text = Printout(method);
  // The same list is printed in two places, and its second line is indented by the length of the
  // label before it: 17 here and 24 among the dependent settings.
  EXPECT_THAT(text, HasSubstr("\r\nFraction Collector Settings:\r\n\r\n"
                              "Trigger based on base peak intensity\r\n"
                              "Intensity threshold (counts): 100000\r\n"
                              "Reject Mass List:" +
                              five + std::string(17, ' ') + "      1056.50\r\n\r\n"));
  EXPECT_THAT(text, HasSubstr("       Reject Mass List:" + five + std::string(24, ' ') +
                              "      1056.50\r\n       Parent Mass List:        61.00"));
  EXPECT_THAT(text, HasSubstr("65.00\r\n   Default Charge State:"));

  CFractionCollector& collector = method.MSMethod().FractionCollector();
  collector.TriggerBasedOn(fractionCollectorChoice::SampleListWeights);
  EXPECT_THAT(Printout(method), HasSubstr("on molecular weight(s) in sample list\r\n"));
  collector.TriggerBasedOn(fractionCollectorChoice{2});
  // A choice without a name prints no text and no line end, so the threshold follows on the same
  // line, but the line is still counted.
  EXPECT_THAT(Printout(method, 1), HasSubstr("Trigger based on Intensity"));
}

TEST(Printout, DescribesScanEvents) {
  const std::vector<RangeFields> five(5, {100, 200});
  const std::pair<StoredMethodEvent, std::string> cases[] = {
      {{.turboScan = 1}, "oT(50.0-2000.0)"},
      {{.scanType = 2}, "oZ(50.0)"},
      {{.scanType = 1, .ranges = {{60, 61}, {70, 70}}}, "oS(60.0-61.0 70.0)"},
      {{.useSourceCid = 1, .ranges = {}}, "o(50.0-2000.0)  Source CID enabled."},
      {{.scanMode = 1, .scanType = 3, .reactions = {{.mass = 500}, {}}},
       "·(500.0)->oS(50.0-2000.0) CE = 35.0 % IsoW = 2.0 "},
      {{.scanMode = 1}, "·(50.0)->o(50.0-2000.0) CE = 25.0 % IsoW = 1.0 "},
      // A precursor stays on the line that it overfills; a range or a remark starts the next.
      {{.scanMode = 3, .reactions = std::vector<ReactionFields>(8, {.mass = 500})},
       "·(500.0)->·(500.0)->·(500.0)->·(500.0)->·(500.0)->·(500.0)->·(500.0)->·(500.0)->\r\n"
       "            o(50.0-2000.0)"},
      {{.ranges = std::vector<RangeFields>(6, {100, 200})},
       "o(100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0 \r\n"
       "             100.0-200.0)"},
      {{.scanMode = 1, .useSourceCid = 1, .reactions = {{.mass = 500}}, .ranges = five},
       "·(500.0)->o(100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0 \r\n"
       "             100.0-200.0) CE = 35.0 % IsoW = 2.0   Source CID enabled."},
      {{.scanMode = 1, .ranges = {five.begin(), five.end() - 1}},
       "·(50.0)->o(100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0)\r\n"
       "             CE = 25.0 % IsoW = 1.0 "},
      {{.useSourceCid = 1, .ranges = five},
       "o(100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0 100.0-200.0)\r\n"
       "              Source CID enabled."},
      {{.scanMode = 2, .dependent = 1, .largest = 21}, "Dep MSn 21th most intense ion from (3)."},
      {{.scanMode = 1, .dependent = 1, .turboScan = 1, .largest = 2},
       "Dep Turbo MS/MS 2nd most intense ion from (3)."},
      {{.scanType = 2, .dependent = 1, .turboScan = 1, .dependentMode = 5, .largest = 3},
       "Dep Zoom 3rd most intense ion from parent list in (3)."},
  };
  // Some rows fix special cases: equal bounds print as one mass (70.0), no ranges print as
  // 50.0-2000.0, a Zoom scan shows only the lower bound, and 21 gets the ending "th".
  for (const auto& [stored, expected] : cases) {
    const auto event = Loaded<CMSScanEvent>(MethodEventBytes(66, stored));
    int lines = 0;
    // The master is passed counting from 0 and printed counting from 1, so 2 appears as (3).
    EXPECT_EQ(GetScanEventStr(event, 2, &lines).ToUtf8(), expected + "\r\n");
    EXPECT_EQ(lines, std::ranges::count(expected, '\n') + 1) << expected;
  }
}

/// One letter for each event: a Full or Zoom scan, or in lower case a dependent one. A "+" makes
/// the event before it use the previous list.
CMSSegment SegmentOfEvents(std::string_view letters) {
  // Starts without events, or the one a segment has by default would shift all the numbers.
  StoredSegment segment{.events = {}};
  for (const char letter : letters) {
    if (letter == '+') {
      // Changes the last event added, so a "+" cannot come first in the letters.
      segment.events.back().usePreviousList = 1;
    } else {
      // Small letters follow the capitals in ASCII, so one comparison tells the dependent events.
      segment.events.push_back(
          {.scanType = letter == 'Z' || letter == 'z' ? 2 : 0, .dependent = letter >= 'a'});
    }
  }
  return Loaded<CMSSegment>(SegmentBytes(66, segment));
}

TEST(Printout, FindsTheMasterOfTheLastEvent) {
  const std::pair<std::string_view, int> cases[] = {
      {"f", 0},     {"FF", 1},   {"Ff", 0},     {"Fff", 1},   {"Fzzf", 0},
      {"FZf", -1},  {"zzf", 2},  {"Ff+", 1},    {"FFf+", -1}, {"FFff+f+", 1},
      {"Zff+", -1}, {"Fzf+", 0}, {"Fzf+f+", 2}, {"Zzf+", 0},  {"zzf+", 2},
  };
  // Events count from 0. In "FF" the last one depends on nothing and is its own master. In "Fzzf"
  // the dependent Zoom scans are passed over and the answer is 0, but in "FZf" an independent Zoom
  // scan stands between and the answer is -1.
  for (const auto& [letters, master] : cases) {
    const CMSSegment segment = SegmentOfEvents(letters);
    EXPECT_EQ(GetMasterScanEvtNum(segment, segment.NumScanEvents() - 1), master) << letters;
  }
  // A number with no event behind it throws, as -1 already means that an event has no master.
  EXPECT_THROW(GetMasterScanEvtNum(CMSSegment(), 1), std::invalid_argument);
}

}  // namespace
}  // namespace Vexmoor::test

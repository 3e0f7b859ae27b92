/*
 * Checks how a quantitation component files one result row per sample, finds the rows again and
 * keeps its counters in step. Rows lie in slots by results type, and the type All joins the slots
 * into one list: standards, QCs, blanks, unknowns. The tests build six samples or load stored
 * bytes, then read the rows back by sequence index, by position, by raw file name or through the
 * sort items that map grid rows.
 */
#include "vexmoor/results/quan/quan_component.h"

#include "results/helpers.h"

namespace Vexmoor::test {
namespace {

using testing::ElementsAre;
constexpr eResultsType kAll = eResultsType::All;

/// Samples 10 to 15: an unknown, a blank, a QC, two standards and another unknown.
CQuanComponent SixSamples() {
  CQuanComponent component;
  component.Automatic().ComponentName(u"caffeine");
  const CPeak peak = MakePeak(u"caffeine", 4.2);
  int sequenceIndex = 10;
  // The eight types get sequence indexes 10 to 17 in turn. Types 3 and 8 both become standards,
  // while 9 and -1 fit no slot, so samples 16 and 17 leave no row and six remain.
  for (const int sampleType : {0, 1, 2, 3, 8, 0, 9, -1})
    component.CreatePeak(&peak, sampleType, sequenceIndex++);
  return component;
}

std::vector<int> AllSamples(CQuanComponent& component) {
  std::vector<int> samples;
  // The walk needs no count of its own: it ends at the first position for which the component
  // returns null.
  for (int i = 0; const CQuanResultsRow* row = component.GetQuanResultsRow(kAll, i); ++i)
    samples.push_back(row->Info().sequenceIndex);
  return samples;
}

TEST(QuanComponent, FilesAndCountsEachSampleByItsType) {
  CQuanComponent component = SixSamples();
  EXPECT_THAT(AllSamples(component), ElementsAre(13, 14, 12, 11, 10, 15));
  const Bytes saved = Saved(component);
  EXPECT_EQ(saved.From(saved.size() - 36),
            Bytes().I32(3).I32(0).I32(0).I32(1).I32(3).I32(0).I32(0).I32(1).I32(0));

  const CQuanResultsRow& qc = *component.GetQuanResultsRow(12);
  EXPECT_EQ(qc.Info().resultsType, eResultsType::QC);
  EXPECT_EQ(qc.ComponentName(), u"caffeine");
  EXPECT_THAT(qc.Info().peakPresent, ElementsAre(1, 1, 0));
  EXPECT_THAT(qc.Info().componentPresent, ElementsAre(0, 1, 0));

  component.DeleteResults(10);
  // No row has sequence index 99, so this call must change neither the rows nor the counters.
  component.DeleteResults(99);
  EXPECT_THAT(AllSamples(component), ElementsAre(13, 14, 12, 11, 15));
  EXPECT_EQ(component.NumBlanksUnknowns(), 2);
  // Lowering a counter alone shortens the joined list. With 3 standards and QCs and 2 others, five
  // rows are reachable; after this call four are, and sample 15 at the end drops out of the walk.
  component.DecStandardsQcs();
  EXPECT_THAT(AllSamples(component), ElementsAre(13, 14, 12, 11));
  component.DeleteAllResults();
  EXPECT_EQ(component.GetFirstQuanResultsRow(), nullptr);
  EXPECT_EQ(component.NumStandardsQcs(), 0);
}

TEST(QuanComponent, FindsPositionsAndSettings) {
  CQuanComponent component = SixSamples();
  CQuanResultsRow& last = *component.GetQuanResultsRow(15);
  last.RawfileName(u"Tea.RAW");
  int index = -1;
  // The position depends on the list that is asked. Sample 15 is at 1 among the unknowns 10 and
  // 15, but at 5 in the joined list 13, 14, 12, 11, 10, 15. A list without the sample gives 0, the
  // same value as a first position.
  EXPECT_EQ(component.GetQuanResultsRowIndex(15, index), 1);
  EXPECT_EQ(component.GetQuanResultsRowIndex(15, eResultsType::Standard, index), 0);
  EXPECT_EQ(component.GetQuanResultsRowIndex(15, kAll, index), 5);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(component.GetQuanResultsRow(u"tea.raw", 3, index), 1);
  EXPECT_EQ(component.GetQuanResultsRow(u"tea.raw", 5, index), 5);
  EXPECT_EQ(component.GetQuanResultsRow(u"coffee.raw", 5, index), 0);

  // The row's peak type chooses the definition: the shared automatic one for method settings, the
  // row's own for user settings, and null for a type out of range or a sample without a row.
  EXPECT_EQ(component.GetComponent(15), &component.Automatic());
  last.PeakType(ePeakType::UserSettings);
  EXPECT_EQ(component.GetComponent(15), last.Component());
  last.PeakType(ePeakType{3});
  EXPECT_EQ(component.GetComponent(15), nullptr);
  EXPECT_EQ(component.GetComponent(99), nullptr);
  EXPECT_EQ(component.GetComponent(ePeakType::MethodSettings, 99), &component.Automatic());

  // The component already holds this row, so adding it again must leave the same object in place.
  component.AddResults(eResultsType::Standard, &last, 15);
  EXPECT_EQ(component.GetQuanResultsRow(15), &last);
}

TEST(QuanComponent, SortItemsMapGridRowsAndAreCopied) {
  CQuanComponent source = SixSamples();
  EXPECT_EQ(source.GetAllTabGridRow(3, 1, 0), 2);
  EXPECT_EQ(source.GetQuanResultsRow(kAll, 0, 1), &source[0][0]);
  // The item ties row 1 of slot 3 to grid row 2 when the last argument is 0 and to grid row 1 when
  // it is 1. Grid rows count from one and list positions from zero, so positions 1 and 0 lead to
  // the same row.
  source.AddAllSortDisplayItem({3, 1, 2, 44, 1});
  source.AddAllSortDisplayItem({4, 3, 3, 45, 0});   // no such slot
  source.AddAllSortDisplayItem({0, 4, 4, 46, -1});  // no such row
  source.AddAllSortDisplayItem({0, 7, 7, 47, 0});   // beyond the rows that are counted

  CQuanComponent component = source;
  EXPECT_EQ(component.GetQuanResultsRow(kAll, 0, 1), &component[3][1]);
  EXPECT_EQ(component.GetQuanResultsRow(kAll, 1, 0), &component[3][1]);
  // Positions 2, 3 and 6 meet the three unusable items at grid rows 3, 4 and 7; the others have no
  // item at all.
  for (const int index : {-1, 0, 2, 3, 6})
    EXPECT_EQ(component.GetQuanResultsRow(kAll, index, 0), nullptr);
  EXPECT_EQ(component.GetAllTabGridRow(3, 1, 1), 1);
  EXPECT_EQ(component.GetAllTabGridRow(44, 0), 2);
  EXPECT_EQ(component.GetAllTabGridRow(43, 0), 0);

  // Equality ignores the sort items, but it does notice a change to a slot.
  component.DeleteAllSortDisplayItems();
  EXPECT_TRUE(component == source);
  component[1].Insert(0, 5);
  EXPECT_FALSE(component == source);
}

TEST(QuanComponent, StoredListsThatDisagreeAreNeverRunPast) {
  // One slot with one row, but no index or two; the counters claim three rows.
  for (const Bytes& indexes : {Bytes().I32(0), Bytes().I32(2).I32(6).I32(7)}) {
    Bytes bytes = FilledBlock(16).Append(StoredComponent(60, u"caffeine"));
    bytes.I32(1)
        .I32(0)
        .I32(1)
        .Append(StoredResultsRow(60, 7))
        .Append(indexes)
        .I32(3)
        .Zeros(12)
        .I32(0);
    auto component = Loaded<CQuanComponent>(bytes, 60);
    EXPECT_EQ(component.NumResults(), 4);
    EXPECT_THAT(AllSamples(component), ElementsAre(7));
    // A lookup by sequence index goes through the index list. That list is empty in the first
    // case, and in the second it has 7 at position 1, where no row exists.
    EXPECT_EQ(component.GetQuanResultsRow(7), nullptr);
    component.RemoveSequenceResult(7);
    EXPECT_EQ(component[0].NumResultRows(), 1);
    component.DeleteResults(7);
    EXPECT_EQ(component[0].NumResultRows(), 0);
  }
}

TEST(QuanComponent, HasACurveOnlyForTheMethodsSettings) {
  auto component = Loaded<CQuanComponent>(StoredQuanComponent(66, u"caffeine"));
  EXPECT_NE(component.BuildCaliCurve(ePeakType::MethodSettings), nullptr);
  EXPECT_EQ(component.BuildCaliCurve(ePeakType::UserSettings), nullptr);
  EXPECT_EQ(component.GetAllTabGridRow(44, 1), 1);
}

}  // namespace
}  // namespace Vexmoor::test

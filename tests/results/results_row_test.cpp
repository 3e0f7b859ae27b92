/*
 * Checks a single result row: its stored form in several revisions, the peaks, definitions, find
 * candidates and qualifier ions in its three slots, and the labels of its enumerations. Many tests
 * load a stored row, change it and compare the bytes written again, so anything ignored or rebuilt
 * on saving shows up as equality. The row owns the records it is given, which is why slots and
 * duplicates are checked before it takes one over.
 */
#include "vexmoor/results/quan/results_row.h"

#include "results/helpers.h"

namespace Vexmoor::test {
namespace {

using enum ePeakType;

/// A row's stored form with these slot counts and nothing in the slots but one peak.
Bytes RowWithCounts(int components, int peaks, int candidates, int ions) {
  Bytes bytes = StoredResultsRowBlock(66, 7).Put(136, 0).I32(components).I32(peaks);
  if (peaks > 0) bytes.Append(StoredPeak(66, u"peak"));
  bytes.Zeros(24);
  // Each slot of candidates and ions takes a four-byte zero count. A negative slot count is
  // written as it is but adds no slots; without the clamp its conversion to size_t would ask for a
  // huge block.
  for (const int count : {candidates, ions})
    bytes.I32(count).Zeros(4 * static_cast<std::size_t>(std::max(count, 0)));
  return bytes;
}

TEST(ResultsRow, ReadsWhatItsRevisionStores) {
  for (const WORD revision : std::initializer_list<WORD>{28, 29, 58, 59, 60, 61}) {
    SCOPED_TRACE(revision);
    const auto row = Loaded<CQuanResultsRow>(StoredResultsRow(revision, 7), revision);
    EXPECT_EQ(row.Info().sequenceIndex, 7);
    EXPECT_EQ(row.Info().resultsType, eResultsType::Unknown);
    EXPECT_EQ(row.Info().client144[0], std::byte(revision < 61 ? 0 : 9));
    EXPECT_EQ(row.Component()->ComponentName(), u"adjusted");
    // The row's current peak type points to a slot without a peak, although the slot for method
    // settings has one.
    EXPECT_EQ(row.Peak(), nullptr);
    EXPECT_EQ(row.Peak(MethodSettings)->KeyName(), u"peak");
    EXPECT_EQ(row.LevelName(), u"low");
    // A field that the revision lacks reads as empty: the sample ID before 59, the candidates and
    // ions before 29, the last client bytes before 61.
    EXPECT_EQ(row.SampleID(), revision < 59 ? u"" : u"id7");
    EXPECT_EQ(row.NumFindCandidates(0), revision < 29 ? 0 : 2);
    EXPECT_EQ(row.NumQualifierIons(2), revision < 29 ? 0 : 1);
  }
}

TEST(ResultsRow, FewerSlotsArePaddedAndMoreAreCorrupt) {
  // Counts of 0, 1, 2 and 0 all come back as 3, since a row in memory has three slots of each
  // kind.
  EXPECT_EQ(Saved(Loaded<CQuanResultsRow>(RowWithCounts(0, 1, 2, 0))), RowWithCounts(3, 3, 3, 3));
  // The block may claim a peak that the file does not store. The flag has to be cleared on
  // loading, or readers would expect a peak that is not there.
  const auto unbacked = Loaded<CQuanResultsRow>(RowWithCounts(3, 0, 3, 3));
  EXPECT_EQ(unbacked.Info().peakPresent[0], 0);

  for (const Bytes& bytes : {RowWithCounts(4, 3, 3, 3), RowWithCounts(3, 4, 3, 3),
                             RowWithCounts(3, 3, 4, 3), RowWithCounts(3, 3, 3, -1)}) {
    EXPECT_THROW(CQuanResultsRow().OnConvert(bytes.View(), 0, 1, 66), CCorruptFileException);
  }
}

TEST(ResultsRow, WritesItsFlagsFromItsSlots) {
  auto row = Loaded<CQuanResultsRow>(StoredResultsRow(66, 7));
  // These flags contradict the slots on purpose. Saving works them out again from what the slots
  // hold, so the bytes equal the original.
  row.Info().peakPresent = {0, 1, 1};
  row.Info().componentPresent = {1, 0, 0};
  EXPECT_EQ(Saved(row), StoredResultsRow(66, 7));
}

TEST(ResultsRow, CopiesAndFilesRenumberItsRecords) {
  CQuanResultsRow row;
  row.AddFindCandidate(1, 9, NewKeyed<CFindCandidate>(u"nine"));
  row.AddFindCandidate(1, 5, NewKeyed<CFindCandidate>(u"five"));
  row.AddQualifierIon(1, 7, NewKeyed<CQualifierIon>(u"seven"));
  row.AddQualifierIon(1, 4, NewKeyed<CQualifierIon>(u"four"));

  const CQuanResultsRow copy = row;
  // Candidates 5 and 9 become 0 and 1 in the copy, in the order of their indexes and not in the
  // order they were added.
  EXPECT_EQ(copy.GetFindCandidate(1, 1)->KeyName(), u"nine");
  EXPECT_EQ(copy.NumQualifierIons(1), 1);
  EXPECT_EQ(copy.GetQualifierIon(1, 4)->KeyName(), u"four");

  const auto reread = Loaded<CQuanResultsRow>(Saved(row));
  EXPECT_EQ(reread.GetFindCandidate(1, 0)->KeyName(), u"five");
  EXPECT_EQ(reread.GetQualifierIon(1, 1)->KeyName(), u"seven");
}

TEST(ResultsRow, IgnoresWhatItHoldsAndSlotsThatItLacks) {
  auto row = Loaded<CQuanResultsRow>(StoredResultsRow(66, 7));
  const CPeak* peak = row.Peak(MethodSettings);
  CFindCandidate mine;
  // Setting the peak that the slot already holds must not free it first, or the row would keep a
  // dangling pointer.
  row.Peak(peak, MethodSettings);
  row.Peak(peak, ePeakType{3});
  row.AddFindCandidate(0, 0, row.GetFindCandidate(0, 0));
  // The candidate belongs to slot 0. Filing it in slot 2 as well would give it two owners, and it
  // would be freed twice.
  row.AddFindCandidate(2, 8, row.GetFindCandidate(0, 0));
  // There is no slot 3, so the row must not take this candidate over; it lives on the stack and
  // cannot be deleted.
  row.AddFindCandidate(3, 0, &mine);
  EXPECT_EQ(row.DeleteQualifierIon(-1, 0), 0);
  EXPECT_EQ(row.Peak(MethodSettings), peak);
  EXPECT_EQ(Saved(row), StoredResultsRow(66, 7));

  row.PeakType(ePeakType{-1});
  EXPECT_EQ(row.Peak(), nullptr);
  EXPECT_EQ(row.Component(), nullptr);
}

TEST(ResultsRow, ComparesItsBlockAndTextsOnly) {
  const auto row = Loaded<CQuanResultsRow>(StoredResultsRow(66, 7));
  CQuanResultsRow other = row;
  other.Peak(MethodSettings)->Area(1);
  other.DeleteAllFindCandidatesArrays();
  // Values inside a peak and the candidates do not count in the comparison, but whether a peak is
  // present does.
  EXPECT_TRUE(other == row);
  other.DeletePeak(MethodSettings);
  EXPECT_FALSE(other == row);
  other = row;
  other.Units(u"NG");
  EXPECT_FALSE(other == row);
}

TEST(ResultLabels, AreEmptyForValuesWithout) {
  const auto labels = [](auto translate, auto first, int count) {
    CString all;
    // The same text is passed to each call. A translation that left it alone for an unknown value
    // would let the old text through to the result.
    CString text = u"stale";
    for (int i = -1; i < count; ++i) all += translate(decltype(first){i}, text) + u"|";
    return all;
  };
  EXPECT_EQ(labels(TranslatePeakTypeToString, ePeakType{}, 4),
            u"|Method Settings|User Settings|Manual Integration||");
  EXPECT_EQ(labels(TranslateResultsTypeToString, eResultsType{}, 7),
            u"|Standard|QC|Blank|Unknown||All||");
  EXPECT_EQ(labels(TranslatePeakStatusToString, ePeakStatus{}, 9),
            u"|Not Found||QC Failed||Response High|Response Low|Excluded|Excluded||");
}

TEST(ResultsRow, DeletesRecordsOnlyFromTheSlotThatIsNamed) {
  auto row = Loaded<CQuanResultsRow>(StoredResultsRow(66, 7));
  row.AddFindCandidate(1, 9, NewKeyed<CFindCandidate>(u"nine"));
  row.AddQualifierIon(1, 9, NewKeyed<CQualifierIon>(u"nine"));
  // Index 9 exists in slot 1 only, so a search in slot 0 has to return 0 and leave that record
  // alone.
  EXPECT_EQ(row.DeleteFindCandidate(0, 9), 0);
  EXPECT_EQ(row.DeleteFindCandidate(0, 1), 1);
  EXPECT_EQ(row.NumFindCandidates(0), 1);

  row.DeleteFindCandidateArray(0);
  row.DeleteQualifierIonArray(2);
  EXPECT_EQ(row.NumFindCandidates(0) + row.NumQualifierIons(2), 0);
  EXPECT_TRUE(row.GetFindCandidate(1, 9) && row.GetQualifierIon(1, 9));
  row.DeleteAllQualifierIonsArrays();
  EXPECT_EQ(row.NumQualifierIons(1), 0);
}

}  // namespace
}  // namespace Vexmoor::test

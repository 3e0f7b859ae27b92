/*
 * Cuts sequences into brackets under several bracket types and checks the row ranges, the overlaps
 * and the sample lists that result. SequenceOf turns a string of letters into rows, CountBrackets
 * cuts them, and Describe puts the brackets back into a string to compare. The other tests go on
 * from such a file to look up samples, delete a bracket, refill lists with FillBracketList and
 * search rows by sample type.
 */
#include <string>

#include "results/helpers.h"
#include "vexmoor/results/bracket/vqn_file.h"

namespace Vexmoor::test {
namespace {

/// A letter for each row: Unknown, Blank, QC, std Clear, std uPdate, Std bracket, start and end.
CSequence SequenceOf(int bracketType, std::string_view rows) {
  CSequence sequence;
  sequence.BracketType(eBracketTypes{bracketType});
  for (const char letter : rows) {
    CSeqRow row;
    // The position of the letter is the number of the sample type, U being 0 and ) being 7, so the
    // order of the letters must follow eSampleType.
    row.SampleType(static_cast<eSampleType>(std::string_view("UBQCPS()").find(letter)));
    sequence.Add(&row);
  }
  return sequence;
}

/// "[start..end]", then any overlap fields: "+first..last" when they are in force, else "-".
std::string Describe(const CVQNFile& file) {
  std::string text;
  for (int i = 0; i < file.NumBrackets(); ++i) {
    const CBracket& b = *file.Bracket(i);
    text += "[" + std::to_string(b.Start()) + ".." + std::to_string(b.End()) + "]";
    // Overlap rows that are not in force are shown too, as in "-8..9", so values left in the last
    // bracket count in the comparison.
    if (!b.OverlapWithNext() && !b.StartOverlap() && !b.EndOverlap()) continue;
    text += (b.OverlapWithNext() ? "+" : "-") + std::to_string(b.StartOverlap()) + ".." +
            std::to_string(b.EndOverlap());
  }
  return text;
}

TEST(Cutting, FollowsTheRuleOfTheBracketType) {
  // Under type 2 each C opens a bracket, a P opens one unless it follows a C or P, and one blank
  // right before either goes with it. So CPPUPPUC gives CPPU, PPU and C, and BBCU gives B and BCU.
  const struct {
    int type;
    const char* rows;
    const char* brackets;
  } cases[] = {
      {4, "SUCU(", "[0..4]"},
      {0, "UUUUU", "[0..4]"},
      {7, "UUUUU", "[0..4]"},

      {2, "CUUPUU", "[0..2][3..5]"},
      {2, "BCUUBPU", "[0..3][4..6]"},
      {2, "CUU", "[0..2]"},
      {2, "CUBPU", "[0..1][2..4]"},
      {2, "CPPUPPUC", "[0..3][4..6][7..7]"},
      {2, "UUCCU", "[0..1][2..2][3..4]"},
      {2, "BBCU", "[0..0][1..3]"},
      {2, "BPCU", "[0..1][2..3]"},
      {2, "B", "[0..0]"},

      {1, "SSUUSSUUSS", "[0..5]+4..5[4..9]-8..9"},
      {1, "SSUUSSUU", "[0..5]+4..5[4..7]-0..7"},
      {1, "SSUUSS", "[0..5]-4..5"},
      {1, "BSUBSBUS", "[0..5]+3..5[3..7]-7..7"},
      {1, "USUS", "[1..3]-3..3"},
      {1, "BUU", "[0..2]-0..2"},
      {1, "UUU", "[0..2]"},

      {3, "(UU)B(U)", "[0..4][5..7]"},
      {3, "(U)", "[0..2]"},
      {3, "(U)UU", "[0..4]"},
      {3, "(UU", "[0..2]"},
      {3, "(U)UU(U)", "[0..4][5..7]"},
      {3, "B(U)BB(U)B", "[0..4][5..9]"},
      {3, "U(U)BBU", "[1..6]"},
      {3, "BU)", "[0..2]"},
  };
  // Type 1 makes neighbours share standards: in SSUUSSUUSS rows 4 and 5 end the first bracket and
  // begin the second.
  for (const auto& c : cases) {
    const CSequence sequence = SequenceOf(c.type, c.rows);
    CVQNFile file;
    file.CountBrackets(&sequence);
    EXPECT_EQ(Describe(file), c.brackets) << c.rows << " of type " << c.type;
    EXPECT_EQ(file.GetCurrentBracketType(), eBracketTypes{c.type});
  }
}

TEST(Cutting, ASequenceWithoutRowsChangesNothing) {
  const CSequence sequence = SequenceOf(3, "");
  CVQNFile file;
  file.CountBrackets(&sequence);
  EXPECT_EQ(file.NumBrackets(), 0);
  EXPECT_EQ(file.GetCurrentBracketType(), eBracketTypes::Unspecified);
  EXPECT_EQ(file.HighestSampleListNum(), -1);
  EXPECT_EQ(file.CurrentBracket(), nullptr);
}

TEST(Cutting, SharedRowsAreSamplesOfBothBrackets) {
  const CSequence sequence = SequenceOf(1, "SSUUSSUUSS");
  CVQNFile file;
  file.CountBrackets(&sequence);
  EXPECT_EQ(file.SizeOfSampleList(1), 6);
  EXPECT_EQ(Saved(file.Bracket(1)->BracketSample(2)), Bytes().I32(6).I32(2).I32(0));
  EXPECT_EQ(file.GetSeqRowGivenSampleListNum(5, 0), 5);
  // Number 5 is entry 1 of the second bracket, which begins at row 4; a number that the bracket
  // does not hold, or a bracket that does not exist, gives -1.
  EXPECT_EQ(file.GetSeqRowGivenSampleListNum(5, 1), 1);
  EXPECT_EQ(file.GetSeqRowGivenSampleListNum(6, 0), -1);
  EXPECT_EQ(file.GetSeqRowGivenSampleListNum(5, 2), -1);
  EXPECT_EQ(file.HighestSampleListNum(), 9);
  for (int row = 0; row < 10; ++row)
    EXPECT_EQ(file.OccursInMultipleBrackets(row), row == 4 || row == 5) << row;

  file.SetCurrentResultGridRow(12, 1);
  file.SetCurrentResultGridRow(13, 2);
  EXPECT_EQ(file.GetCurrentResultGridRow(1), 12);
  // There is no bracket 2, so the row set for it was dropped and 0 comes back.
  EXPECT_EQ(file.GetCurrentResultGridRow(2), 0);
  file.DeleteBracket(1);
  EXPECT_EQ(file.OccursInMultipleBrackets(5), 0);

  file.SetBracketForRst();
  EXPECT_EQ(Describe(file), "[0..0]");
  ASSERT_EQ(file.SizeOfSampleList(0), 1);
  EXPECT_EQ(Saved(file.Bracket(0)->BracketSample(0)), Bytes().I32(0).I32(1).I32(0));
}

TEST(Cutting, FillingKeepsToTheRowsThatCanExist) {
  const CSequence sequence = SequenceOf(4, "UUU");
  CVQNFile file;
  CBracket bracket(&file);
  bracket.Start(std::numeric_limits<int>::min());
  bracket.End(std::numeric_limits<int>::max());
  file.AppendBracket(&bracket);
  file.FillBracketList(&sequence);
  EXPECT_EQ(file.SizeOfSampleList(0), 3);
  EXPECT_EQ(file.GetSampleListNum(0, 0), 0);

  // The list is emptied first so that the count shows the next fill alone.
  file.RemoveAllSampleListEntries(0);
  // Without a sequence the bracket's own ends bound the rows, here the two highest ints, where a
  // counter stepping past End would overflow.
  file.Bracket(0)->Start(bracket.End() - 1);
  file.FillBracketList(nullptr);
  EXPECT_EQ(file.SizeOfSampleList(0), 2);
}

TEST(Cutting, SearchesGiveTheFirstSuchRow) {
  using enum eSampleType;
  const CSequence sequence = SequenceOf(4, "BPCUC");
  EXPECT_EQ(CVQNFile::FindNextSampleOfType(&sequence, StdClear, 3), 4);
  EXPECT_EQ(CVQNFile::FindNextSampleOfType(&sequence, StdClear, 5), -1);
  EXPECT_EQ(CVQNFile::FindNextSampleOfType(nullptr, StdClear, 0), -1);
  // A start before the first row counts as row 0.
  EXPECT_EQ(CVQNFile::FindNextSampleNotOfType(&sequence, Blank, -9), 1);
  EXPECT_EQ(CVQNFile::FindNextSampleOfTypes(&sequence, StdClear, StdUpdate, 0), 1);
  EXPECT_EQ(CVQNFile::FindNextSampleNotOfTypes(&sequence, StdClear, StdUpdate, 1), 3);
  EXPECT_EQ(CVQNFile::IsSampleOfType(&sequence, Blank, 0), 1);
  EXPECT_EQ(CVQNFile::IsSampleOfType(&sequence, Blank, -1), 0);
}

// No row is a "Std Clear": a search for each type on its own would run to the end every time.
TEST(Cutting, HandlesAHundredThousandRows) {
  std::string rows;
  for (int i = 0; i < 50'000; ++i) rows += "PU";
  const CSequence sequence = SequenceOf(2, rows);
  CVQNFile file;
  file.CountBrackets(&sequence);
  ASSERT_EQ(file.NumBrackets(), 50'000);
  // Each P opens a bracket of two rows, so bracket 49,999 begins at 2 * 49,999.
  EXPECT_EQ(file.Start(49'999), 99'998);
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Round-trips sequence documents through disk and compares the bytes written with ones built by
 * hand. Old content goes in at its own revision, is read into a `CSequence`, and must come out in
 * the layout of revision 66. The remaining cases cover defaults, copying, index checks and file
 * names. The processing mode is a stored setting that new sequences pick up, so a test has to
 * write it before it builds the object.
 */
#include "vexmoor/results/sequence.h"

#include "results/helpers.h"
#include "support/raw_bytes.h"
#include "vexmoor/platform/settings_key.h"

namespace Vexmoor::test {
namespace {

/// What `StoredSequenceInfo(revision)` becomes when it is read and saved.
Bytes ExpectedInfo(WORD revision) {
  Bytes bytes = Bytes().I32(9).I32(4).I32(3);
  for (int type = 0; type <= 20; ++type) {
    // Below revision 25 the types above 5 take the width stored one place earlier: type 6 gets
    // 105, as type 5 does, and is then written as -105.
    const int width = 100 + (revision < 25 && type > 5 ? type - 1 : type);
    bytes.I16(static_cast<std::int16_t>(type == 6 ? -width : width));
  }
  for (int type = 0; type <= 20; ++type)
    bytes.I16(static_cast<std::int16_t>(revision < 25 ? type : 20 - type));
  // Content from before revision 42 has to give 0 here, not the processing mode configured at the
  // time.
  bytes.I32(revision < 42 ? 0 : 5);
  for (const auto* label : {u"l0", u"l1", u"l2", u"l3", u"l4"}) bytes.String(label);
  return bytes.String(revision < 25 ? u"" : u"tray")
      .Zeros(56)
      .String(revision < 58 ? u"" : u"last");
}

void ConfigureProcessingMode(int mode) {
  CTressalKey(SettingsRoot::Preferences, u"General", 1).WriteInt(u"Processing Mode", mode);
}

TEST(Sequence, EveryRevisionIsSavedInTheCurrentLayout) {
  ConfigureProcessingMode(8);  // must not show through what an old file lacks
  for (const WORD revision : std::initializer_list<WORD>{24, 26, 41, 42, 57, 58, 66}) {
    SCOPED_TRACE(revision);
    CSequence sequence(WriteDocument("old.sld", 2, revision, SequenceContent(revision)), 1);
    ASSERT_FALSE(sequence.IsError());
    EXPECT_EQ(sequence[0].SampleName(), u"Sample 7");
    EXPECT_EQ(sequence.ColumnWidth(5), 105);
    EXPECT_EQ(sequence.UserLabel(4), u"l4");

    const Bytes row = Saved(Loaded<CSeqRow>(StoredSeqRow(revision), revision));
    const CString saved = SaveAs(sequence, "new.sld");
    EXPECT_EQ(ContentOf(saved),
              ExpectedInfo(revision).I32(1).Append(row).Append(StoredAuditTrail(66)));
    EXPECT_EQ(CSequence(saved, 1).Header().Revision(), 66);
  }
}

TEST(Sequence, WidthSixIsNegatedOnlyWhenPositiveAndNotForClearAndUpdate) {
  const auto widthRead = [](int bracketType, std::int16_t stored) {
    // Offset 24 is the width of type 6: three 4-byte fields, then six 2-byte widths.
    return Loaded<CSequenceInfo>(StoredSequenceInfo(66, bracketType).Put(24, stored))
        .ColumnWidth(6);
  };
  EXPECT_EQ(widthRead(4, 120), -120);
  EXPECT_EQ(widthRead(4, -120), -120);
  EXPECT_EQ(widthRead(2, 120), 120);
}

TEST(Sequence, ANewOneFollowsTheConfiguredProcessingMode) {
  EXPECT_EQ(CSequence().BracketType(), eBracketTypes::WholeSequence);
  ConfigureProcessingMode(3);
  CSequence sequence;
  Bytes expected = Bytes().I32(0).I32(2).I32(0);
  for (int type = 0; type <= 20; ++type) expected.I16(80);
  for (std::int16_t type = 0; type <= 20; ++type) expected.I16(type);
  // The 84 zero bytes are seven empty strings of 4 bytes each and the block of 56.
  EXPECT_EQ(ContentOf(SaveAs(sequence, "new.sld")), expected.I32(3).Zeros(21 * 4).I32(0).I32(0));
}

TEST(Sequence, RowsAreCopiesAndIndexesAreChecked) {
  CSequence sequence;
  CSeqRow row;
  row.SampleName(u"a");
  EXPECT_EQ(sequence.Add(&row), 0);
  row.SampleName(u"b");
  EXPECT_EQ(sequence.Add(&row), 1);
  // The inserted row is an element of the same list, so its value must survive the shift. The rows
  // become b, a, b, and deleting the first leaves a, b.
  sequence.Ins(0, &sequence[1]);
  const CSequence copy = sequence;
  sequence.Del(0);
  EXPECT_EQ(sequence[0].SampleName(), u"a");
  EXPECT_EQ(copy[0].SampleName(), u"b");
  EXPECT_EQ(copy.Rows(), 3);
  EXPECT_NE(copy.FileName(), sequence.FileName());

  sequence.UserLabelEx(u"first", 0);
  sequence.UserLabelEx(u"lost", -1);
  EXPECT_EQ(sequence.UserLabelEx(15), u"first");
  EXPECT_THROW(sequence.SeqRow(2), std::invalid_argument);
  EXPECT_THROW(sequence.UserLabel(5), std::invalid_argument);
  EXPECT_THROW(sequence.ColumnWidth(1, 21), std::invalid_argument);
}

TEST(Sequence, AUniqueNameLeavesAnExistingFileAlone) {
  const CString path = WriteDocument("list.sld", 2, 66, SequenceContent(66));
  const CSequence fresh(path, 0, 1);
  EXPECT_NE(fresh.FileName(), path);
  EXPECT_EQ(fresh.Rows(), 0);
}

}  // namespace
}  // namespace Vexmoor::test

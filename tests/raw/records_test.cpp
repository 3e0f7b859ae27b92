/*
 * Feeds hand-built byte images of fixed records to their readers under several file revisions,
 * then compares the fields, and in places the bytes written back, with expected values. Loaded
 * builds a record from bytes and a revision number; Saved turns a record into bytes again. The
 * sharing tests instead give two objects one name from WorldName, so that what one sets shows
 * through the other. There the second constructor argument is 0 for the side that creates or
 * writes and 1 for the side that reads.
 */
#include <gtest/gtest.h>

#include "support/raw_bytes.h"
#include "support/records.h"
#include "support/world.h"
#include "vexmoor/raw/as_info.h"
#include "vexmoor/raw/method_file.h"
#include "vexmoor/raw/raw_seq_row.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/run_header.h"
#include "vexmoor/raw/seq_row.h"

namespace Vexmoor::test {
namespace {

TEST(SampleRow, ReadsEachRevisionAndWritesTheCurrentOne) {
  // The revisions sit on both sides of each change: 20 and 26 around the comment's line break
  // (25), 40 and 41 around the barcode status, 57 and 58 around the extended user texts.
  for (const WORD revision : std::initializer_list<WORD>{20, 26, 40, 41, 57, 58, 66}) {
    SCOPED_TRACE(revision);
    const auto row = Loaded<CSeqRow>(StoredSeqRow(revision), revision);
    EXPECT_EQ(row.Row(), 7);
    EXPECT_EQ(row.SampleType(), eSampleType::QC);
    EXPECT_EQ(row.CdFactor(), 4);
    EXPECT_EQ(row.SampleName(), u"Sample 7");
    EXPECT_EQ(row.UserText(4), u"u4");
    EXPECT_EQ(row.Path(), u"folder");
    EXPECT_EQ(row.Vial(), u"A:12");
    EXPECT_EQ(row.Comment(), revision < 25 ? u"two  lines" : u"two\r\nlines");
    EXPECT_EQ(row.BarcodeStatus(), revision < 41 ? 0 : 3);
    EXPECT_EQ(row.UserTextEx(14), revision < 58 ? u"" : u"last");
    // A row read at 57 or below has an empty text at index 14, so its saved form could not equal a
    // revision 66 image, where that text is "last".
    if (revision >= 58) {
      EXPECT_EQ(Saved(row), StoredSeqRow(66));
    }
  }
}

TEST(SampleRow, TreatsValuesOutOfRange) {
  CSeqRow row;
  row.UserTextEx(u"first", 0);
  // Index 14 is the last one used above. A write to 15 is dropped and a read of 15 falls back to
  // index 0, hence "first". UserText throws for a bad index instead.
  row.UserTextEx(u"lost", 15);
  EXPECT_EQ(row.UserTextEx(15), u"first");
  EXPECT_THROW(row.UserText(5), std::invalid_argument);

  CString text;
  EXPECT_EQ(CSeqRow::TranslateSampleTypeToString(eSampleType::EndBracket, text), u"End Bracket");
  EXPECT_EQ(CSeqRow::TranslateSampleTypeToString(eSampleType{9}, text), u"");
}

TEST(Autosampler, StoresItsDefaults) {
  EXPECT_EQ(Saved(CASInfo()), Bytes().I32(-1).I32(-1).Zeros(12).I32(4).String(u""));
  EXPECT_EQ(CString(TranslateTrayShapeToString(eTrayShapes{5})), u"illegal");
}

Bytes WithLabels(Bytes table) {
  return table.String(u"Study").String(u"").String(u"").String(u"").String(u"Phone");
}

TEST(ControllerTable, WidensOldEntries) {
  Bytes stored;
  // Each old entry takes 12 bytes, its offset last, so the two entries start at 36 and 48. Padding
  // to 804 leaves room for 64 of them (36 + 64 * 12) before the labels.
  stored.PadTo(24).U32(0x8000'0000).I32(2).I32(2).I32(4).I32(0).I32(-1).I32(4).I32(1).I32(900);
  auto table = Loaded<CRawfileInfo>(WithLabels(stored.PadTo(804)).String(u"LAB"), 60);
  // The data offset is widened as unsigned, so 0x80000000 stays positive, while an entry's -1 must
  // remain -1.
  EXPECT_EQ(table.MSDataOffset(), 0x8000'0000);
  EXPECT_EQ(table[0].offset, -1);
  EXPECT_EQ(table[1].offset, 900);
  EXPECT_EQ(table.BlobStart(), -1);
  EXPECT_EQ(table.NumberOfVirtualControllersOfType(VirtualDeviceType::UV), 2);
  EXPECT_EQ(table.NumberOfVirtualControllersOfType(VirtualDeviceType::MS), 0);
  EXPECT_EQ(Saved(table).Get<std::int64_t>(840), 900);

  // At revision 6 the labels follow the first number directly, with neither a date nor a computer
  // name.
  const auto oldest = Loaded<CRawfileInfo>(WithLabels(Bytes().I32(1)), 6);
  EXPECT_EQ(oldest.HasExpMethod(), 1);
  EXPECT_EQ(oldest.UserLabel(4), u"Phone");
}

TEST(ControllerTable, TellsAcquisitionsApart) {
  const auto table = [](WORD year, std::u16string_view computer) {
    return Loaded<CRawfileInfo>(WithLabels(Bytes().I32(0).U16(year).PadTo(20)).String(computer), 7);
  };
  // Without a computer name the answer is Maybe, even for different years. With one, both the
  // name, compared by case, and the date must agree.
  EXPECT_EQ(table(2001, u"") == table(2002, u""), CRawfileInfo::Maybe);
  EXPECT_EQ(table(2001, u"a") == table(2001, u"a"), CRawfileInfo::Yes);
  EXPECT_EQ(table(2001, u"a") == table(2001, u"A"), CRawfileInfo::No);
  EXPECT_EQ(table(2001, u"a") == table(2002, u"a"), CRawfileInfo::No);
}

TEST(RunHeader, FillsInWhatOldRevisionsLack) {
  Bytes stored;
  // The last two numbers, at 7400 and 7404, are the tolerance unit and the filter mass precision.
  // Cutting the image at 7400 makes the unit fall back to 2; revision 45 reads the unit but still
  // takes 2 for the precision.
  stored.PadTo(32).I32(INT32_MAX).I32(0).I32(-1).PadTo(80).F64(12.5).PadTo(7400).I32(1).I32(5);

  const auto at30 = Loaded<CRunHeader>(stored.First(7400), 30);
  EXPECT_EQ(at30.PacketPos(), INT32_MAX);
  EXPECT_EQ(at30.ErrorLogPos(), -1);
  EXPECT_EQ(at30.ToleranceUnit(), 2);

  const auto at45 = Loaded<CRunHeader>(stored, 45);
  EXPECT_EQ(at45.ToleranceUnit(), 1);
  EXPECT_EQ(at45.FilterMassPrecision(), 2);
  EXPECT_EQ(Loaded<CRunHeader>(stored, 49).FilterMassPrecision(), 5);

  const auto at20 = Loaded<CRunHeader>(
      stored.First(592).String(u"packets.dat").String(u"index").String(u"").String(u""), 20);
  EXPECT_EQ(at20.DataPktFilename(), u"packets.dat");
  EXPECT_EQ(at20.SpectFilename(), u"index");
  EXPECT_EQ(at20.ExpectedRunTime(), 12.5);
}

TEST(RunHeader, IsLiveForItsCreatorAndASnapshotForOthers) {
  const CString prefix = WorldName("run");
  CRunHeader creator(prefix, 0);
  CRunHeader reader(prefix, 1);
  creator.OnCreate();
  creator.NumSpectra(5);
  creator.Comment1(CString(u'c', 60));
  // Before the refresh the reader still counts 0 spectra, though it already shows the comment, cut
  // from 60 characters to 39.
  EXPECT_EQ(reader.NumSpectra(), 0);
  EXPECT_EQ(reader.Comment1(), CString(u'c', 39));
  reader.ReMapViewOfFile();
  // A reader's setter has no effect: both sides keep the creator's 5.
  reader.NumSpectra(9);
  EXPECT_EQ(reader.NumSpectra(), 5);
  EXPECT_EQ(creator.NumSpectra(), 5);
}

TEST(ControllerTable, IsSharedByItsName) {
  EXPECT_THROW(CRawfileInfo().OnCreate(), std::runtime_error);
  CRawfileInfo creator(WorldName("run"), 0);
  CRawfileInfo writer(WorldName("run"), 0);
  creator.OnCreate();
  writer.AddControllerInfo({VirtualDeviceType::PDA, 0, 0},
                           writer.GetNextAvailableControllerIndex());
  EXPECT_EQ(creator.NumberOfVirtualControllersOfType(VirtualDeviceType::PDA), 1);
  creator.InAcquisition(0);
  EXPECT_EQ(writer.InAcquisition(), 1);  // the information block still says so
  EXPECT_EQ(CRawfileInfo(writer).InAcquisition(), 0);
}

TEST(FixedSampleRow, SharesAsMuchOfATextAsFits) {
  CRawSeqRow row(WorldName("row"), 0);
  EXPECT_EQ(row.OnCreate(), 3296);
  row.SampleName(CString(u'n', 60));
  row.Vial(u"A:123");
  EXPECT_EQ(row.SampleName().GetLength(), 60);

  CRawSeqRow other(WorldName("row"), 1);
  // The converted bytes are all zero, so the name and vial seen here can only come from the block
  // that row filled. The cut happens in sharing: row itself still returns all 60 characters.
  other.OnConvert(Bytes().Zeros(3296), 0, 1, 66);
  EXPECT_EQ(other.SampleName(), CString(u'n', 39));
  EXPECT_EQ(other.Vial(), u"A:1");
  EXPECT_EQ(other.UserText(4), u"user");
}

TEST(MethodInfo, HasNoStorageNamesBeforeRevision44) {
  const Bytes head = Bytes().U32(512).String(u"a.meth");
  EXPECT_TRUE(Loaded<CMethodInfo>(head, 43).GetDescriptions().IsEmpty());
  // In each pair the storage name comes second.
  const Bytes whole = Bytes(head).I32(1).String(u"The trap").String(u"Trap");
  const auto info = Loaded<CMethodInfo>(whole, 44);
  EXPECT_EQ(info.GetStorageNames()[0], u"Trap");
  EXPECT_EQ(Saved(info), whole);
}

}  // namespace
}  // namespace Vexmoor::test

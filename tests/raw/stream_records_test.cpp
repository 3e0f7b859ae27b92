/*
 * Checks the records kept in streams at byte level: generic data headers, instrument
 * identifications, scan index entries and the old logs. Most tests build an image with Bytes, load
 * it for a given revision and compare fields, offsets or the saved image. Older images must come
 * out in the current layout, with defaults for what they lack. Counts and indexes beyond the data
 * must end in an exception, not in a read past the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "support/records.h"
#include "vexmoor/raw/streams/generic_data.h"
#include "vexmoor/raw/streams/inst_id.h"
#include "vexmoor/raw/streams/old_logs.h"
#include "vexmoor/raw/streams/scan_index_record.h"

namespace Vexmoor::test {
namespace {

TEST(GenericDataHeader, LaysOutItsItemsWithoutPadding) {
  Bytes stored = Bytes().I32(6);
  // 65539 is 0x10003: the low word gives precision 3 and the high word sets the flag that
  // IsDeriduduviNotation reports. For the text item at the end, 65540 is a plain length, so its
  // high word sets no flag.
  stored.I32(11).U32(65'539).String(u"Pressure:");
  stored.I32(13).U32(8).String(u"Mode:");
  stored.I32(4).U32(9).String(u"Pump:");
  stored.I32(14).U32(1).String(u"");
  stored.I32(-1).U32(1).String(u"");
  stored.I32(12).U32(65'540).String(u"Notes:");

  auto header = Loaded<CGenericDataHeader>(stored);

  // Each offset is the sum of the sizes before it: 8 for the double, 8 * 2 for the wide text, 1
  // for the third item, none for the next two, then 65540. The entry at index 6, one past the last
  // item, is the total size.
  const std::array offsets = {0, 8, 24, 25, 25, 25, 65'565};
  for (int i = 0; const int offset : offsets) EXPECT_EQ(header.ItemBufferOffset(i++), offset);
  EXPECT_EQ(header[0].StringLengthOrPrecision(), 3);
  EXPECT_TRUE(header[0].IsDeriduduviNotation());
  EXPECT_EQ(header[2].StringLengthOrPrecision(), 0);
  EXPECT_FALSE(header[5].IsDeriduduviNotation());
  // Only the low word of 0x70003 is kept as precision. Together with the flag argument 1 it gives
  // 65539 again, so the saved bytes do not change.
  header.ItemData(0, u"Pressure:", eGenericDataTypes::Double, 0x70003, 1);
  EXPECT_EQ(Saved(header), stored);

  // The length counts as unsigned, so the minimum int means 2^31 characters of 2 bytes each. The
  // size is capped at the largest int.
  header.ItemData(1, u"Mode:", eGenericDataTypes::WideString, std::numeric_limits<int>::min());
  EXPECT_EQ(header.CalcBufferSize(), std::numeric_limits<int>::max()) << "2^32 bytes must not be 0";
}

TEST(InstID, ReadsEveryRevisionIntoAUsedRecord) {
  Bytes texts = Bytes().I32(2).String(u"A").String(u"B");
  for (const auto* text : {u"name", u"model", u"serial", u"soft", u"hard"}) texts.String(text);
  // Revision 45 puts the absorbance units, here 2 for MilliAU, in front of the channel labels. The
  // older images below lack that number.
  const Bytes current =
      Bytes().I32(1).I32(2).Append(texts).String(u"flags").String(u"x").String(u"y");
  const struct {
    WORD revision;
    Bytes stored;
    CString flags;
    CString yAxis;
  } cases[] = {
      {31, Bytes().I32(1).Append(texts), u"", u""},
      {32, Bytes().I32(1).Append(texts).String(u"f"), u"f", u""},
      {44, Bytes().I32(1).Append(texts).String(u"f").String(u"t").String(u"v"), u"f", u"v"},
  };
  for (const auto& old : cases) {
    // The record starts out full, so a field that an older revision lacks must be reset by
    // OnConvert; otherwise "flags", "y" or MilliAU would survive from the first load.
    auto id = Loaded<CInstID>(current, 45);
    EXPECT_EQ(Saved(id), current);
    EXPECT_EQ(id.GetAbsorbanceUnits(), enumAbsorbanceUnits::MilliAU);

    EXPECT_EQ(id.OnConvert(old.stored, 0, 1, old.revision), old.stored.size());

    EXPECT_EQ(id.GetAbsorbanceUnits(), enumAbsorbanceUnits::Unknown);
    EXPECT_EQ(id.ChannelLabel(1), u"B");
    EXPECT_EQ(id.InstSerialNumber() + id.SoftwareRev() + id.HardwareRev(), u"serialsofthard");
    EXPECT_EQ(id.Flags(), old.flags);
    EXPECT_EQ(id.Yaxis(), old.yAxis);
  }
}

TEST(InstID, TellsInstrumentsWithPrecisePrecursors) {
  // A flag anywhere in the flags text is enough by itself. Otherwise the name decides, with regard
  // to case, and for the fourth name the model counts too: "Plus" passes and "standard" does not.
  const struct {
    CString name;
    CString model;
    CString flags;
    bool isPrecise;
  } cases[] = {
      {u"any", u"", u"a high_res_precursors b", true},
      {u"The Solenne 2", u"Standard", u"", true},
      {u"Corvane", u"Standard", u"", true},
      {u"PRX 9", u"Plus", u"", true},
      {u"PRX 9", u"standard", u"", false},
      {u"prx 9", u"Plus", u"", false},
  };
  for (const auto& each : cases) {
    CInstID id;
    id.InstName(each.name);
    id.InstModel(each.model);
    id.Flags(each.flags);
    EXPECT_EQ(IsPRXSolenneFile(id), each.isPrecise) << each.name << " " << each.model;
  }
}

TEST(ScanIndexRecords, WidenOldRevisions) {
  // 196610 is 3 * 65536 + 2, so the segment 3 sits in the high word. The record grows from 72 to
  // 88 bytes, and its unsigned 32-bit offset is repeated as a 64-bit one at the end.
  const Bytes old = Bytes().U32(0x8000'0000).I32(4).I32(196'610).PadTo(72);

  const auto index = Loaded<CScanIndex>(old, 63);
  EXPECT_EQ(index.Segment(), 3);
  EXPECT_EQ(Saved(index), Bytes(old).I64(0x8000'0000).I32(-1).I32(0));
  EXPECT_EQ(Loaded<CScanIndex>(Bytes(old).I64(7), 64).DataOffset(), 7);
  EXPECT_EQ(Saved(CScanIndex()), Bytes().I32(0).I32(-1).I32(-1).PadTo(80).I32(-1).I32(0));
  EXPECT_EQ(Saved(Loaded<CUVScanIndex>(old.First(64), 63)), old.First(64).I64(0x8000'0000));

  const Bytes two = Bytes(old).U32(9).PadTo(144);
  // The caller owns the returned array. At revision 65 the result is null, as there is nothing to
  // widen. Three UV records of 64 bytes need 192 bytes, more than the 144 given, so the last call
  // throws.
  const std::unique_ptr<_kv_scan_index[]> widened(
      CScanIndex::UpdateToPost64BitFileSizeAllowanceVersion(two, 2, 63));
  EXPECT_EQ(widened[1].DataOffset, 9);
  EXPECT_EQ(CScanIndex::UpdateToPost64BitFileSizeAllowanceVersion(two, 1, 65), nullptr);
  EXPECT_THROW(CUVScanIndex::UpdateToPost64BitFileSizeAllowanceVersion(two, 3, 63),
               CCorruptFileException);
}

TEST(OldLogs, ReadTheirRecords) {
  EXPECT_EQ(Loaded<CTrixStatusLog>(Bytes().String(u"ready"), 20).Log(), u"ready");

  const Bytes stored = Bytes().Zeros(5).Zeros(332).U8(7).Zeros(331);
  CStatusLog status({}, 1);
  // OnConvert returns the start offset unchanged because no count is set yet. Records are 332
  // bytes long, so the second one starts at 5 + 332, where the 7 lies.
  EXPECT_EQ(status.OnConvert(stored, 5, 1, 20), 5);
  status.NumElements(2);
  EXPECT_EQ(Bytes(status[1]), Bytes().U8(7).Zeros(331));
  EXPECT_THROW(status[2], std::invalid_argument);

  CErrorLog errors({}, 0);
  ErrorRecord found;
  ASSERT_EQ(errors.OnCreate({}, 1), 1);
  EXPECT_EQ(errors.AtTime(1, found), 0);
  for (const ErrorRecord& record : {ErrorRecord{1, 0.5F}, ErrorRecord{2, 2}})
    errors.AddError(&record);
  // The search may return a record later than the time asked for: 1.3 finds the one whose fields
  // are both 2.
  EXPECT_EQ(errors.AtTime(1.3, found), 1);
  EXPECT_EQ(found.value, 2);
}

}  // namespace
}  // namespace Vexmoor::test

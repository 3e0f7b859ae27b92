// Records as labels and values.
#include "vexmoor/raw/live_data.h"

#include <gmock/gmock.h>

#include "support/bytes.h"
#include "support/runs.h"
#include "support/world.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor::test {
namespace {

using enum eGenericDataTypes;
using testing::ElementsAre;

/// An item of each type, in the order of their numbers, then one in exponent form and an unknown.
CGenericDataHeader EveryType() {
  CGenericDataHeader header;
  header.NumFields(16);
  for (int i = 0; i < 14; ++i) {
    // The fourth argument is a length for strings and a number of decimals for floating-point
    // items. The 3 covers the three bytes of item 12 and the three 16-bit units of item 13; the 2
    // shows -0.5 as "-0.50".
    header.ItemData(i, Format(u"Item %d", i), static_cast<eGenericDataTypes>(i), i >= 12 ? 3 : 2);
  }
  header.ItemData(14, u"Item 14", Double, 1, 1);
  header.ItemData(15, u"Item 15", static_cast<eGenericDataTypes>(99));
  return header;
}

Bytes EveryValue() {
  Bytes values;
  // Item 0 takes no bytes, so the record starts with item 1. The order and widths must follow
  // EveryType, because an item's place is the sum of the sizes before it.
  values.U8(0xFF).U8(2).U8(0).U8(1).U8(0xFF).U16(0xFFFE).U16(0xFFFE).I32(-3).I32(-3);
  // The wide string's text ends at its zero, but its x still takes up room: 1500 is found only
  // when all six bytes are passed over.
  values.F32(37.25F).F64(-0.5).U8('5').U8(0xB5).U8(0x80).U16(u'Ω').U16(0).U16(u'x').F64(1500);
  return values;
}

TEST(LiveData, ShowsEveryTypeOfItemAsText) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualMS ms(raw.FileName(), CVirtualMS::kNewController, 1);
  const CGenericDataHeader header = EveryType();
  ASSERT_TRUE(ms.WriteStatusLogHeader(&header));

  CStringArray labels = {u"stale"};
  CStringArray values;
  std::vector<std::int32_t> positions;
  float time = 1;
  // With no record written yet the call returns 0, and it still resets the time and drops the
  // stale label.
  EXPECT_EQ(GetStatusLogAtTime(0, &time, labels, values, &ms), 0);
  EXPECT_TRUE(time == 0 && labels.IsEmpty());
  EXPECT_EQ(StatusLogPlottable(labels, positions, &ms), 0);

  // Time 1.6 lies nearer to 2 than to 1, so the second record must win. The zeros of the first
  // would give other texts.
  ASSERT_TRUE(ms.WriteStatusLog(1, Bytes().Zeros(EveryValue().size())));
  ASSERT_TRUE(ms.WriteStatusLog(2, EveryValue()));
  CRawfile reader(raw.FileName());
  ASSERT_EQ(GetStatusLogAtTime(1.6, &time, labels, values, reader.GetVirtualMS()), 1);
  EXPECT_EQ(time, 2);
  EXPECT_EQ(labels[15], u"Item 15");
  EXPECT_EQ(values,
            (CStringArray{u"", u"-1", u"True", u"No", u"On", u"255", u"-2", u"65534", u"-3",
                          u"4294967293", u"37.25", u"-0.50", u"5µ€", u"Ω", u"1.5e+03", u""}));

  ASSERT_EQ(StatusLogPlottable(labels, positions, reader.GetVirtualMS()), 1);
  // Only numbers of 16 bits or more can be plotted; the 8-bit items 1 and 5, the booleans and the
  // strings drop out. The labels shrink along with the positions.
  EXPECT_THAT(positions, ElementsAre(6, 7, 8, 9, 10, 11, 14));
  EXPECT_EQ(labels[0], u"Item 6");
}

TEST(LiveData, FindsTheTrailerOfAScanAndTheTuneOfASegment) {
  CRawfile raw(WriteRun("run.raw", 1, 3));
  const CVirtualMS* ms = raw.GetVirtualMS();
  CStringArray labels;
  CStringArray values;
  ASSERT_EQ(GetTrailerExtraDataAtScan(3, labels, values, ms), 1);
  EXPECT_EQ(values, (CStringArray{u"3", u"11"}));
  ASSERT_EQ(GetTuneDataAtSegment(5, labels, values, ms), 1);
  EXPECT_EQ(labels, CStringArray{u"Lens:"});
  EXPECT_EQ(values, CStringArray{u"-5"});

  // Scans count from 1, so 0 and 4 both miss a run of three, and a miss empties both arrays.
  EXPECT_EQ(GetTrailerExtraDataAtScan(0, labels, values, ms), 0);
  EXPECT_TRUE(labels.IsEmpty() && values.IsEmpty());
  EXPECT_EQ(GetTrailerExtraDataAtScan(4, labels, values, ms), 0);
  EXPECT_EQ(GetTrailerExtraDataAtScan(1, labels, values, nullptr), 0);
  EXPECT_EQ(GetTuneDataAtSegment(-1, labels, values, ms), 0);
}

TEST(LiveData, HandsOutAnItemByItsLabel) {
  const CGenericDataHeader header = EveryType();
  const Bytes record = EveryValue();
  std::vector<VARIANT> items(16);
  std::vector<int> types;
  for (VARIANT& item : items) {
    // One type is pushed per pass, so the size is the item's number. The capitals show that case
    // does not matter in a label.
    const CString label = Format(u"ITEM %d", static_cast<int>(types.size()));
    ASSERT_EQ(GenericDataItemToVariant(&header, record, label, item), 1);
    types.push_back(item.vt);
  }
  // These are VARIANT type codes, such as 8 for VT_BSTR. The unknown type of item 15 gives 10,
  // VT_ERROR, although the call returns 1 because the label was found.
  EXPECT_THAT(types, ElementsAre(0, 16, 11, 11, 11, 17, 2, 18, 3, 19, 4, 5, 8, 8, 5, 10));
  EXPECT_EQ(std::tuple(items[1].cVal, items[2].boolVal, items[3].boolVal, items[6].iVal),
            std::tuple(-1, VARIANT_TRUE, VARIANT_FALSE, -2));
  EXPECT_EQ(std::tuple(items[8].lVal, items[10].fltVal, items[11].dblVal),
            std::tuple(-3, 37.25F, -0.5));
  EXPECT_EQ(CString(items[12].bstrVal) + items[13].bstrVal, u"5µ€Ω");
  for (VARIANT& item : items) VariantClear(&item);

  EXPECT_EQ(GenericDataItemToVariant(&header, record, u"Item", items[0]), 0);
  EXPECT_EQ(items[0].vt, VT_ERROR);
  // Item 7 occupies bytes 7 and 8, so a record cut to eight bytes holds only half of it.
  EXPECT_EQ(GenericDataItemToVariant(&header, record.View().first(8), u"Item 7", items[0]), 0);
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Builds short chromatograms whose scan numbers and times are easy to relate, then checks lookup
 * by either one, behaviour at the edges, array ownership and growth. The remaining tests cover the
 * translation between trace types and their positions in selection lists, where the list depends
 * on the device and on an excluded type, and finally the label texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "vexmoor/scan/raw_chro.h"

namespace Vexmoor::test {
namespace {

// The casts let the tables hold plain numbers, including ones such as -1 that are used as a result
// for no type.
ChroTraceTypes Type(int number) { return static_cast<ChroTraceTypes>(number); }
VirtualDeviceType Device(int number) { return static_cast<VirtualDeviceType>(number); }

/// Starts at scan 5; a reading's time is a quarter of its scan number.
CRawChro Chromatogram(std::initializer_list<int> scans) {
  CRawChro chro(ChroTraceTypes::TIC, nullptr, 0, 1);
  chro.Start(5);
  for (const int scan : scans) {
    // The time goes into mass and the scan number into extra.word, so scan 10 is stored with time
    // 2.5.
    chro.AppendReading() = {.mass = scan / 4.0,
                            .extra = {.word = static_cast<std::uint32_t>(scan)}};
  }
  return chro;
}

TEST(Chromatogram, FindsTheNearestReadingAndTheLaterOnATie) {
  const CRawChro chro = Chromatogram({10, 14, 20, 21});
  // Scan 12 lies halfway between 10 and 14 and takes the later reading, index 1; 17 does the same
  // between 14 and 20. Anything before the first reading gives index 0, but 22, past the last one,
  // gives -1 and no reading.
  const std::pair<int, int> cases[] = {{INT_MIN, 0}, {7, 0},  {11, 0}, {12, 1}, {16, 1},
                                       {17, 2},      {20, 2}, {21, 3}, {22, -1}};
  for (const auto& [scan, index] : cases) {
    EXPECT_EQ(chro.GetReadingsArrIndex(scan), index) << scan;
    // A double argument selects the lookup by time. Quarters are exact in binary, so ties in scan
    // numbers are ties in time too.
    EXPECT_EQ(chro.GetReadingsArrIndex(scan / 4.0), index) << scan;
    EXPECT_EQ(chro.GetReadings(scan), index < 0 ? nullptr : &chro[index]);
  }
  EXPECT_EQ(Chromatogram({10}).GetReadingsArrIndex(7), 0);
  EXPECT_EQ(Chromatogram({}).GetReadingsArrIndex(0), -1);
  EXPECT_EQ(Chromatogram({}).GetReadings(0.0), nullptr);
}

TEST(Chromatogram, IndexesOutsideTheReadingsAreClamped) {
  const CRawChro chro = Chromatogram({10, 14, 20});
  EXPECT_EQ(chro[-5].mass, 2.5);
  EXPECT_EQ(chro[3].mass, 5);
  EXPECT_EQ(Chromatogram({})[0], _kv_data_peak{});
  // Unlike operator[], this conversion does not clamp to a reading: a negative index gives the
  // starting scan, 5, and an index past the end gives -1.
  EXPECT_EQ(chro.ConvertArrToScanIndex(-1), 5);
  EXPECT_EQ(chro.ConvertArrToScanIndex(1), 14);
  EXPECT_EQ(chro.ConvertArrToScanIndex(3), -1);
}

TEST(Chromatogram, OwnsItsArrayAndCopiesOnlyWhatIsFilled) {
  const CStringArray names{u"caffeine"};
  CRawChro chro = Chromatogram({10});
  auto* readings = new _kv_data_peak[3]{{.intensity = 1}, {.intensity = 2}, {.intensity = 3}};
  // Three readings are allocated but only two are filled. The chromatogram takes over the array
  // itself rather than a copy, so the test must not delete it.
  chro.SetDataPeakPtr(readings, 3, 2, 7);
  EXPECT_EQ(chro.GetReadings(), readings);

  CRawChro copy(ChroTraceTypes::BasePeak, nullptr, 0, 0, &names);
  // The assignment has to replace the names the target already had, and give it an array of its
  // own that outlives the deletion in the source. It keeps the room for three readings, yet the
  // third, unfilled one arrives as 0 instead of 3.
  copy = chro;
  chro.DeleteDataPeakPtr();
  EXPECT_EQ(chro.GetReadings(), nullptr);
  EXPECT_EQ(chro.GetFirstScanIndex(), 0);
  EXPECT_TRUE(copy.GetCompoundNames().IsEmpty());
  ASSERT_EQ(copy.GetAllocatedSize(), 3);
  EXPECT_EQ(copy.GetReadings()[1].intensity, 2);
  EXPECT_EQ(copy.GetReadings()[2].intensity, 0);
}

TEST(Chromatogram, GrowsGeometrically) {
  CRawChro chro = Chromatogram({});
  int growths = 0;
  for (int i = 0; i < 10'000; ++i) {
    const int room = chro.GetAllocatedSize();
    chro.AppendReading().intensity = i;
    // Counts the appends that changed the allocated size. Doubling from one reading passes 10,000
    // after 14 steps, whereas growing by a fixed 100 would take about 100.
    growths += chro.GetAllocatedSize() != room;
  }
  EXPECT_LT(growths, 20);
  EXPECT_EQ(chro[4321].intensity, 4321);
}

TEST(TraceTypes, ListPositionsAndTypesTranslateBothWays) {
  const struct {
    int device, excluded;
    // Each row lists types in their list order. Excluding a type can remove more than that type:
    // on device 0, excluding 1 also drops 3, so position 1 means type 2. Excluding 46 removes
    // nothing in these rows.
    std::vector<int> types;
  } lists[] = {{-1, 46, {0, 1, 2, 3}},    {0, 1, {0, 2}},        {0, 2, {0, 1, 2, 3}},
               {1, 46, {11, 12, 13, 14}}, {1, 12, {11, 13, 14}}, {1, 0, {12, 13, 14, 15}},
               {2, 41, {42, 43, 44}},     {3, 46, {21, 22, 23}}, {3, 22, {21, 23}},
               {4, 34, {31, 32, 33}},     {5, 1, {1, 2, 3}}};
  for (const auto& list : lists) {
    SCOPED_TRACE(&list - lists);
    for (int index = 0; const int type : list.types) {
      EXPECT_EQ(TranslateTraceCBIndexToEnum(index, Device(list.device), Type(list.excluded)),
                Type(type));
      // The position advances here, after both directions are checked; EXPECT_EQ evaluates each
      // argument once.
      EXPECT_EQ(TranslateTraceEnumToCBIndex(Type(type), Device(list.device), Type(list.excluded)),
                index++);
    }
  }
  // These positions lie past the end of their lists, and the result depends on the device:
  // position 4 gives -1 on device 0 but 15 on device 1. Only the first row names std::array, and
  // the others take its type.
  for (const auto& [index, device, excluded, type] : {std::array{2, 0, 1, 2},
                                                      {4, 0, 46, -1},
                                                      {4, 1, 46, 15},
                                                      {15, 1, 46, 10},
                                                      {INT_MAX, 1, 12, 11}}) {
    EXPECT_EQ(TranslateTraceCBIndexToEnum(index, Device(device), Type(excluded)), Type(type));
  }
  EXPECT_EQ(TranslateTraceEnumToCBIndex(Type(0), Device(5)), -1);
  EXPECT_EQ(TranslateTraceEnumToCBIndex(Type(45), Device(0)), 45);
  EXPECT_EQ(TranslateTraceEnumToCBIndex(Type(46), Device(0)), 0);
}

TEST(TraceTypes, EachFirstTraceHasItsOwnListOfSecondOnes) {
  // The first two numbers are list positions. On device 1, position 1 is type 12, whose second
  // list is 11, 13, 14, so second position 1 gives 13.
  for (const auto& [first, second, device, type] : {std::array{1, 1, 0, 2},
                                                    {2, 0, 0, 0},
                                                    {3, 0, 0, 1},
                                                    {1, 1, 1, 13},
                                                    {1, 3, 1, 1},
                                                    {2, 1, 3, 23},
                                                    {0, 2, 2, 44}}) {
    EXPECT_EQ(ConvertCombo2NumToTrace2Type(first, second, Device(device)), Type(type));
  }
  // A type is missing from its own second list, hence -1 for 32 with 32, while 34 is at position 2
  // of 31, 33, 34.
  for (const auto& [first, second, index] :
       {std::array{23, 21, -1}, {22, 21, 0}, {32, 34, 2}, {32, 32, -1}, {15, 11, -1}, {1, 2, 1}}) {
    EXPECT_EQ(TranslateTrace2EnumToCBIndex(Type(first), Type(second)), index);
  }
}

TEST(TraceTypes, HaveLabels) {
  CString text;
  CString all;
  for (int type = -2; type < 50; ++type) {
    const int listed = IsMSTraceType(Type(type)) + IsAnalogTraceType(Type(type)) +
                       IsPDATraceType(Type(type)) + IsChannelTraceType(Type(type)) +
                       IsA2DCardTraceType(Type(type));
    // A type has a label exactly when at least one of the five predicates accepts it.
    EXPECT_EQ(TranslateTraceTypeToString(Type(type), text).IsEmpty(), listed == 0) << type;
    if (listed) all += text + u',';
  }
  // Devices -2 and 6 have no text and add a bare semicolon, which explains the one at the start
  // and the doubled one at the end.
  for (int device = -2; device < 7; ++device)
    all += TranslateDeviceTypeToString(Device(device), text) + u';';
  EXPECT_EQ(all.ToUtf8(),
            "Mass Range,TIC,Base Peak,Neutral Fragment,Analog 1,Analog 2,Analog 3,Analog 4,"
            "Wavelength Range,Total Scan,Spectrum Maximum,Channel A,Channel B,Channel C,Channel D,"
            "A/D Card Ch. 1,A/D Card Ch. 2,A/D Card Ch. 3,A/D Card Ch. 4,"
            ";no device;MS;Analog;A/D card;PDA;UV;Status Device;;");
}

}  // namespace
}  // namespace Vexmoor::test

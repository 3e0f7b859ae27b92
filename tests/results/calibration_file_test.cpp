/*
 * Checks that calibration components are kept by name, with upper and lower case apart, and that
 * reading a second component or renaming one to a taken name displaces the holder.
 */
#include "vexmoor/results/calibration_file.h"

#include "results/helpers.h"

namespace Vexmoor::test {
namespace {

// Numbers the components by amount, 1 for the first name, 2 for the second, so that a test can
// tell which one stayed.
CString WriteComponents(std::initializer_list<const char16_t*> names) {
  Bytes content = Bytes().I32(static_cast<int>(names.size()));
  double amount = 0;
  for (const char16_t* name : names) content.Append(StoredCalibrationData(66, name, ++amount));
  return WriteDocument("curve.vexm", 128, 66, content.I32(0));
}

TEST(CalibrationFile, OfTwoComponentsWithOneNameTheLaterStays) {
  const CCalibrationFile file(WriteComponents({u"a", u"A", u"a"}), 1);
  ASSERT_EQ(file.NumComponents(), 2);
  const CCalibrationData& data = *file.GetComponent(u"a");
  EXPECT_EQ(data[0].CalibrateAmount(), 3);
  EXPECT_EQ(data.IonTable(0).RawfileName(), u"ions.raw");
  EXPECT_TRUE(file == CCalibrationFile());
}

TEST(CalibrationFile, ARenameDisplacesWithoutDestroying) {
  CCalibrationFile file(WriteComponents({u"a", u"b"}), 1);
  CCalibrationData* a = file.GetComponent(u"a");
  CCalibrationData* b = file.GetComponent(u"b");
  EXPECT_EQ(file.RenameComponent(u"c", u"b"), 1);
  EXPECT_EQ(file.RenameComponent(u"a", u"b"), 0);
  EXPECT_EQ(file.GetComponent(u"b"), a);
  EXPECT_EQ(a->ComponentName(), u"b");

  // The displaced component is still alive and can come back under a new name; adding it twice
  // leaves one entry.
  b->ComponentName(u"c");
  file.AddComponent(b);
  file.AddComponent(b);
  std::vector<double> amounts;
  for (POSITION pos = file.GetStartComponentPos(); pos;) {
    // pos has moved on to the following component before this one is deleted.
    const CCalibrationData& data = *file.GetNextComponent(pos);
    amounts.push_back(data[0].CalibrateAmount());
    EXPECT_EQ(file.DeleteComponent(data.ComponentName()), 1);
  }
  EXPECT_THAT(amounts, testing::ElementsAre(1, 2));
  EXPECT_EQ(ContentOf(SaveAs(file, "empty.vexm")), Bytes().I32(0).I32(0));
}

}  // namespace
}  // namespace Vexmoor::test

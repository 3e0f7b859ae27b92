/*
 * Reads components from stored bytes, changes, copies and saves them, and compares the result byte
 * by byte or through their accessors. Read builds a component from the stored form of a given
 * revision, and DefaultBlock supplies the fixed 600-byte block of a new one, in which tests
 * replace single fields by offset. The replicate walks share a position kept inside the component,
 * so the order of those calls matters. Further tests cover sorting, changing the kind of
 * calibration and the labels of enumerations.
 */
#include "vexmoor/procmethod/component/component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "vexmoor/procmethod/peak/peak_info.h"

namespace Vexmoor::test {
namespace {

using ::testing::ElementsAre;

// The revision is given twice because it decides both how the bytes are laid out and how they are
// read back.
CComponentIO Read(WORD revision, int type = 0) {
  return Loaded<CComponentIO>(StoredComponent(revision, u"caffeine", type), revision);
}

/// The block of a new component whose tolerance is 500 mmu, at one decimal.
Bytes DefaultBlock() {
  // Fields follow one another from offset 0, and PadTo moves on to an absolute offset. The tests
  // use the same offsets: the first I32 after PadTo(40) is what Put(40, ...) replaces.
  Bytes b = Bytes().F64(1).F64(30).F64(3).F64(75).PadTo(40).I32(1).I32(1).PadTo(64).F64(5).F64(1);
  b.F64(1.1).F64(2).F64(0.005).F64(0.5).F64(0).F64(0.75).F64(1).PadTo(168).I32(1).I32(1);
  b.PadTo(232).I32(1).I32(3).PadTo(248).F64(0.025).PadTo(272).F64(0.995).PadTo(296).F64(1e20);
  b.F64(1e20).F64(0.001).PadTo(336).F64(90).F64(50).F64(90).F64(1.8).F64(3.6).F64(50).F64(10);
  b.F64(2).F64(50).F64(1.5).F64(1).F64(3).PadTo(444).I32(1).I32(0).I32(3).I32(10).I32(40).I32(10);
  b.I32(5).I32(5).PadTo(488).F64(5).F64(1).I32(0).I32(50).F64(95).PadTo(528).F64(190).F64(800);
  return b.I32(1).I32(0).F64(500).PadTo(600);
}

std::vector<CString> LevelNames(const QdraArray<CLevel>& levels) {
  std::vector<CString> names;
  for (const CLevel& level : levels) names.push_back(level.LevelName());
  return names;
}

TEST(Component, StartsWithItsDefaultsAndTheConfiguredTolerance) {
  CTressalKey settings = GetMassSpecDefaultsKey();
  settings.WriteInt(u"Mass Precision", 4);
  settings.WriteDouble(u"Mass Tolerance", 5);
  settings.WriteString(u"Mass Tolerance Unit", u"ppm");

  // Built only after the settings are written, because construction takes them over.
  const CComponentIO component;

  EXPECT_EQ(component.ComponentName(), u"<new>");
  // Precision, tolerance and unit sit at offsets 544, 552 and 560; unit 1 is ppm, where the
  // default block has 0 for mmu.
  EXPECT_EQ(Saved(component).First(600), DefaultBlock().Put(544, 4).Put(552, 5.0).Put(560, 1));
}

TEST(Component, ReadsAndWritesTheStoredFormOfEachType) {
  for (const int type : {0, 1, 2, 3}) {
    const Bytes stored = StoredComponent(66, u"caffeine", type);
    CComponentIO component;
    // The return value is the number of bytes consumed, so equality shows that nothing was left
    // unread.
    ASSERT_EQ(component.OnConvert(stored.View(), 0, 1, 66), static_cast<int>(stored.size()));

    EXPECT_EQ(component.RTReference(), u"marker");
    // Types 0 and 1 keep a reference to an internal standard, units and a QC level; for types 2
    // and 3 these stay empty.
    EXPECT_EQ(component.ISTDReference(), type < 2 ? u"deuterated" : u"");
    EXPECT_EQ(component.ReportUnits(), type < 2 ? u"mg/l" : u"");
    EXPECT_EQ(component.NumQCLevels(), type < 2 ? 1 : 0);
    EXPECT_EQ(component.MassRanges2(0).LowMass(), 137);
    EXPECT_EQ(component.GetMIPair(0).Intensity(), 999);
    EXPECT_EQ(component.IonRatio(0)[4], 5);
    EXPECT_EQ(component.IonRatio(0)[5], 0);
    EXPECT_EQ(Saved(component), stored);
  }
}

TEST(Component, FillsWhatOlderRevisionsLack) {
  // The revision, and how many bytes of its block count.
  const std::pair<WORD, std::size_t> cases[] = {{24, 168}, {26, 444}, {34, 444}, {35, 504},
                                                {37, 504}, {39, 544}, {40, 544}, {42, 544},
                                                {43, 568}, {54, 568}, {55, 568}, {56, 600}};
  for (const auto& [revision, kept] : cases) {
    SCOPED_TRACE(revision);
    // Fields past the kept bytes take their defaults, except the two at 168 and 444, which are 0
    // for an old record but 1 for a new component. Revision 24 keeps 168 bytes, so both stay 0;
    // revision 26 keeps 444, so only the second does; from revision 35 on both come from the
    // record.
    Bytes expected = DefaultBlock().Put(168, 0).Put(444, 0);  // a mass-range trace, and Origo
    expected.Overwrite(0, StoredComponent(revision, u"").First(kept));

    const CComponentIO component = Read(revision);

    EXPECT_EQ(Saved(component).First(600), expected);
    // Records before revision 40 end up with seven events, later ones with the single event they
    // store.
    EXPECT_EQ(component.PelkorEventList().NumEvents(), revision < 40 ? 7 : 1);
    if (revision < 25) continue;
    EXPECT_EQ(Saved(component.IonRatioTest(0)), Bytes().F64(138).I32(40).I32(20).F64(40).F64(20));
  }
  // For type 1, calibration levels are read only from revision 47 on.
  EXPECT_EQ(Read(46, 1).NumCalLevels(), 0);
  EXPECT_EQ(Read(47, 1).NumCalLevels(), 2);
}

TEST(Component, NormalisesWhatItReads) {
  // Each Put plants a value that reading must change: the detection index at 40, the smoothing
  // points at 44, the ion ratio method at 236 and two thresholds at 336 and 344.
  Bytes stored =
      StoredComponent(66, u"", 4).Put(40, 3).Put(44, 0).Put(236, 1).Put(336, 90.9).Put(344, 1e300);

  const auto component = Loaded<CComponentIO>(stored);

  EXPECT_EQ(component.TypeIndex(), component_type::Target);
  EXPECT_THAT(LevelNames(component.CalLevels()), ElementsAre(u"spike"));
  EXPECT_EQ(component.PeakDetectionIndex(), peak_det_index::HighestPeak);
  EXPECT_EQ(component.SmoothingPoints(), 1);
  EXPECT_EQ(component.IonRatioMethod(), ion_ratio_method{3});
  // Fractions are dropped, so 90.9 reads as 90, and 1e300 is held at the largest int instead of
  // overflowing in the conversion.
  EXPECT_EQ(component.ResThreshold(), 90);
  EXPECT_EQ(component.SymmetryTake(), std::numeric_limits<int>::max());
  // A detection index of 3 is replaced, but a negative one passes through unchanged.
  EXPECT_EQ(Loaded<CComponentIO>(stored.Put(40, -1)).PeakDetectionIndex(), peak_det_index{-1});
}

TEST(Component, CopiesAllItStoresAndComparesLess) {
  CComponentIO component = Read(66);
  const CIonRatio ratio;
  component.AddIonRatio(&ratio);

  CComponentIO copy = component;
  EXPECT_EQ(copy.NumberOfIonRatios(), 2);
  EXPECT_EQ(Saved(copy), Saved(component));
  // Equality passes over the ion ratios and the internal standard reference, so the copy still
  // compares equal after both have changed. An amount in a QC level does count.
  copy.DeleteAllIonRatios();
  copy.ISTDReference(u"another");
  EXPECT_EQ(copy, component);
  copy.GetQCLevel(0)[0].Amount(3);
  EXPECT_NE(copy, component);

  // Assignment carries over the fields that equality ignores too.
  component = copy;
  EXPECT_EQ(component.ISTDReference(), u"another");
  EXPECT_EQ(component.NumberOfIonRatios(), 0);
}

TEST(Component, WalksItsReplicatesInStoredOrder) {
  CComponentIO component = Read(66);
  // An empty level between the two stored ones, which the walks must step over.
  component.InsertCalLevel(1);
  CReplicate outlier;
  outlier.SetRatios(7, 8);
  outlier.ExcludeFromCalibration(1);
  // The level is found whatever the case of its name. The second call offers the same replicate
  // again, returns 0 and adds nothing, as the final count confirms.
  EXPECT_EQ(component.AddCalReplicate(&outlier, u"LOW"), 1);
  EXPECT_EQ(component.AddCalReplicate(&outlier, u"low"), 0);
  double level = 0;
  double ratio = 0;

  std::vector<double> included;
  // Each call moves the component's own position forward and returns zero at the end. A null
  // pointer skips an output that is not wanted.
  while (component.CalGetIncluded(&level, nullptr, &ratio))
    included.insert(included.end(), {level, ratio});
  EXPECT_THAT(included, ElementsAre(1, 10, 4, 40));

  // The walk above has reached the end, so the next one needs a reset first.
  component.ResetCounters();
  component.ResponseIndex(response_index::Height);
  EXPECT_EQ(component.CalGetExcluded(&level, nullptr, &ratio), 1);
  EXPECT_EQ(ratio, 7);
  CString file;
  CString levelName;
  // Continues behind the outlier without a reset, so it reaches the replicate of the last level,
  // and the call after it finds none.
  const CReplicate* last = component.GetCalReplicate(file, levelName, nullptr, &ratio, nullptr);
  EXPECT_EQ(levelName, u"high");
  EXPECT_EQ(component.GetCalReplicate(file, levelName, nullptr, &ratio, nullptr), nullptr);

  // Replicates are deleted by address, not by value: an equal copy removes nothing.
  const CReplicate twin = *last;
  EXPECT_EQ(component.DeleteCalReplicate(&twin), 0);
  EXPECT_EQ(component.DeleteCalReplicate(last), 1);
  int in = 5;
  int out = 7;
  component.CountCalReplicates(&in, &out);
  EXPECT_EQ(std::pair(in, out), std::pair(1, 1));
}

TEST(Component, FindsAReplicateByTheStemOfItsFile) {
  CComponentIO component = Read(66);
  const CReplicate* high = &component.GetCalLevel(1)[0];

  // Directory, drive, last extension and case are all ignored, with either kind of slash. The dot
  // in the directory must not be taken for the start of the extension.
  for (const auto* file : {u"D:\\a.b\\STANDARD.raw", u"/a.b/standard", u"c:Standard.x"}) {
    EXPECT_EQ(component.FindReplicate(file, u"HIGH", 4, 40, 0), high) << CString(file);
  }
  // Only the last extension goes, which leaves "standard.1".
  EXPECT_EQ(component.FindReplicate(u"standard.1.rst", u"high", 4, 40, 0), nullptr);
  // Ratios are compared exactly, so even the next double above 40 does not match.
  EXPECT_EQ(component.FindReplicate(u"standard", u"high", 4, std::nextafter(40, 41), 0), nullptr);
  EXPECT_EQ(component.FindReplicate(u"standard", u"high", 4, 40, 1), nullptr);
}

TEST(Component, OrdersLevelsAndBreaksTiesAsItAlwaysHas) {
  CComponentIO component;
  for (const auto& [name, amount] : {std::pair{u"5", 5}, {u"1", 1}, {u"3a", 3}, {u"3b", 3}}) {
    CLevel level;
    level.LevelName(name);
    level.BaseAmount(amount);
    component.AddQCLevel(&level);
  }
  // A new level goes before those of equal amount, so 3b precedes 3a although it was added later.
  EXPECT_THAT(LevelNames(component.QCLevels()), ElementsAre(u"1", u"3b", u"3a", u"5"));

  // Amounts below zero are raised to 1e-6. The level stays at index 3 until the explicit sort
  // below.
  component.GetQCLevel(3).BaseAmount(-5);
  EXPECT_EQ(component.GetQCLevel(3).BaseAmount(), 1e-6);
  component.QCDeleteOne(u"1");
  component.SortQCLevelPairs();
  // Before the sort the order is 3b, 3a, 5. The level named 5 now has the smallest amount and
  // moves to the front, and the tied pair changes places once more.
  EXPECT_THAT(LevelNames(component.QCLevels()), ElementsAre(u"5", u"3a", u"3b"));
}

TEST(Component, AdaptsToTheOtherKindOfCalibration) {
  CComponentIO standard = Read(66, 1);
  standard.ChangingFromInternalToExternalCalibration();
  EXPECT_EQ(standard.TypeIndex(), component_type::Target);
  EXPECT_EQ(standard.ISTDUnits(), u"");
  EXPECT_EQ(standard.GetCalLevel(0).NumReplicates(), 1);

  CComponentIO toExternal = Read(66);
  toExternal.ChangingFromInternalToExternalCalibration();
  // Joining the two texts checks both at once: "marker" is gone and only "deuterated" is left.
  EXPECT_EQ(toExternal.RTReference() + toExternal.ISTDReference(), u"deuterated");
  // The level itself remains, but its replicates are removed; the internal standard above keeps
  // its own.
  EXPECT_EQ(toExternal.GetCalLevel(1).NumReplicates(), 0);

  CComponentIO toInternal = Read(66);
  toInternal.ChangingFromExternalToInternalCalibration();
  EXPECT_EQ(toInternal.CalibrationUnits() + toInternal.ReportUnits(), u"");
  EXPECT_EQ(toInternal.GetCalLevel(1).NumReplicates(), 0);
}

TEST(Replicate, MakesUpRatiosWithinFifteenPercent) {
  CReplicate replicate;
  replicate.Amount(30);
  // The ratios are random, hence many draws. The bounds are 15 % of 1 and of 0.8, plus a little
  // for rounding.
  for (int draw = 0; draw < 100; ++draw) {
    replicate.SetFakeRatios();
    ASSERT_NEAR(replicate.AreaRatio(), 1, 0.1501);
    ASSERT_NEAR(replicate.HeightRatio(), 0.8, 0.1201);
  }
}

// Values just outside an enumeration, such as curve index 8 or origin -1, give an empty text and
// do not read past the labels.
TEST(Labels, NameEachEnumerationToItsEndAndNoFurther) {
  CString text;
  EXPECT_EQ(TranslateComponentTypeToString(component_type::All, text), u"All Types");
  EXPECT_EQ(TranslateComponentTypeToString(component_type::Undefined, text), u"");
  EXPECT_EQ(TranslateComponentTypeToString(component_type::Surrogate, text), u"Surrogate");
  EXPECT_EQ(TranslatePeakDetIndexToString(peak_det_index::NearestRT, text), u"Nearest RT");
  EXPECT_EQ(TranslateCurveIndexToString(curve_index::LocallyWeighted, text), u"Locally Weighted");
  EXPECT_EQ(TranslateCurveIndexToString(curve_index{8}, text), u"");
  EXPECT_EQ(TranslateOriginIndexToString(origin_index::Include, text), u"Include");
  EXPECT_EQ(TranslateOriginIndexToString(origin_index{-1}, text), u"");
  EXPECT_EQ(TranslateWeightingIndexToString(weighting_index::OneOverSSquared, text), u"1/S^2");
  EXPECT_EQ(TranslateResponseIndexToString(response_index::Height, text), u"Height");
  EXPECT_EQ(TranslateEdgeTypeToString(EdgeType::Error, text), u"Error!");
  EXPECT_EQ(TranslatePeakMethodToString(PeakMethod::UserDefined, text), u"User Defined");
  EXPECT_EQ(PeakDetectionString(ePeakDetectionAlgorithm::Parameterless), u"Parameterless");
  EXPECT_EQ(PeakDetectionString(ePeakDetectionAlgorithm{4}), u"");
}

}  // namespace
}  // namespace Vexmoor::test

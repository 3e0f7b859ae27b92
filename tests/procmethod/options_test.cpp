/*
 * Saves the option records of a processing method and compares their bytes with blocks assembled
 * by hand, for new records and for those read from older revisions. The remaining tests change a
 * record through its methods or plant unusual stored values, then look at what is saved or
 * returned. Settings that supply defaults must be written before the records are constructed.
 */
#include <gtest/gtest.h>

#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "vexmoor/procmethod/proc_method.h"

namespace Vexmoor::test {
namespace {

// The first 104 bytes only; callers append the two integers that follow, because their source
// depends on the revision.
Bytes DefaultOptions() {
  return Bytes().PadTo(32).F64(15).F64(2).I32(16).I32(0).F64(2).F64(0.1).I32(2).I32(0).F64(2).PadTo(
      104);
}

TEST(MethodOptions, NewRecordsStoreTheirDefaults) {
  GetMassSpecDefaultsKey().WriteInt(u"Mass Defect 2", 250);
  Bytes enhance =
      Bytes().I64(0).F64(6).I64(3).F64(4).F64(1).I64(0).F64(4).F64(5).I64(0).F64(6).F64(5).F64(0);
  // The 250 at offset 64 is the mass defect written to the settings above.
  Bytes search = Bytes().PadTo(28).I32(1).F64(5).I32(1).PadTo(64).I64(250).F64(1).F64(1000);

  EXPECT_EQ(Saved(COptions()), DefaultOptions().I32(0).I32(0));
  EXPECT_EQ(Saved(CStandardReport()), Bytes().PadTo(116).I32(1));
  EXPECT_EQ(Saved(CReport()), Bytes().I32(0).Append(FilledBlock(16, 1)).I32(0).String(u""));
  EXPECT_EQ(Saved(CProgram()), Bytes().I32(0).Append(FilledBlock(20, 1)).PadTo(40));
  EXPECT_EQ(Saved(CPeakOptions()), Bytes().I64(1).F64(0.01));
  EXPECT_EQ(Saved(CDisplayOptions()), Bytes().I32(1).PadTo(16).F64(0.01));
  EXPECT_EQ(Saved(CPeakPurity()), Bytes().I32(0).I32(3).F64(90).I64(0).F64(190).F64(800));
  EXPECT_EQ(Saved(CSpecEnhanceOptions()), enhance);
  EXPECT_EQ(Saved(CLibrarySearchOptions()), search.String(u"").String(u"NISTDEMO"));
  EXPECT_EQ(Saved(CConstraints()), Bytes().I32(0).I32(1).I32(999999).PadTo(72 + 16));
  EXPECT_EQ(Saved(CIonConstraint()), Bytes().I32(-1).I32(1).I32(1).I32(1));
}

TEST(MethodOptions, FillWhatOlderRevisionsLack) {
  for (const auto& [revision, size] :
       {std::pair<WORD, int>{11, 80}, {12, 88}, {24, 88}, {26, 104}, {59, 104}, {60, 104}}) {
    const Bytes stored = StoredOptions(revision);
    // Offset 88 is 1 for records too short to hold it, though a new record has 0. Revision 26 and
    // later supply it themselves.
    Bytes expected = DefaultOptions().Put(88, 1).Overwrite(0, stored.First(size));
    // Before revision 60 the value at 92 is dropped even where the record contains those bytes.
    if (revision < 60) expected.Put(92, 0);
    expected.Append(revision < 25 ? Bytes().I32(0).I32(0) : stored.From(104));
    EXPECT_EQ(Saved(Loaded<COptions>(stored, revision)), expected) << revision;
  }
  for (const WORD revision : {1, 2, 10}) {
    Bytes stored = StoredStandardReport(revision);
    const Bytes saved = Saved(Loaded<CStandardReport>(stored, revision));
    EXPECT_EQ(saved, stored.PadTo(116).I32(1)) << revision;
  }
  const Bytes names = Bytes().String(u"mine").String(u"main").String(u"drugs");
  EXPECT_EQ(Saved(Loaded<CLibrarySearchOptions>(FilledBlock(56).Append(names), 45)),
            FilledBlock(56).I64(0).I64(300).F64(1).F64(1000).Append(names));
}

TEST(MethodOptions, ResettingKeepsSomeLabelFlags) {
  auto options = Loaded<CPeakOptions>(Bytes().U32(0xC000'00FE).I32(0).F64(5));
  options.LabelBoxed(0);

  options.OnCreate();

  // Of the flags set in the record, bits 6, 7 and 31 survive the reset. Bit 0 returns to its
  // default of 1, the others are 0, and the number goes from 5 back to 0.01.
  EXPECT_EQ(Saved(options), Bytes().U32(0x8000'00C1).I32(0).F64(0.01));
}

TEST(MethodOptions, EachWavelengthBoundIsCheckedOnItsOwn) {
  // An end of 900 falls back to 800 and a start of 100 to 190, each leaving the other bound alone.
  // A reversed pair loses both.
  const double cases[][4] = {{300, 900, 300, 800}, {500, 400, 190, 800}, {100, 700, 190, 700}};
  for (const auto& [start, end, keptStart, keptEnd] : cases) {
    CPeakPurity purity;
    std::pair<double, double> range;
    purity.SetWaveRange(start, end);
    purity.GetWaveRange(range.first, range.second);
    EXPECT_EQ(range, std::pair(keptStart, keptEnd));
  }
}

TEST(MethodOptions, ThePointsToTakeAreReadAsAnEvenNumber) {
  // The number is cut to an integer, and if that is odd, the next even one replaces it: 7.9 gives
  // 7, then 8. If it is even the stored value stays, so 4.5 is untouched. 1e300 is first held at
  // 2^31 - 1, and adding one must not overflow.
  for (const auto& [stored, read] :
       {std::pair{5.0, 6.0}, {4.5, 4.5}, {7.9, 8}, {-3, -2}, {1e300, 0x1p31}}) {
    const auto options = Loaded<CSpecEnhanceOptions>(Bytes().PadTo(24).F64(stored).PadTo(96));
    EXPECT_EQ(Saved(options).Get<double>(24), read);
  }
}

TEST(MethodOptions, TheStoredLibraryCountFollowsTheList) {
  CLibrarySearchOptions options;
  // Despite its name this call sets the size, so the next item lands at index 3.
  options.GetSearchListSize(3);
  EXPECT_EQ(options.AddSearchListItem(u"last"), 3);
  options.InsertSearchListItem(0) = u"first";
  // Removes three entries from index 1, which leaves "first" and "last". Two from index 1 would
  // then run past the end, so the next call throws.
  options.RemoveSearchListItemAt(1, 3);
  EXPECT_THROW(options.RemoveSearchListItemAt(1, 2), std::invalid_argument);

  Bytes saved = Saved(options);
  EXPECT_EQ(saved.From(88), Bytes().String(u"").String(u"first").String(u"last"));
  EXPECT_EQ(Loaded<CLibrarySearchOptions>(saved), options);
  // Offset 40 holds the number of libraries. A count far beyond the names present must be refused.
  EXPECT_THROW(options.OnConvert(saved.Put(40, 1 << 30).View(), 0, 1, 66), CCorruptFileException);
}

TEST(MethodOptions, ADerivedClassComparesTheLibrariesByOrderAndCase) {
  struct Options : CLibrarySearchOptions {
    using CLibrarySearchOptions::CompareStringArray;
  } options;
  options.AddSearchListItem(u"own");
  const auto compare = [&](const CStringArray& names) {
    return options.CompareStringArray(&names);
  };
  EXPECT_EQ(compare({u"NISTDEMO", u"own"}), 1);
  // Each call must return 0 for the sum to be 0: a different order or case is a mismatch, and so
  // are a shorter list and a null pointer below.
  EXPECT_EQ(compare({u"own", u"NISTDEMO"}) + compare({u"NISTDEMO", u"OWN"}), 0);
  EXPECT_EQ(compare({u"NISTDEMO"}) + options.CompareStringArray(nullptr), 0);
}

}  // namespace
}  // namespace Vexmoor::test

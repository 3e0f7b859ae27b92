/*
 * Checks the quantitation file as a whole: its stored defaults, its components, its sample rows
 * and the level names gathered from the components. Define() files a component and AddSample()
 * then gives each component a result row, so components have to be defined before samples are
 * added. Several tests save and reopen the file, because some effects show only in what was
 * written.
 */
#include "vexmoor/results/quan/quan_file.h"

#include "results/helpers.h"

namespace Vexmoor::test {
namespace {

using testing::ElementsAre;

CComponentIO& Define(CQuanFile& file, const CString& name,
                     component_type type = component_type::Target) {
  const CComponentIO definition = MakeDefinition(name, type);
  // The definition is a local, so the file has to keep a copy. The reference returned is to that
  // copy, and changes made through it reach the file.
  file.AddComponent(&definition);
  return file.GetComponent(name)->Automatic();
}

void AddSample(CQuanFile& file, int number, eSampleType type) {
  CSeqRow row;
  row.Row(number);
  file.AddSeqRow(&row);
  const CPeak peak;
  // Only components that the file holds at this moment get a row for the sample.
  for (POSITION pos = file.GetStartComponentPos(); pos;)
    file.GetNextComponent(pos)->CreatePeak(&peak, type, number);
}

Bytes DefaultQuanInfo() {
  // The block is 224 bytes long: zeros, except for the values placed at 40, 80, 200 and 216.
  Bytes bytes = Bytes().PadTo(40).I32(1).PadTo(80).I32(1).I32(2).I32(6).I32(8);
  return bytes.PadTo(200).I32(1).PadTo(216).I32(4).I32(12);
}

TEST(QuanFile, ANewOneStoresTheDefaults) {
  Bytes expected =
      DefaultQuanInfo().String(u"").Append(Saved(COptions())).Append(Saved(CStandardReport()));
  expected.U32(127).U32(0).U32(0x1FFFF).U32(0).I32(0).I32(0).Append(Saved(CPeakOptions())).I32(0);
  CQuanFile file;
  EXPECT_EQ(ContentOf(SaveAs(file, "new.rqn")), expected);
}

TEST(QuanInfo, OldRevisionsKeepTheDefaultsOfWhatTheyLack) {
  // Each pair gives a revision and the number of leading bytes it supplies. Revision 17 supplies
  // 208, so the value at 200 comes from the file while the 4 and 12 at 216 stay at their defaults;
  // revision 61 supplies all 224.
  for (const auto& [revision, kept] :
       {std::pair<WORD, std::size_t>{15, 120}, {16, 120}, {17, 208}, {60, 208}, {61, 224}}) {
    Bytes expected = DefaultQuanInfo().Overwrite(0, FilledBlock(kept, 3));
    // Revision 16 stores the axes, which do not count yet, but it keeps the word after the first.
    if (revision == 16) expected.Put(124, std::int32_t{3});
    expected.String(u"caffeine");
    EXPECT_EQ(Saved(Loaded<CQuanInfo>(StoredQuanInfo(revision), revision)), expected) << revision;
  }
}

TEST(Columns, AreHiddenWhenAllTheirBitsAreClear) {
  // A mask counts as hidden only when none of its bits is set. Mask 3 covers bits 0 and 1: bit 0
  // is set in 0x20011, so it shows, and it is hidden once ToggleFileName() clears that bit.
  // ToggleExclude() sets bit 16, which together gives 0x30010.
  auto columns = Loaded<CResultColumns>(Bytes().U32(0x2'0011).U32(12));
  EXPECT_FALSE(columns.IsAreaHidden() || columns.IsHidden(3));
  EXPECT_TRUE(columns.IsExcludeHidden());
  columns.ToggleFileName();
  columns.ToggleExclude();
  EXPECT_TRUE(columns.IsHidden(3));
  EXPECT_EQ(Saved(columns), Bytes().U32(0x3'0010).U32(12));
  columns.HideAllResultColumns();
  EXPECT_TRUE(columns.AllColumnsHidden());
  // Despite its name this call sets bits 0 to 16, the same 0x1FFFF that a new file stores, and
  // drops bit 17.
  columns.ClearAllResultColumns();
  EXPECT_EQ(Saved(columns), Bytes().U32(0x1FFFF).U32(12));
}

TEST(QuanFile, RenamingAnInternalStandardUpdatesItsTargets) {
  CQuanFile file;
  Define(file, u"d3", component_type::InternalStandard);
  Define(file, u"caffeine").ISTDReference(u"d3");
  // The reference differs from the component's name in case only. Renaming matches references
  // exactly, so this one stays as it is.
  Define(file, u"theine").ISTDReference(u"D3");
  EXPECT_EQ(file.RenameComponent(u"d3", u"d9"), 0);

  const CQuanFile reopened(SaveAs(file, "a.rqn"), 1);
  EXPECT_EQ(reopened.GetComponent(u"caffeine")->Automatic().ISTDReference(), u"d9");
  EXPECT_EQ(reopened.GetComponent(u"theine")->Automatic().ISTDReference(), u"D3");
  EXPECT_EQ(reopened.GetComponent(u"d3"), nullptr);
  EXPECT_NE(reopened.GetComponent(u"d9"), nullptr);
}

TEST(QuanFile, DeletingASampleDeletesItsResultsEverywhere) {
  CQuanFile file;
  Define(file, u"caffeine");
  Define(file, u"theine");
  AddSample(file, 5, eSampleType::StdBracket);
  for (const int number : {6, 1, 7}) AddSample(file, number, eSampleType::Unknown);
  // The argument is a position, not a sample number: position 2 holds sample 1. The results to
  // delete have to be found by that number, which leaves samples 5, 6 and 7.
  file.DelSeqRow(2);

  ASSERT_EQ(file.NumSeqRows(), 3);
  EXPECT_EQ(file.SeqRow(2).Row(), 7);
  for (const char16_t* name : {u"caffeine", u"theine"}) {
    CQuanComponent& component = *file.GetComponent(name);
    const CQuanResults& unknowns = component[eResultsType::Unknown];
    EXPECT_EQ(component.GetQuanResultsRow(1), nullptr);
    // Rows, sequence indexes and counters have to shrink together; if one lagged behind, positions
    // would no longer lead to the right sample.
    EXPECT_THAT((std::array{unknowns.NumResultRows(), unknowns.NumSeqIndexes(),
                            component.NumBlanksUnknowns(), component.NumStandardsQcs()}),
                ElementsAre(2, 2, 2, 1));
    EXPECT_EQ(unknowns.GetSeqIndex(1), 7);
    EXPECT_EQ(unknowns[1].Info().sequenceIndex, 7);
  }
}

TEST(QuanFile, AComponentCanBeReplacedByItsOwnDefinition) {
  CQuanFile file;
  CComponentIO& definition = Define(file, u"caffeine");
  definition.Keys(u"kept");
  AddSample(file, 1, eSampleType::Unknown);
  // Adding the component the file already holds does nothing, so its results survive.
  file.AddComponent(file.GetComponent(u"caffeine"));
  EXPECT_NE(file.GetComponent(u"caffeine")->GetFirstQuanResultsRow(), nullptr);
  // The definition lies inside the component that this call replaces. Its content must be taken
  // before the old component goes, which is why the keys survive although the results do not.
  file.AddComponent(&definition);
  EXPECT_EQ(file.GetComponent(u"caffeine")->GetFirstQuanResultsRow(), nullptr);
  EXPECT_EQ(file.GetComponent(u"caffeine")->Automatic().Keys(), u"kept");
}

TEST(QuanFile, ComparesTheComponentsAsLastSaved) {
  CQuanFile file;
  Define(file, u"caffeine");
  // The comparison does not see a component until the file has been saved.
  EXPECT_TRUE(file == CQuanFile());
  SaveAs(file, "a.rqn");
  EXPECT_FALSE(file == CQuanFile());
}

TEST(QuanFile, ListsLevelNamesOnceWhateverTheirCase) {
  CQuanFile file;
  const CLevel levels[] = {MakeLevel(u"low", 1), MakeLevel(u"LOW", 1), MakeLevel(u"high", 9),
                           MakeLevel(u"check", 5)};
  Define(file, u"a").AddCalLevel(&levels[0]);
  Define(file, u"b", component_type::Surrogate).AddCalLevel(&levels[1]);
  file.GetComponent(u"b")->Automatic().AddCalLevel(&levels[2]);
  file.GetComponent(u"b")->Automatic().AddQCLevel(&levels[3]);
  Define(file, u"c", component_type::InternalStandard).AddCalLevel(&levels[3]);

  CListBox list;
  file.FillLBWithCalLevelList(&list);
  EXPECT_EQ(list.GetCount(), 3);
  // The same list box is passed again, so the call has to empty it first. The internal standard's
  // level is left out here, and the order follows the amounts: low at 1 comes before high at 9,
  // though the alphabet would reverse them.
  file.GetSortedUniqueCalLevels(&list);
  EXPECT_THAT(list.Items(), ElementsAre(CString(u"low"), CString(u"high")));
  CComboBox combo;
  file.GetSortedUniqueQcLevels(&combo);
  EXPECT_THAT(combo.Items(), ElementsAre(CString(u"check")));
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Carries a bracketed sequence through quantitation, saving and reopening, and checks how a
 * `CVQNFile` reads and owns its brackets. `CountBrackets` first cuts the sequence; `Quantify` then
 * builds a quantitation for one bracket, which is stored back by index before the save. Further
 * cases open hand-built bytes to test mixed revisions and damage, and the rest follow brackets as
 * they are copied, deleted, saved without a quantitation or held in large numbers.
 */
#include "vexmoor/results/bracket/vqn_file.h"

#include <filesystem>

#include "results/helpers.h"

namespace Vexmoor::test {
namespace {

/// Quantifies the bracket's samples with a detector whose area is `slope` times the amount. Its
/// standards hold 1, 2, ... and its unknown 2.5.
CQuanFile Quantify(const CSequence& sequence, const CBracket& bracket, double slope) {
  CQuanFile quantitation;
  CComponentIO definition = MakeDefinition(u"caffeine");
  const CIonRatio ratio = Loaded<CIonRatio>(Bytes().F64(40).PadTo(40).String(u"std.raw"));
  definition.AddIonRatio(&ratio);
  quantitation.AddComponent(&definition);
  // The results go into the component the file holds, so it is fetched back by name after the
  // definition has been added.
  CQuanComponent& component = *quantitation.GetComponent(u"caffeine");
  for (int i = 0; i < bracket.NumBracketSamples(); ++i) {
    const CSeqRow& sample = sequence[bracket[i].SampleFileRow()];
    const bool standard = sample.SampleType() != eSampleType::Unknown;
    // With slope 200, as for the second bracket, standards of 1 and 2 get areas 200 and 400 and
    // the unknown gets 500.
    const double amount = standard ? i + 1 : 2.5;
    const CPeak peak = MakePeak(u"caffeine", 4.2, slope * amount);
    quantitation.AddSeqRow(&sample);
    // The result row is looked up by the same `sample.Row()` and dereferenced at once below, so
    // the peak is created first.
    component.CreatePeak(&peak, sample.SampleType(), sample.Row());
    component.GetQuanResultsRow(sample.Row())
        ->AddQualifierIon(ePeakType::UserSettings, 0, NewKeyed<CQualifierIon>(u"138"));
    if (!standard) {
      component.AddAllSortDisplayItem({.resultsType = 3, .gridRow = 1});
      continue;
    }
    CReplicate replicate;
    replicate.Amount(amount);
    replicate.SetRatios(peak.Area(), peak.Area());
    CLevel level = MakeLevel(u"standard", amount);
    level.AddReplicate(&replicate);
    component.Automatic().AddCalLevel(&level);
  }
  return quantitation;
}

TEST(BracketFile, ACutAndQuantifiedSequenceGivesTheSameAmountsWhenReopened) {
  using enum eSampleType;
  CSequence sequence;
  sequence.BracketType(eBracketTypes::ClearAndUpdate);
  for (const eSampleType type :
       {StdClear, StdUpdate, StdUpdate, Unknown, StdClear, StdUpdate, Unknown}) {
    CSeqRow row;
    row.SampleType(type);
    // Rows count from 1. `Quantify` files its peaks under this number, so leaving it unset would
    // give the samples of a bracket the same key.
    row.Row(sequence.Rows() + 1);
    sequence.Add(&row);
  }
  {
    CVQNFile file(WorldName("run.vqn"), 0);
    file.CountBrackets(&sequence);
    for (int i = 0; i < file.NumBrackets(); ++i) {
      const CQuanFile quantitation = Quantify(sequence, *file.Bracket(i), 100.0 * (i + 1));
      file.StoreQuanfileInBracket(&quantitation, i);
    }
    file.SetBracketNumInUse(1);
    file.SaveChanges();
  }

  const CVQNFile file(WorldName("run.vqn"), 1);
  ASSERT_EQ(file.NumBrackets(), 2);
  EXPECT_EQ(file.CurrentBracket(), file.Bracket(1));
  for (int i = 0; i < 2; ++i) {
    CQuanComponent* component = file.Bracket(i)->QuanFile()->GetComponent(u"caffeine");
    ASSERT_NE(component, nullptr);
    const CQuanResultsRow* unknown = component->GetQuanResultsRow(eResultsType::All, 0, 0);
    CCaliCurve* curve = component->BuildCaliCurve(ePeakType::MethodSettings);
    ASSERT_TRUE(unknown && curve);
    // Areas of 250 and 500 both have to come back as 2.5, which fails if a bracket is read with
    // the other's curve.
    EXPECT_EQ(unknown->Peak()->Area(), 250.0 * (i + 1));
    EXPECT_NEAR(curve->AmountFromResponse(unknown->Peak()->Area()), 2.5, 1e-9);
    EXPECT_EQ(unknown->GetQualifierIon(1, 0)->KeyName(), u"138");
    ASSERT_EQ(component->Automatic().NumberOfIonRatios(), 1);
    EXPECT_EQ(component->Automatic().IonRatio(0)[0], 40);
  }
}

TEST(BracketFile, EachChildIsReadAtItsOwnRevision) {
  CVQNFile file(WriteDocument("mixed.vqn", 512, 27, VQNContent(27, {66, 15, 58}, 24)), 1);
  ASSERT_FALSE(file.IsError());
  const auto row = [&](int i) {
    return file.Bracket(i)->QuanFile()->GetComponent(u"caffeine")->GetQuanResultsRow(7);
  };
  // Children of revisions 66, 15 and 58 sit in a file of revision 27. Units come back from the
  // first but not the third, and candidates from the third but not the second, so each child's own
  // header must decide.
  EXPECT_EQ(row(0)->Units(), u"ng");
  EXPECT_EQ(row(1)->NumFindCandidates(0), 0);
  EXPECT_EQ(row(2)->NumFindCandidates(0), 2);
  EXPECT_EQ(row(2)->Units(), u"");
  EXPECT_EQ(file.Bracket(1)->QuanFile()->Header().Revision(), 15);
  EXPECT_EQ(file.Header().Revision(), 27);

  const CBracket& bracket = *file.Bracket(2);
  EXPECT_EQ(bracket.NumComponents(), 0);
  EXPECT_EQ(bracket.SelectedSample(1), 31);
  EXPECT_EQ(bracket[0].BracketListNum(), 10);
  EXPECT_EQ(bracket.EndOverlap(), 5);
  EXPECT_EQ(file.GetCurrentResultGridRow(2), 8);
}

TEST(BracketFile, OneDamagedChildFailsTheOpen) {
  const Bytes sound = VQNContent(66, {66, 66}, 66);
  // Counts to the end of the second bracket, then steps back over the quantitation's content and
  // header, which end the bracket.
  const std::size_t secondChild = 8 + StoredQuanInfo(66).size() + 4 +
                                  2 * StoredBracket(66, 66).size() - QuanContent(66).size() -
                                  kHeaderBytes;
  const std::size_t sequence = secondChild + kHeaderBytes + QuanContent(66).size();
  const auto codeWith = [&](std::size_t offset, auto value) {
    return CodeOf(CVQNFile(WriteDocument("bad.vqn", 512, 66, Bytes(sound).Put(offset, value)), 1));
  };
  EXPECT_EQ(codeWith(secondChild, WORD{0}), DocumentError::kWrongFormat);
  EXPECT_EQ(codeWith(secondChild + 36, WORD{67}), DocumentError::kLaterRevision);
  EXPECT_EQ(codeWith(secondChild + kHeaderBytes + 224, -1), DocumentError::kCorrupted);
  // Offset 100 is where the first user label starts: 12 bytes of fields, two tables of 42 bytes
  // and 4 more. Its length is made far larger than the file.
  EXPECT_EQ(codeWith(sequence + kHeaderBytes + 100, 1 << 30), DocumentError::kCorrupted);
}

TEST(BracketFile, AStoredCurrentBracketOutsideTheListIsNone) {
  // The content begins with the current bracket's index; with a single bracket, 1 is already past
  // the end.
  const CVQNFile file(WriteDocument("a.vqn", 512, 66, VQNContent(66).Put(0, 1)), 1);
  EXPECT_EQ(file.NumBrackets(), 1);
  EXPECT_EQ(file.CurrentBracket(), nullptr);
  EXPECT_THROW(file.Start(1), std::invalid_argument);
}

TEST(BracketFile, AddsCopiesButTakesADeletedBracketBack) {
  CVQNFile file;
  CBracket bracket(&file);
  file.AppendBracket(nullptr);
  for (const int start : {1, 2}) {
    bracket.Start(start);
    file.InsertBracket(0, &bracket);
  }
  CBracket* first = file.Bracket(0);
  file.DeleteBracket(0);
  EXPECT_EQ(file.Start(0), 1);
  file.EmptyBrackets();
  // The deleted bracket is still readable after `EmptyBrackets`, as the file keeps it. The first
  // append below takes that very object back; by the second it is in the list again, so a copy is
  // added.
  EXPECT_EQ(first->Start(), 2);
  file.AppendBracket(first);
  file.AppendBracket(first);
  EXPECT_EQ(file.Bracket(0), first);
  EXPECT_NE(file.Bracket(1), first);
  file.DeleteBracket(1);  // left for the file to free
}

TEST(BracketFile, ABracketWithoutAQuantitationIsStoredWithADefaultOne) {
  CVQNFile file;
  CBracket bracket(&file);
  bracket.QuanFile(nullptr);
  file.AppendBracket(&bracket);
  const CVQNFile reopened(SaveAs(file, "a.vqn"), 1);
  EXPECT_EQ(file.Bracket(0)->QuanFile(), nullptr);
  ASSERT_FALSE(reopened.IsError());
  EXPECT_EQ(reopened.Bracket(0)->QuanFile()->FileType(), 64);
}

TEST(Bracket, ItsDocumentsAreCopiedWithItAndNeverSaveThemselves) {
  {
    CBracket bracket;
    bracket.ProcMethod()->MethodUpdated(1);
    bracket.QuanFile()->NumSeqRows(2);
    // Setting the document a bracket already holds must not free it; the row count of 2 is still
    // read from the copy below.
    bracket.QuanFile(bracket.QuanFile());
    CBracket copy = bracket;
    EXPECT_NE(copy.QuanFile(), bracket.QuanFile());
    EXPECT_EQ(copy.QuanFile()->NumSeqRows(), 2);
    EXPECT_EQ(copy.ProcMethod()->MethodUpdated(), 1);
    for (CBaseIO* held : std::initializer_list<CBaseIO*>{copy.QuanFile(), copy.ProcMethod()}) {
      held->FileName(WorldName("stray"));
      held->SaveChanges();
    }
    copy.QuanFile(nullptr);
  }
  // Looked at after the brackets are gone, so a save made on destruction would show too.
  EXPECT_TRUE(std::filesystem::is_empty(WorldPath()));
}

TEST(BracketFile, HoldsNothingOfTheSystemsForEachBracket) {
  const auto heldWith = [](std::size_t brackets) {
    CVQNFile made;
    const CBracket bracket;
    for (std::size_t i = 0; i < brackets; ++i) made.AppendBracket(&bracket);
    const CVQNFile opened(SaveAs(made, "many.vqn"), 1);
    EXPECT_EQ(opened.NumBrackets(), static_cast<int>(brackets));
    // Counted while both documents are alive. The iterator's own descriptor is in both totals and
    // cancels out.
    const auto descriptors =
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    return std::pair(descriptors, LibraryFiles().size());
  };
  const auto few = heldWith(1);
  EXPECT_EQ(heldWith(500), few);
}

}  // namespace
}  // namespace Vexmoor::test

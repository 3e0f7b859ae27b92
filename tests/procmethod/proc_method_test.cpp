/*
 * Exercises whole processing methods: building, saving, reopening, copying and editing them, and
 * loading hand-built files of revisions 1 to 66. Most checks compare the content of a saved file
 * with bytes assembled independently, so loader and writer cannot agree on a shared mistake. The
 * component tests work in memory and concentrate on names, since lookup, ordering, references and
 * replacement all depend on them. The helpers below create components and standards, and read back
 * what a method holds.
 */
#include "vexmoor/procmethod/proc_method.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/documents.h"
#include "support/faults.h"
#include "support/proc_method_bytes.h"
#include "support/records.h"
#include "support/world.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor::test {
namespace {

using ::testing::ElementsAre;
using enum component_type;

CString WriteMethod(WORD revision, const Bytes& content) {
  return WriteDocument("method.pmd", 4, revision, content);
}

// Saves under another name so that the file the method came from stays untouched. The method keeps
// the new name afterwards, which lets a caller reopen the result through FileName().
Bytes SavedContent(CProcMethod& method) {
  method.FileName(WorldName("saved.pmd"));
  method.SaveChanges();
  EXPECT_EQ(method.SaveToDisk(), 1) << method.GetErrorMessage();
  method.AbortChanges();
  return ContentOf(method.FileName());
}

// The name is set before AddComponent() because the method files the component under it. The
// method owns the object from then on, and the returned reference is only for further setup.
CComponentIO& Add(CProcMethod& method, const CString& name, component_type type = Target) {
  auto* component = new CComponentIO;
  component->ComponentName(name);
  component->TypeIndex(type);
  method.AddComponent(component);
  return *component;
}

void AddStandard(CComponentIO& component, const CString& name, double amount) {
  CLevel& level = component.InsertCalLevel(component.NumCalLevels());
  level.LevelName(name);
  level.BaseAmount(amount);
  level.NumReplicates(1);
  level[0].Amount(amount);
  level[0].AreaRatio(3 * amount + 1);
}

CStringArray Names(const CProcMethod& method, component_type type = All) {
  CComboBox combo;
  // This entry must be gone afterwards: the fill has to clear the box before adding names.
  combo.AddString(u"stale");
  method.FillCBWithComponentList(&combo, static_cast<int>(type));
  return combo.Items();
}

double AmountOf(CComponentIO& component, double response) {
  // The caller owns the curve that is built; the temporary pointer frees it once the amount has
  // been computed.
  return std::unique_ptr<CCaliCurve>(component.BuildCaliCurve())->AmountFromResponse(response);
}

TEST(ProcMethod, IsBuiltSavedReopenedAndAskedForAnAmount) {
  const CString path = WorldName("assay.pmd");
  {
    CProcMethod method(path, 0);
    Add(method, u"theine", InternalStandard);
    CComponentIO& target = Add(method, u"caffeine");
    target.WeightingIndex(weighting_index::OneOverX);
    for (const int amount : {1, 5, 25}) AddStandard(target, Format(u"L%d", amount), amount);
    method.InsertReport(0).Name(u"report");
    // No SaveToDisk() follows. The file must be complete when the method goes out of scope, since
    // it is opened again right below.
    method.SaveChanges();
  }

  CProcMethod method(path, 1);

  ASSERT_FALSE(method.IsError()) << method.GetErrorMessage();
  // 37 is 3 * 12 + 1. The standards lie exactly on the line, so the weighting cannot shift the
  // result away from 12.
  EXPECT_NEAR(AmountOf(*method.GetComponent(u"caffeine"), 37), 12, 1e-12);
  EXPECT_EQ(SavedContent(method), ContentOf(path));
}

TEST(ProcMethod, SavesAHandBuiltFileUnchanged) {
  CProcMethod method(WriteMethod(66, ProcMethodContent(66)), 1);

  ASSERT_FALSE(method.IsError()) << method.GetErrorMessage();
  EXPECT_EQ(method.Constraints().GetIndConstraint(0).Element(), u"Cl");
  EXPECT_EQ(method.Constraints().GetIonConstraint(0).MZ(), 194);
  EXPECT_EQ(method.GetProgram(0).Parameters(), u"%R");
  EXPECT_EQ(SavedContent(method), ProcMethodContent(66));
}

TEST(ProcMethod, ReadsEveryRevision) {
  for (WORD revision = 1; revision <= 66; ++revision) {
    SCOPED_TRACE(revision);
    const Bytes content = ProcMethodContent(revision);
    const CProcMethod method(WriteMethod(revision, content), 1);
    // Revisions 25 and 38 must be refused; with nothing loaded, the remaining checks do not apply
    // to them.
    ASSERT_EQ(method.IsError(), revision == 25 || revision == 38) << method.GetErrorMessage();
    if (method.IsError()) continue;

    // The loader has to stop exactly at the last byte. A field skipped or read twice could leave
    // the values below intact but would move this position.
    EXPECT_EQ(method.EndOfFile(), static_cast<std::int64_t>(kHeaderBytes + content.size()));
    EXPECT_EQ(method.NumSummaryReports(), revision < 25 ? 0 : 1);
    EXPECT_EQ(method.PeakOptions().LabelWithScanNumber(), revision >= 7);
    EXPECT_EQ(method.PeakPurity().ScanThreshold(), revision < 38 ? 3 : 2);
    const CReplicate& low = method.GetComponent(u"theine")->GetCalLevel(0)[0];
    // Area ratios stored before revision 8 are multiplied by 60, so 10 becomes 600, while height
    // ratios are left alone.
    EXPECT_EQ(low.AreaRatio(), revision < 8 ? 600 : 10);
    EXPECT_EQ(low.HeightRatio(), 5);
    EXPECT_EQ(method.RawFileName(), u"last.raw");
    EXPECT_EQ(method.MethodUpdated(), revision >= 27);
    EXPECT_EQ(method[0].Comment(), u"approved");
  }
}

TEST(ProcMethod, TurnsOldCustomReportsIntoProgramsAndDropsNewOnes) {
  const auto program = [](std::initializer_list<int> flags, const char16_t* name,
                          const char16_t* parameters) {
    Bytes bytes;
    for (const int flag : flags) bytes.I32(flag);
    return bytes.I32(0).String(name).String(parameters);
  };
  // The condition sets the enabled flag and the sample types: 0 and 1 give a disabled program, 3
  // selects standards only, and 7 selects all four. Only action 1 is kept; 0, 2, 3 and 9 become 0.
  // The command is split at its first percent sign, and a trailing ampersand is removed and turns
  // waiting off, so "run %R %S&" yields "run " and "%R %S" with wait 0. An ampersand inside, as in
  // "a&b", stays.
  const struct {
    int condition;
    int action;
    const char16_t* command;
    Bytes program;  // enabled, standards, QCs, unknowns, others, wait, action
  } cases[] = {
      {0, 0, u"", program({0, 0, 0, 0, 0, 1, 0}, u"", u"")},
      {1, 3, u"a&b", program({0, 1, 1, 1, 1, 1, 0}, u"a&b", u"")},
      {2, 1, u"run %R %S&", program({1, 0, 0, 0, 1, 0, 1}, u"run ", u"%R %S")},
      {3, 2, u"%", program({1, 1, 0, 0, 0, 1, 0}, u"", u"%")},
      {4, 9, u"&", program({1, 0, 0, 1, 0, 0, 0}, u"", u"")},
      {5, 2, u"x", program({1, 0, 1, 0, 0, 1, 0}, u"x", u"")},
      {7, 2, u"x", program({1, 1, 1, 1, 1, 1, 0}, u"x", u"")},
  };
  Bytes reports = Bytes().I32(7);
  for (const auto& c : cases)
    reports.I32(c.condition).I32(c.action).I32(4).I32(4).String(c.command);

  const CProcMethod old(WriteMethod(24, ProcMethodContent(24, reports)), 1);
  // The seven converted reports come first, followed by one program that equals a new CProgram.
  ASSERT_EQ(old.NumPrograms(), 8);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Saved(old.GetProgram(i)), cases[i].program) << i;
  EXPECT_EQ(Saved(old.GetProgram(7)), Saved(CProgram()));

  // At revision 66 stored custom reports are read past and forgotten, and a count of -1 is
  // accepted as none. Both save as if there had been no reports.
  for (const Bytes& dropped : {reports, Bytes().I32(-1)}) {
    CProcMethod method(WriteMethod(66, ProcMethodContent(66, dropped)), 1);
    EXPECT_EQ(SavedContent(method), ProcMethodContent(66));
    method.InsertCustomReport(0);
    // A new report is one count and 20 zero bytes: four integers and the length of an empty
    // command.
    EXPECT_EQ(SavedContent(method), ProcMethodContent(66, Bytes().I32(1).Zeros(20)));
  }
}

TEST(ProcMethod, RefusesAFileThatEndsEarlyOrCountsTooMuch) {
  const Bytes content = ProcMethodContent(66);
  std::vector<Bytes> damaged{ProcMethodContent(66, Bytes().I32(0x7FFF'FFFF))};
  // Cuts are 37 bytes apart. As 37 is odd, they do not keep to field boundaries but also fall
  // inside integers, doubles and strings.
  for (std::size_t size = 0; size < content.size(); size += 37)
    damaged.push_back(content.First(size));
  for (const Bytes& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    const CProcMethod method(WriteMethod(66, bytes), 1);
    EXPECT_EQ(method.GetErrorCode() & 0xFFFF, 1501U);
    // A failed load must leave the method like a new one, with nothing of what was read before the
    // error.
    EXPECT_EQ(method, CProcMethod());
    // Equality does not look at components or the raw file name, as the copy test below shows, so
    // these are checked on their own.
    EXPECT_EQ(method.NumComponents(), 0);
    EXPECT_EQ(method.RawFileName(), u"");
  }
}

TEST(ProcMethod, AnyFailedWriteFailsTheSaveAndKeepsTheFile) {
  const CString path = WriteMethod(66, ProcMethodContent(66));
  CProcMethod method(path, 0);
  method.SaveChanges();
  // A string of kStringLimit characters cannot be stored, while one character less can. The failed
  // save must leave the method usable for the next attempts.
  method.InsertReport(0).Name(CString(u'x', kStringLimit));
  EXPECT_EQ(method.SaveToDisk(), 0);

  method.GetReport(0).Name(CString(u'x', kStringLimit - 1));
  int step = 1;
  // Each round makes a later write fail, until a save gets through without being struck. Every
  // failure must be reported and must leave the old file whole, which the next round checks first.
  for (;; ++step) {
    ASSERT_EQ(ContentOf(path), ProcMethodContent(66));
    const FaultInjector fault({.step = step, .only = DiskOperation::Write});
    const int saved = method.SaveToDisk();
    EXPECT_EQ(saved, !fault.Struck());
    if (saved) break;
  }
  // Proves that at least one write was really made to fail; otherwise the loop would have ended in
  // its first round.
  EXPECT_GT(step, 1);
  EXPECT_EQ(CProcMethod(path, 1).NumReports(), 2);
}

TEST(ProcMethod, CopiesItsContentButNotItsFileOrView) {
  CProcMethod method(WriteMethod(66, ProcMethodContent(66)), 1);
  const CComponentIO* caffeine = method.GetComponent(u"caffeine");
  // Self-assignment must not free and rebuild the components: the pointer taken before has to stay
  // valid.
  method = std::as_const(method);
  EXPECT_EQ(method.GetComponent(u"caffeine"), caffeine);

  CProcMethod copy(method);
  EXPECT_NE(copy.FileName(), method.FileName());
  EXPECT_EQ(copy.RawFileName(), u"");
  EXPECT_EQ(copy.NumAudits(), 1);
  EXPECT_EQ(Saved(*copy.GetComponent(u"caffeine")), Saved(*caffeine));
  copy.DeleteComponent(u"caffeine");
  copy.GetProgram(0).Parameters(u"other");
  // Neither the missing component nor the changed program parameters count for equality, but the
  // Sync flag changed next does.
  EXPECT_EQ(copy, method);
  copy.GetProgram(0).Sync(0);
  EXPECT_NE(copy, method);

  SavedContent(copy);
  EXPECT_THAT(Names(CProcMethod(copy.FileName(), 1)), ElementsAre(u"theine"));

  method = copy;
  EXPECT_THAT(Names(method), ElementsAre(u"theine"));
  // Assignment brings over the content and leaves the target's own raw file name in place.
  EXPECT_EQ(method.RawFileName(), u"last.raw");
}

TEST(ProcMethod, RenamingAComponentFollowsTheReferencesToIt) {
  CProcMethod method;
  CComponentIO& standard = Add(method, u"A", InternalStandard);
  standard.UseAsRTReference(1);
  for (const auto type : {Target, InternalStandard, Surrogate}) {
    CComponentIO& user = Add(method, Format(u"%d", type), type);
    user.ISTDReference(u"A");
    // The surrogate's reference differs from the name only in case, which decides below whether it
    // follows the rename.
    user.RTReference(type == Surrogate ? u"a" : u"A");
  }
  const auto references = [&](const CString& name) {
    // The first letter of the result is the internal standard reference, the second the retention
    // time reference.
    return method.GetComponent(name)->ISTDReference() + method.GetComponent(name)->RTReference();
  };

  EXPECT_EQ(method.RenameComponent(u"a", u"B"), 1);
  // The component is already called B by now, and renaming it to its own name is refused.
  EXPECT_EQ(method.RenameComponent(standard.ComponentName(), u"B"), 0);

  EXPECT_EQ(method.GetComponent(u"B"), &standard);
  EXPECT_EQ(references(u"0"), u"BB");
  // A component that is itself an internal standard keeps its old standard reference; only its
  // retention time reference follows.
  EXPECT_EQ(references(u"1"), u"AB");
  // The lowercase reference is left alone: references match by exact case, although
  // RenameComponent() found the component A as "a".
  EXPECT_EQ(references(u"4"), u"Ba");
  EXPECT_THAT(Names(method, InternalStandard), ElementsAre(u"1", u"B"));
  EXPECT_THAT(Names(method, RTReference), ElementsAre(u"B"));
  EXPECT_THAT(Names(method, Undefined), ElementsAre());
}

TEST(ProcMethod, OwnsEachComponentExactlyOnce) {
  CProcMethod method;
  CComponentIO& first = Add(method, u"first");
  CComponentIO& displaced = Add(method, u"second");
  Add(method, u"third");
  // A second component of the same name does not add an entry, so one "third" remains.
  Add(method, u"third");

  // The renamed component takes the place of the one already called "second". The displaced object
  // stays alive, as it is renamed and added again below.
  method.RenameComponent(u"first", u"second");
  EXPECT_THAT(Names(method), ElementsAre(u"second", u"third"));
  // A name changed directly on the component does not move its entry: it stays listed as "second",
  // and adding it once more creates no duplicate.
  first.ComponentName(u"behind its back");
  method.AddComponent(&first);
  EXPECT_THAT(Names(method), ElementsAre(u"second", u"third"));

  displaced.ComponentName(u"back again");
  method.AddComponent(&displaced);
  EXPECT_EQ(method.GetComponent(u"back again"), &displaced);
  method.RenameComponent(u"back again", u"third");
  EXPECT_EQ(method.NumComponents(), 2);
}

TEST(ProcMethod, AWalkSurvivesDeletingComponents) {
  CProcMethod method;
  EXPECT_EQ(method.GetStartComponentPos(), nullptr);
  for (const auto* name : {u"c", u"", u"a", u"B", u"d"}) Add(method, name);

  std::vector<CString> walked;
  POSITION pos = method.GetStartComponentPos();
  while (pos) {
    walked.push_back(method.GetNextComponent(pos)->ComponentName());
    // GetNextComponent() has already moved pos on, so the component just returned may go. Its name
    // was copied first because the object dies here.
    EXPECT_EQ(method.DeleteComponent(walked.back()), 1);
    // "c" is the component pos now stands on. Deleting it must move the walk on to "d".
    if (walked.back() == u"a") method.DeleteComponent(u"c");
  }

  // Order is by character code, not alphabet: the empty name first, then uppercase "B" before
  // lowercase "a".
  EXPECT_THAT(walked, ElementsAre(u"", u"B", u"a", u"d"));
  EXPECT_EQ(method.GetNextComponent(pos), nullptr);
}

TEST(ProcMethod, CollectsAndClearsTheLevelsOfQuantifiedComponents) {
  CProcMethod method;
  CComponentIO& target = Add(method, u"a");
  CComponentIO& surrogate = Add(method, u"b", Surrogate);
  CComponentIO& standard = Add(method, u"c", InternalStandard);
  for (int amount = 150; amount > 0; --amount) AddStandard(target, Format(u"L%d", amount), amount);
  AddStandard(surrogate, u"L150", 0.5);
  AddStandard(surrogate, u"also 1", 1);
  AddStandard(standard, u"ignored", 1);
  surrogate.InsertQCLevel(0).LevelName(u"check");
  CMapStringToPtr names;
  // A name already in the map counts as known, so L2 must be missing from the ordered list.
  names.SetAt(u"L2", nullptr);
  CStringArray ordered{u"the caller's"};

  method.FindUniqueCalLevels(names, &ordered);
  method.FindUniqueQcLevels(names, &ordered);

  // These are 149 L names without L2, "also 1", "check" and the caller's own entry, which ends up
  // last at index 151.
  ASSERT_EQ(ordered.GetSize(), 152);
  EXPECT_THAT(std::vector(ordered.begin(), ordered.begin() + 4),
              ElementsAre(u"check", u"L1", u"also 1", u"L3"));
  // L150 is also a surrogate level with amount 0.5, but it is placed by the 150 of the target,
  // which comes first.
  EXPECT_EQ(ordered[150], u"L150");
  CListBox list;
  method.FillLBWithCalLevelList(&list);
  // The 150 L names and "also 1" are listed. The check level and the internal standard's level are
  // not.
  EXPECT_EQ(list.GetCount(), 151);
  EXPECT_EQ(list.FindStringExact(-1, u"ALSO 1"), 150);

  method.ClearOneCalLevel(u"L150");
  // Clearing removes the replicates but keeps the level itself, here in every component that has
  // an L150.
  EXPECT_EQ(surrogate.GetCalLevel(0).NumReplicates(), 0);
  EXPECT_EQ(surrogate.GetCalLevel(1).NumReplicates(), 1);
  method.ClearAllCalLevels();
  EXPECT_EQ(surrogate.GetCalLevel(1).NumReplicates(), 0);
  // Levels of internal standards are not cleared.
  EXPECT_EQ(standard.GetCalLevel(0).NumReplicates(), 1);
  method.ChangingCalibrationMode(cal_standards::External);
  EXPECT_EQ(standard.TypeIndex(), Target);
}

}  // namespace
}  // namespace Vexmoor::test

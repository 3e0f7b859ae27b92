/*
 * Checks the results file, above all its walks over the peaks of a slot in order of apex time. A
 * walk starts with GetStartPosition(), and each GetNextAssoc() returns the peak with the nearest
 * time beyond the last one and clears the position at the end. Peaks may move, come and go between
 * steps, so hand-written cases are joined by random ones that compare each step with a plain
 * search, LookAt(). The other tests cover saving and reopening, the ownership of peaks and files
 * of older revisions.
 */
#include "vexmoor/results/rslt_file.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "results/helpers.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/results/peak_walk.h"

namespace Vexmoor::test {
namespace {

void AddPeaks(CRsltFile& file, int slot, std::initializer_list<double> times) {
  // Keys start again at "a" on each call and follow the order of the times, so times 3, 1, 2 make
  // a, b and c. A second call for the same slot would reuse the keys.
  char16_t key[] = u"a";
  for (const double time : times) {
    file.AddPeak(slot, new CPeak(MakePeak(key, time)));
    ++key[0];
  }
}

/// The keys in the order of the walk, with "-" for a null that it returned.
CString Walk(CRsltFile& file, int slot, PeakOrder order) {
  CString keys;
  // The position decides when to stop, not the peak: a step may return null while the position was
  // still set.
  for (POSITION pos = file.GetStartPosition(slot, order); pos;) {
    const CPeak* peak = file.GetNextAssoc(slot, pos);
    keys += peak ? peak->KeyName() : CString(u"-");
  }
  return keys;
}

TEST(ResultsFile, SurvivesReopeningAndWalksBothWays) {
  {
    // The inner scope ends this file's life before the same path is opened again. SaveToDisk() is
    // not called here, so SaveChanges() and the end of the scope have to be enough to write it.
    CRsltFile file(WorldName("sample.rst"), 0);
    AddPeaks(file, 1, {3, 1, 2});
    file.AddFindCandidate(1, new CFindCandidate(Loaded<CFindCandidate>(StoredFindCandidate(u"c"))));
    file.AddQualifierIon(4, new CQualifierIon(Loaded<CQualifierIon>(StoredQualifierIon(u"i"))));
    file.rProcMethod().AddComponent(new CComponentIO(MakeDefinition(u"caffeine")));
    file.rSeqRow().SampleName(u"tea");
    file.LibrarySearchPerformed(true);
    file.SaveChanges();
  }
  CRsltFile file(WorldName("sample.rst"), 1);
  ASSERT_FALSE(file.IsError());
  // The apex times are 3, 1 and 2 for a, b and c, so the order by time differs from the order by
  // key in both directions.
  EXPECT_EQ(Walk(file, 1, PeakOrder::Ascending), u"bca");
  EXPECT_EQ(Walk(file, 1, PeakOrder::Descending), u"acb");
  EXPECT_EQ(Walk(file, 1, PeakOrder::ByKey), u"abc");
  EXPECT_EQ(file.rSeqRow().SampleName(), u"tea");
  EXPECT_NE(file.rProcMethod().GetComponent(u"caffeine"), nullptr);
  EXPECT_EQ(file.rProcMethod().FileType(), 4);
  EXPECT_TRUE(file.QualPerformed() && !file.QuanPerformed());
  EXPECT_EQ(file.RawfileInfo().InAcquisition(), 1);

  const CFindCandidate& c = *file.GetFindCandidate(1, u"c");
  // Every field has a different value, so two that were swapped in reading or writing would show.
  EXPECT_THAT((std::array{c.FOR(), c.REV(), c.MAT(), c.FoundRT(), c.StartRT(), c.EndRT(), c.Area(),
                          c.Height()}),
              testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  POSITION pos = file.GetQualifierIonStartPosition(4);
  const CQualifierIon& ion = *file.GetNextAssocQualifierIon(4, pos);
  EXPECT_TRUE(ion.PeakFound() && !ion.PassedIonRatioTest() && ion.PassedIonCoelutionTest());
  EXPECT_THAT(
      (std::array{ion.QualifierIonPeakInfo().area, ion.TargetRatioPercent(), ion.AbsWindow()}),
      testing::ElementsAre(77, 40, 5));
}

TEST(ResultsFile, OrderedWalksReturnOnePeakForEachTimeInRange) {
  // The range excludes its limits, 0 and 999999.9. Peaks with equal times yield only the first in
  // key order, and a NaN time is passed over. With times 0 and 5 a descending walk returns b, but
  // the smallest time, 0, has not been reached, so one more step follows and returns null. An
  // ascending walk over 1e6 and 5 ends the same way.
  const struct {
    std::initializer_list<double> times;
    const char16_t* ascending;
    const char16_t* descending;
  } cases[] = {
      {{}, u"", u""},     {{2, 1, 1, 2}, u"ba", u"ab"}, {{0, 5}, u"b", u"b-"},
      {{-1}, u"-", u"-"}, {{1e6, 5}, u"b-", u"b"},      {{2, std::nan(""), 1}, u"ca", u"ac"},
  };
  for (const auto& c : cases) {
    CRsltFile file;
    AddPeaks(file, 0, c.times);
    EXPECT_EQ(Walk(file, 0, PeakOrder::Ascending), c.ascending);
    EXPECT_EQ(Walk(file, 0, PeakOrder::Descending), c.descending);
  }
}

TEST(ResultsFile, AWalkSeesPeaksComeAndGo) {
  CRsltFile file;
  AddPeaks(file, 0, {1, 2, 4, 5});
  POSITION pos = file.GetStartPosition(0, PeakOrder::Ascending);
  // The peak just returned is deleted, so the walk must go on from its time and not from the peak
  // itself.
  file.DeletePeak(0, file.GetNextAssoc(0, pos)->KeyName());
  file.DeletePeak(0, u"b");
  EXPECT_EQ(file.GetNextAssoc(0, pos)->KeyName(), u"c");
  // The new peak at 4.5 lies between c at 4 and d at 5, so it has to be the next one although the
  // walk started before it was added.
  file.AddPeak(0, new CPeak(MakePeak(u"new", 4.5)));
  EXPECT_EQ(file.GetNextAssoc(0, pos)->KeyName(), u"new");
  // Assigning an empty file takes away all the peaks, d included; the old position must then end
  // and not lead to freed memory.
  file = CRsltFile();
  EXPECT_EQ(file.GetNextAssoc(0, pos), nullptr);
  EXPECT_FALSE(pos);
}

TEST(ResultsFile, AWalkFollowsApexTimesThatChange) {
  // After the first step, the peaks `moved` get their new apex times in the way that `move` says.
  using Move = void (*)(CPeak&, double);
  const Move bySetter = [](CPeak& peak, double time) { peak.Apex({.time = time}); };
  // The time is written through a pointer after the peak has handed it out, so no setter runs at
  // the moment of the change.
  const Move byPointer = [](CPeak& peak, double time) { peak.pPeakInfo()->apex.time = time; };
  const Move byAssigning = [](CPeak& peak, double time) { peak = MakePeak(peak.KeyName(), time); };
  const Move byTakingOver = [](CPeak& peak, double time) {
    // The copy is allocated here and handed over, so the peak owns the new block and the walk must
    // take the time from it.
    auto* info = new _peak_info(*std::as_const(peak).pPeakInfo());
    info->apex.time = time;
    peak.pPeakInfo(info);
  };
  const Move byHandingBack = [](CPeak& peak, double time) {
    // As through a pointer that was asked for before the first step.
    auto* info = const_cast<_peak_info*>(std::as_const(peak).pPeakInfo());
    info->apex.time = time;
    peak.pPeakInfo(info);
  };
  const double nan = std::nan("");
  const struct {
    PeakOrder order;
    std::initializer_list<double> start;
    std::vector<std::pair<const char16_t*, double>> moved;
    Move move;
    std::vector<double> times;
  } cases[] = {
      {PeakOrder::Ascending, {1, 2, 3}, {{u"c", 1.5}}, bySetter, {1, 1.5, 2}},
      {PeakOrder::Descending, {1, 2, 3}, {{u"c", 1.5}}, bySetter, {3, 2, 1.5, 1}},
      {PeakOrder::Ascending, {1, 2, 3}, {{u"a", 2.5}}, bySetter, {1, 2, 2.5, 3}},
      {PeakOrder::Ascending, {1, 2, 3}, {{u"b", 0.5}}, byPointer, {1, 3}},
      {PeakOrder::Descending, {1, 2, 3}, {{u"a", 2.5}}, byAssigning, {3, 2.5, 2}},
      {PeakOrder::Ascending, {1, 2, 3}, {{u"c", 1.5}}, byTakingOver, {1, 1.5, 2}},
      {PeakOrder::Ascending, {1, 2, 3}, {{u"c", 1.5}}, byHandingBack, {1, 1.5, 2}},
      {PeakOrder::Ascending, {1, 2, 3}, {{u"b", nan}}, bySetter, {1, 3}},
      {PeakOrder::Ascending, {1, nan, nan, 3}, {{u"b", 2}, {u"c", 2.5}}, bySetter, {1, 2, 2.5, 3}},
  };
  for (const auto& c : cases) {
    CRsltFile file;
    AddPeaks(file, 0, c.start);
    std::vector<double> times;
    for (POSITION pos = file.GetStartPosition(0, c.order); pos;) {
      const CPeak* peak = file.GetNextAssoc(0, pos);
      // None of the expected lists contains -1, so a null peak makes the comparison fail.
      times.push_back(peak ? peak->Apex().time : -1);
      if (times.size() > 1) continue;
      for (const auto& [key, time] : c.moved) c.move(*file.GetPeak(0, key), time);
    }
    EXPECT_EQ(times, c.times) << static_cast<int>(c.order) << " "
                              << CString(c.moved.front().first).ToUtf8();
  }
}

// A walk has to notice changes to the peaks of its own file, however that file got them. Each way
// of making one is checked by moving c from 3 to 1.5 after the first step.
TEST(ResultsFile, CopiedAssignedAndReopenedFilesFollowApexTimesThatChange) {
  {
    CRsltFile saved(WorldName("moving.rst"), 0);
    AddPeaks(saved, 0, {1, 2, 3});
    saved.SaveChanges();
  }
  CRsltFile original;
  AddPeaks(original, 0, {1, 2, 3});
  const struct {
    const char* way;
    std::unique_ptr<CRsltFile> (*make)(const CRsltFile& original);
  } cases[] = {
      {"copied", [](const CRsltFile& from) { return std::make_unique<CRsltFile>(from); }},
      {"assigned",
       [](const CRsltFile& from) {
         auto file = std::make_unique<CRsltFile>();
         *file = from;
         return file;
       }},
      {"reopened",
       [](const CRsltFile&) { return std::make_unique<CRsltFile>(WorldName("moving.rst"), 1); }},
  };
  for (const auto& c : cases) {
    const auto file = c.make(original);
    ASSERT_FALSE(file->IsError()) << c.way;
    std::vector<double> times;
    for (POSITION pos = file->GetStartPosition(0, PeakOrder::Ascending); pos;) {
      const CPeak* peak = file->GetNextAssoc(0, pos);
      times.push_back(peak ? peak->Apex().time : -1);
      if (times.size() == 1) file->GetPeak(0, u"c")->Apex({.time = 1.5});
    }
    EXPECT_EQ(times, (std::vector<double>{1, 1.5, 2})) << c.way;
  }
}

/// What the next step of a walk returns, found by looking at the time of every peak, in key order.
struct FreshLook {
  const CPeak* next = nullptr;
  double time = 0;
  bool isLast = false;  // no peak comes after it
};

template <typename Peaks>
FreshLook LookAt(const Peaks& peaks, bool ascending, double last) {
  // The limits take part as starting values and are excluded by the strict comparisons. If no peak
  // qualifies, the time stays at the far limit.
  FreshLook look{.time = ascending ? 999999.9 : 0};
  double end = ascending ? 0 : 999999.9;
  for (const CPeak* peak : peaks) {
    const double t = peak->Apex().time;
    // Strict comparison keeps the first peak in key order when times are equal, and it is false
    // for NaN, so such a peak is never chosen.
    if (ascending ? t > last && t < look.time : t < last && t > look.time) {
      look.time = t;
      look.next = peak;
    }
    // This is the outermost time in the slot, even beyond the range. For 5 and 1e6 ascending, the
    // step to 5 is therefore not the last, and the next one returns null.
    if (ascending ? t > end : t < end) end = t;
  }
  look.isLast = !look.next || look.time == end;
  return look;
}

TEST(ResultsFile, AWalkStepsAsAFreshLookAtEveryPeakWould) {
  // Apex times change at random between the steps, in every way that a client has; each step
  // must return what a look at every peak's time then returns.
  std::mt19937 random(7);
  // Doubled values make ties likely; -1, both limits and NaN lie outside what a walk may return.
  const double times[] = {-1, 0, 1, 1, 2, 3, 3, 4, 999999.9, std::nan("")};
  const auto anyTime = [&] { return times[random() % std::size(times)]; };
  for (int trial = 0; trial < 200; ++trial) {
    CRsltFile file;
    std::vector<CPeak*> peaks;  // in key order
    for (char16_t key[] = u"a"; key[0] < u'a' + 12; ++key[0]) {
      file.AddPeak(0, new CPeak(MakePeak(key, anyTime())));
      peaks.push_back(file.GetPeak(0, key));
    }
    const bool ascending = trial % 2 == 0;
    double last = ascending ? 0 : 999999.9;
    POSITION pos =
        file.GetStartPosition(0, ascending ? PeakOrder::Ascending : PeakOrder::Descending);
    const CPeak* returned = nullptr;
    while (pos) {
      for (int change = 0; change < 3; ++change) {
        // Once a peak has been returned, about half of the changes go to it, since the walk has
        // just stood on that peak.
        CPeak& peak = returned && random() % 2 ? const_cast<CPeak&>(*returned)
                                               : *peaks[random() % peaks.size()];
        // One time in four the old value is written again, which must not disturb the walk.
        const double time = random() % 4 ? anyTime() : peak.Apex().time;
        switch (random() % 5) {
          case 0: peak.Apex({.time = time}); break;
          case 1: peak.pPeakInfo()->apex.time = time; break;
          case 2: peak = MakePeak(peak.KeyName(), time); break;
          case 3: peak.pPeakInfo(new _peak_info{.apex = {.time = time}}); break;
          // Asks for the writable pointer and changes nothing, as a client that only reads would
          // do.
          default: (void)peak.pPeakInfo()->area;
        }
      }
      // The search has to run after the changes and before the step, so that both see the same
      // times.
      const FreshLook look = LookAt(peaks, ascending, last);
      returned = file.GetNextAssoc(0, pos);
      ASSERT_EQ(returned, look.next) << "trial " << trial;
      ASSERT_EQ(!pos, look.isLast) << "trial " << trial;
      // The time is kept here because the returned peak may move before the next step. It also
      // makes the loop end: the time moves strictly one way through a short list of values.
      last = look.time;
    }
  }
}

// A walk sorts its slot once, whatever the client does to the slot's peaks between the steps: the
// work of a walk that deletes, renames or adds as it goes stays that of one sort.
TEST(ResultsFile, AWalkSortsItsSlotOnceWhilePeaksComeAndGo) {
  for (const PeakOrder order : {PeakOrder::Ascending, PeakOrder::Descending}) {
    CRsltFile file;
    constexpr int kPeaks = 1000;
    for (int i = 0; i < kPeaks; ++i) {
      file.AddPeak(0, new CPeak(MakePeak(Format(u"p%04d", i), 1 + i)));
    }
    // The counter runs on across walks and files, so only the difference belongs to this walk.
    const std::uint64_t before = detail::PeakWalk::PeaksSorted();
    int steps = 0;
    int added = 0;
    for (POSITION pos = file.GetStartPosition(0, order); pos; ++steps) {
      // The key is copied because DeletePeak() removes the peak whose name it is.
      const CString key(file.GetNextAssoc(0, pos)->KeyName());
      switch (steps % 3) {
        case 0: file.DeletePeak(0, key); break;
        case 1: ASSERT_EQ(file.RenamePeak(0, key, key + u"'"), 0); break;
        default:
          // One ahead of the walk, at a time of its own, which the walk must still reach.
          if (added < 50 && steps + 10 < kPeaks) {
            // Ascending, the added times run from 999.5 to 999.549, between the last two peaks;
            // descending, from 1.5 down to 1.451. Each must differ, since peaks with equal times
            // would be returned once.
            const double time =
                order == PeakOrder::Ascending ? kPeaks - 0.5 + 0.001 * added : 1.5 - 0.001 * added;
            file.AddPeak(0, new CPeak(MakePeak(Format(u"new%02d", added++), time)));
          }
      }
    }
    // All 50 additions are made by step 149, so the walk takes 1050 steps. The added peaks must
    // not raise the count of sorted ones above 1000.
    EXPECT_EQ(steps, kPeaks + added);
    EXPECT_EQ(detail::PeakWalk::PeaksSorted() - before, kPeaks);
  }
}

TEST(ResultsFile, AWalkStepsAsAFreshLookWouldWhilePeaksComeAndGo) {
  // Between the steps, peaks are added, replaced, renamed, deleted (also the one just returned)
  // and moved; each step must return what a fresh search of the slot's peaks then returns.
  std::mt19937 random(11);
  const double times[] = {-1, 0, 1, 2, 2, 3, 4, 5, 999999.9, std::nan("")};
  const auto anyTime = [&] { return times[random() % std::size(times)]; };
  const auto anyKey = [&] {
    return CString(std::u16string(1, static_cast<char16_t>(u'a' + random() % 16)));
  };
  for (int trial = 0; trial < 300; ++trial) {
    CRsltFile file;
    // Mirrors slot 0 by key. A map iterates in key order, which LookAt() needs to settle ties as
    // the walk does.
    std::map<CString, CPeak*> filed;
    for (int i = 0; i < 10; ++i) {
      const CString key = anyKey();
      file.AddPeak(0, new CPeak(MakePeak(key, anyTime())));
      filed[key] = file.GetPeak(0, key);
    }
    // This peak is in another slot; moving it must have no effect on the walk through slot 0.
    file.AddPeak(1, new CPeak(MakePeak(u"other", 1.5)));
    const bool ascending = trial % 2 == 0;
    double last = ascending ? 0 : 999999.9;
    POSITION pos =
        file.GetStartPosition(0, ascending ? PeakOrder::Ascending : PeakOrder::Descending);
    CPeak* returned = nullptr;
    for (int step = 0; pos && step < 40; ++step) {
      for (int change = 0; change < 2; ++change) {
        const CString key = anyKey();
        switch (random() % 6) {
          case 0:
            // Adding under a key in use replaces the peak there, so the pointer to it must be
            // dropped before the call.
            if (filed.contains(key) && filed[key] == returned) returned = nullptr;
            file.AddPeak(0, new CPeak(MakePeak(key, anyTime())));
            filed[key] = file.GetPeak(0, key);
            break;
          case 1:
            if (returned && filed.contains(returned->KeyName())) {
              filed.erase(returned->KeyName());
              file.DeletePeak(0, CString(returned->KeyName()));
              returned = nullptr;
            }
            break;
          case 2:
            if (filed.contains(key) && filed[key] == returned) returned = nullptr;
            filed.erase(key);
            file.DeletePeak(0, key);
            break;
          case 3:
            if (!filed.empty()) {
              // Copied out of the map, because the entry it comes from is erased below while the
              // key is still needed.
              const CString from = std::next(filed.begin(), random() % filed.size())->first;
              ASSERT_EQ(file.RenamePeak(0, from, key), 0);
              CPeak* const renamed = filed[from];
              // Renaming onto another peak's key pushes that peak out of the slot. Renaming a peak
              // to its own key pushes nothing out.
              if (filed.contains(key) && filed[key] == returned && key != from) returned = nullptr;
              // Erasing comes first, so that a rename to the same key puts the entry back and does
              // not lose it.
              filed.erase(from);
              filed[key] = renamed;
            }
            break;
          case 4:
            if (filed.contains(key)) filed[key]->Apex({.time = anyTime()});
            break;
          default: file.GetPeak(1, u"other")->Apex({.time = anyTime()});
        }
      }
      std::vector<const CPeak*> peaks;  // in key order
      for (const auto& [key, peak] : filed) peaks.push_back(peak);
      const FreshLook look = LookAt(peaks, ascending, last);
      returned = file.GetNextAssoc(0, pos);
      ASSERT_EQ(returned, look.next) << "trial " << trial << " step " << step;
      ASSERT_EQ(!pos, look.isLast) << "trial " << trial << " step " << step;
      last = look.time;
    }
  }
}

TEST(ResultsFile, OwnsEachPeakOnce) {
  CRsltFile file;
  AddPeaks(file, 0, {1, 2, 3});
  CPeak* a = file.GetPeak(0, u"a");
  CPeak* b = file.GetPeak(0, u"b");
  file.AddPeak(0, a);
  // Slot 0 already owns the peak, so slot 1 must refuse it; with two owners it would be freed
  // twice.
  file.AddPeak(1, a);
  EXPECT_EQ(file.NumPeaks(1), 0);

  EXPECT_EQ(file.RenamePeak(0, u"A", u"b"), 1);
  // Both names are passed straight from the peaks that the call changes, so it must not depend on
  // them after it has altered either peak.
  EXPECT_EQ(file.RenamePeak(0, a->KeyName(), b->KeyName()), 0);
  EXPECT_EQ(file.GetPeak(0, u"b"), a);
  // The peak pushed out by the rename is still alive and has no slot, so it can be filed in
  // another one.
  file.AddPeak(1, b);
  EXPECT_EQ(file.GetPeak(1, u"b")->Apex().time, 2);
  EXPECT_EQ(file.RenamePeak(0, u"b", u"c"), 0);  // "c" is left for the file to free
  EXPECT_EQ(file.NumPeaks(0), 1);

  CPeak refused;
  // The peak has no key and lives on the stack. The exception has to come before the file takes it
  // over.
  EXPECT_THROW(file.AddPeak(2, &refused), std::invalid_argument);
  EXPECT_EQ(file.NumPeaks(2), 0);
  EXPECT_EQ(file.DeletePeak(-1, u"c"), 0);
}

TEST(ResultsFile, OldFilesGetTheirStatusFromTheirMethod) {
  // The offsets are counted back from the end: first the part that revision 1 lacks, then the
  // audit trail, then the method. The value to change follows the method's options and its
  // standard report.
  const Bytes enabled = RsltContent(24, 66);
  const std::size_t table = enabled.size() - RsltContent(1, 66).size();
  const std::size_t method =
      enabled.size() - table - StoredAuditTrail(24).size() - ProcMethodContent(66).size();
  const std::size_t flag = method + StoredOptions(66).size() + StoredStandardReport(66).size();
  for (const int detection : {0, 3}) {
    // The method's header may have any type.
    const Bytes content =
        Bytes(enabled).Put(flag, detection).Put(method - kHeaderBytes + 34, WORD{32});
    CRsltFile file(WriteDocument("old.rst", 32, 24, content), 1);
    ASSERT_FALSE(file.IsError());
    EXPECT_TRUE(file.QuanPerformed());
    EXPECT_EQ(file.QualPeakDetectionPerformed(), detection != 0);
    EXPECT_EQ(file.RawfileInfo().UserLabel(0), u"Study");
    file.AddQualifierIon(4, new CQualifierIon);
    // The method's header was stored with type 32, yet after saving and reopening it has type 4.
    EXPECT_EQ(CRsltFile(SaveAs(file, "new.rst"), 1).rProcMethod().FileType(), 4);
  }
  EXPECT_EQ(
      CRsltFile(WriteDocument("1.rst", 32, 1, RsltContent(1)), 1).RawfileInfo().InAcquisition(), 1);
}

TEST(ResultsFile, AnOrderedWalkEndsWhenItsPeaksAreAllDeleted) {
  for (const bool everySlot : {false, true}) {
    CRsltFile file;
    AddPeaks(file, 0, {1});
    AddPeaks(file, 1, {3, 1, 2});
    POSITION pos = file.GetStartPosition(1, PeakOrder::Ascending);
    ASSERT_NE(file.GetNextAssoc(1, pos), nullptr);
    // The position still refers to peaks b, c and a when they all go at once. The next step has to
    // return null, and slot 0 keeps its peak unless every slot was emptied.
    everySlot ? file.DeleteAllPeakArrays() : file.DeletePeakArray(1);
    EXPECT_EQ(file.GetNextAssoc(1, pos), nullptr);
    EXPECT_EQ(Walk(file, 0, PeakOrder::Ascending), everySlot ? u"" : u"a");
  }
}

}  // namespace
}  // namespace Vexmoor::test

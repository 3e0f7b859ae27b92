// How costs grow: the library on much data against itself on little.
#include "harness.h"
#include "runs.h"

namespace Vexmoor::bench {
namespace {

constexpr int kPrecursors = 2'000;

RunShape SmallScans(int scans) {
  return {.scans = scans, .centroids = 30, .precursors = kPrecursors};
}

/// The scan that is read is the last.
Attempt Opening(int scans) {
  // The run is prepared when the attempt is built, not when it is timed.
  const CString& name = SealedRun(SmallScans(scans));
  Require(Open(name)->FileTooLargeToMap(), "A run is too short to be summed for 10 MiB.");
  // The copy takes the `CString` itself, not the reference, so the attempt can outlive this
  // function.
  return [=] { return Timed([&] { return SumOfScan(*Open(name), scans, 1); }); };
}

/// A live run, and a reader who keeps a total of it up to date.
class Follower {
 public:
  explicit Follower(int scans)
      : m_run("live-" + std::to_string(scans)), m_shape(SmallScans(scans)) {
    m_run.Fill(m_shape);
    m_reader = Open(m_run.FileName());
    // Takes in the scans already there, so that the first `Step` finds only its own new ones.
    CatchUp();
  }

  Outcome Step() {
    constexpr int kNewScans = 10;
    // The shape holds the total, not the addition: a run of 1,000 scans is next filled up to
    // 1,010.
    m_shape.scans += kNewScans;
    m_run.Fill(m_shape);
    const Outcome outcome = Timed([&] { return CatchUp(); });
    Require(outcome.sum == kNewScans, "A reader missed new scans.");
    return outcome;
  }

 private:
  // Passes the same `m_total` each time, so that `GetChro` can extend it, and returns how many
  // scans were added. If nothing is reported, `added` stays 0 and `Step` fails the case.
  int CatchUp() {
    CRawChro* trace = &m_total;
    int added = 0;
    m_reader->ReMapViewOfFile();
    m_reader->GetChro(&trace, 1, &added, 0, -1, -1);
    return added;
  }

  // Members are destroyed in reverse order, so the reader goes before the run it reads.
  Acquisition m_run;
  RunShape m_shape;
  std::unique_ptr<CRawfile> m_reader;
  CRawChro m_total{ChroTraceTypes::TIC, nullptr, 0, 1};
};

void Refreshing(Case& measured) {
  Follower late(100'000);
  Follower early(1'000);
  // Both runs grow by 10 scans a round: after 20 rounds they have 100,200 and 1,200, still far
  // apart.
  measured.Against(2, [&] { return late.Step(); }, {"at scan 1,000", [&] { return early.Step(); }});
}

Attempt ListingFilters(int scans) {
  return [&name = SealedRun(SmallScans(scans))] {
    // Opened anew for each attempt and outside the time, so no list from an earlier round can be
    // reused.
    const auto raw = Open(name);
    QdraArray<CFilter> filters;
    const Outcome outcome = Timed([&] {
      raw->GetFilters(filters, -1, -1);
      return filters.GetSize();
    });
    // The 2,000 precursors and one filter more, whatever the number of scans.
    Require(outcome.sum == kPrecursors + 1, "The list of filters is wrong.");
    return outcome;
  };
}

constexpr int kComponents = 200;

CString ComponentName(int number) { return Format(u"Compound %d", number); }

// Each sample adds a peak to all 200 components, so 500 samples make 100,000 peaks and 50 make
// 10,000.
void SaveQuantitation(const CString& name, int samples) {
  CQuanFile file(name, 0);
  CComponentIO definition;
  for (int number = 0; number < kComponents; ++number) {
    definition.ComponentName(ComponentName(number));
    file.AddComponent(&definition);
  }
  for (int sample = 1; sample <= samples; ++sample) {
    CSeqRow row;
    row.Row(sample);
    row.RawFile(Format(u"sample%d.raw", sample));
    file.AddSeqRow(&row);
    const auto type = sample % 10 == 0 ? eSampleType::StdBracket : eSampleType::Unknown;
    CPeak peak;
    peak.Area(sample);
    // `GetNextComponent` moves `pos` on itself, and the loop ends when it becomes null.
    for (POSITION pos = file.GetStartComponentPos(); pos;) {
      file.GetNextComponent(pos)->CreatePeak(&peak, type, sample);
    }
  }
  file.SaveChanges();
  Require(file.SaveToDisk(), "A quantitation was not saved.");
}

Attempt Quantifying(int samples) {
  return [=] {
    const CString name = CString::FromPath(DataPath("quantitation.rqn"));
    const Outcome outcome = Timed([&] {
      SaveQuantitation(name, samples);
      const CQuanFile file(name, 1);
      const CQuanComponent* last = file.GetComponent(ComponentName(kComponents - 1));
      // A missing component gives 0, which then fails the check below. For 500 samples, every
      // tenth a standard, 50 and 450 have to add up.
      return last ? last->NumStandardsQcs() + last->NumBlanksUnknowns() : 0;
    });
    Require(outcome.sum == samples, "A quantitation has lost results.");
    std::filesystem::remove(name.ToPath());
    return outcome;
  };
}

}  // namespace

// The larger side has ten times the data. A limit of 13 thus allows little more than linear
// growth, and 1.5 asks for a nearly constant cost.
void AddGrowthCases() {
  AddCase("open_growth", 200, [](Case& measured) {
    measured.Against(1.5, Opening(200'000), {"20,000 scans", Opening(20'000)});
  });
  AddCase("refresh_growth", 20, Refreshing);
  AddCase("filters_growth", 20, [](Case& measured) {
    measured.Against(13, ListingFilters(100'000), {"10,000 scans", ListingFilters(10'000)});
  });
  AddCase("documents_growth", 4, [](Case& measured) {
    measured.Against(13, Quantifying(500), {"50 samples", Quantifying(50)});
  });
}

}  // namespace Vexmoor::bench

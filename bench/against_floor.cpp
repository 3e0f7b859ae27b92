// The long run: writing it, reading it and drawing its chromatograms.
#include <fcntl.h>

#include <algorithm>
#include <random>

#include "floor.h"
#include "harness.h"
#include "runs.h"

namespace Vexmoor::bench {
namespace {

using floor::Access;
using floor::Lookup;

/// Summing every point would add the same time to both sides, and flatter the ratio. So the timed
/// rounds sum a sample, and one round before them sums all.
constexpr std::size_t kSample = 499;
constexpr std::size_t kAll = 1;
// A double, so that a limit such as `kMebibyte / 16` is worked out in floating point.
constexpr double kMebibyte = 1 << 20;

// Writing.

/// What an instrument has in hand when it appends; the spectra come round again.
struct Supply {
  // `AppendAll` indexes its sources modulo their count, so with 16 spectra the 17th scan gets the
  // first one again.
  static constexpr int kSpectra = 16;

  // Everything is built ahead of the clock, so that an append is timed without the cost of making
  // its input. The vectors run in parallel: `packets[i]` is the packed form of `spectra[i]`, and
  // `storedRecords[i]` holds the bytes of `records[i]`.
  Supply() {
    for (int seed = 0; seed < kSpectra; ++seed) {
      packets.push_back(Packed(spectra.emplace_back(Spectrum(seed, kLongRun.centroids))));
    }
    // Scans count from 1 and the vectors from 0, so `records[i]` belongs to scan i + 1.
    for (int scan = 1; scan <= kLongRun.scans; ++scan) {
      const ScanRecords& next = records.emplace_back(scan, kLongRun.precursors);
      std::vector<std::byte>& stored = storedRecords.emplace_back();
      // `Record` wants an event it may change. The cast is well defined because the element in
      // `records` is not const; only the reference to it is.
      Archive::Writer(stored).Record(const_cast<CScanEvent&>(next.event));
      // The index record and the trailer go behind the event as raw bytes, so that the floor can
      // store all of a scan's records with one write.
      for (const ByteView bytes : {BytesOf(next.index), BytesOf(next.trailer)}) {
        stored.insert(stored.end(), bytes.begin(), bytes.end());
      }
    }
  }

  std::vector<CRawScan> spectra;
  std::vector<std::vector<std::byte>> packets;
  std::vector<ScanRecords> records;
  std::vector<std::vector<std::byte>> storedRecords;
};

// `Source` is either packed bytes or an unpacked `CRawScan`, and picks the overload of `Append`
// that is timed.
template <class Source>
Outcome AppendAll(Acquisition& run, const Supply& supply, const std::vector<Source>& sources) {
  return Timed([&] {
    for (std::size_t i = 0; i < supply.records.size(); ++i) {
      run.Append(supply.records[i], sources[i % sources.size()]);
    }
    // Nothing is summed while the clock runs. A caller that compares sums fills in its own
    // afterwards.
    return 0;
  });
}

/// The sum is that of what a reader sees of the run while it is still live.
template <class Source>
Outcome AppendWithLibrary(const Supply& supply, const std::vector<Source>& sources) {
  Acquisition run("appended");
  // The run is created before the clock starts, and read back after it has stopped.
  Outcome outcome = AppendAll(run, supply, sources);
  const auto reader = Open(run.FileName());
  for (int scan = 1; scan <= kLongRun.scans; ++scan) outcome.sum += SumOfScan(*reader, scan, kAll);
  return outcome;
}

/// Two calls for each scan: its packets to one file, and all its records to another.
Outcome AppendWithFloor(const Supply& supply) {
  // `O_EXCL` makes the opening fail if the file is there already, so each attempt has to remove
  // both files before it ends.
  floor::Descriptor packets(DataPath("packets"), O_RDWR | O_CREAT | O_EXCL);
  const floor::Descriptor records(DataPath("records"), O_RDWR | O_CREAT | O_EXCL);
  Outcome outcome = Timed([&] {
    for (std::size_t i = 0; i < supply.records.size(); ++i) {
      packets.Write(supply.packets[i % supply.packets.size()]);
      records.Write(supply.storedRecords[i]);
    }
    return 0;
  });

  std::vector<floor::Scan> scans;
  // The packets lie end to end, and each is taken to be as long as the first: the packet at index
  // 3 starts at 3 * size. Spectra that packed to different lengths would need a running offset
  // instead.
  const std::size_t size = supply.packets.front().size();
  for (std::size_t i = 0; i < supply.records.size(); ++i) {
    // `number` and `time` stay 0, since `ReadScans` looks at positions and sizes alone.
    scans.push_back({.position = i * size, .size = size});
  }
  // The points are read back from the file and summed in full, because `AgainstFloor` demands the
  // same sum as the library's.
  outcome.sum = floor::ReadScans(packets, Access::Pread, scans, kAll);
  std::filesystem::remove(DataPath("packets"));
  std::filesystem::remove(DataPath("records"));
  return outcome;
}

// `sources` is a pointer to a member of `Supply`, which selects packed or unpacked spectra for the
// library. The floor writes ready packets in both cases, so with `spectra` the packing counts
// against the library alone.
void Append(Case& measured, const auto sources) {
  const Supply supply;
  measured.AgainstFloor(1.5, [&] { return AppendWithLibrary(supply, supply.*sources); },
                        {{"write", [&] { return AppendWithFloor(supply); }}});
}

void FinalSave(Case& measured) {
  const Supply supply;
  measured.Alone([&] {
    Acquisition run("saved");
    AppendAll(run, supply, supply.packets);
    // The comma drops whatever `Seal` returns and gives 0 as the sum. The appends before it are
    // not timed.
    const Outcome outcome = Timed([&] { return run.Seal(), 0; });
    std::filesystem::remove(run.FileName().ToPath());
    return outcome;
  });
}

/// How much the heap grows after the first cycle of scans.
void HeapOfWriter(Case& measured) {
  // The limit is 1 MiB / 16, or 64 KiB, however many scans follow the first cycle.
  measured.Heap(kMebibyte / 16, [] {
    // Made before the first reading of the heap, so its bytes are in both `start` and `most` and
    // cancel out.
    const CRawScan spectrum = Spectrum(0, kLongRun.centroids);
    Acquisition run("appended");
    double start = 0;
    double most = 0;
    for (int scan = 1; scan <= kLongRun.scans; ++scan) {
      // The temporary records are freed at the end of this statement, so the reading on the next
      // line does not count them.
      run.Append(ScanRecords(scan, kLongRun.precursors), spectrum);
      most = std::max(most, HeapInUse());
      // `start` is the peak so far, not the current use, so the difference can't be negative. A
      // peak of 3.00 MiB after the first cycle and 3.04 MiB at the end gives a growth of 0.04 MiB.
      if (scan == kScansInCycle) start = most;
    }
    return most - start;
  });
}

// Reading.

std::filesystem::path LongRunPath() { return SealedRun(kLongRun).ToPath(); }

std::vector<floor::Scan> ScansOfLongRun() {
  const auto raw = Open(SealedRun(kLongRun));
  std::vector<floor::Scan> scans;
  for (int scan = 1; scan <= kLongRun.scans; ++scan) {
    const _kv_scan_index index = raw->GetScanIndex(scan);
    // `DataOffset` counts from the start of the run's scan data, whereas `pread` and the mapping
    // need a position in the file.
    const std::int64_t position = raw->RawfileInfo().MSDataOffset() + index.DataOffset;
    // `NumberOfPackets` is used as the scan's size in bytes, and the floor derives its count of
    // centroids from it.
    scans.push_back({scan, index.StartTime, static_cast<std::size_t>(position),
                     static_cast<std::size_t>(index.NumberOfPackets)});
  }
  return scans;
}

void OpenAndReadOneScan(Case& measured) {
  // Fetched outside both lambdas, so that whatever `SealedRun` has to do first is not timed.
  const CString& name = SealedRun(kLongRun);
  // The file that `Open` returns is a temporary of this expression, so its closing is timed along
  // with its opening.
  const auto readOne = [&] { return SumOfScan(*Open(name), kLongRun.scans / 2, kSample); };
  const auto checksum = [path = name.ToPath()] { return floor::Checksum(path, 10 << 20); };
  // `Against` does not compare the sums: a checksum and a total of points have nothing in common.
  measured.Against(1.0, [&] { return Timed(readOne); },
                   {"10 MiB and adler32", [&] { return Timed(checksum); }});
}

Outcome ReadWithLibrary(std::span<const floor::Scan> scans, std::size_t stride) {
  // Opened before the clock starts and closed after it stops, so that only the reading counts.
  const auto raw = Open(SealedRun(kLongRun));
  return Timed([&] {
    double sum = 0;
    for (const floor::Scan& scan : scans) sum += SumOfScan(*raw, scan.number, stride);
    return sum;
  });
}

Outcome ReadWithFloor(Access access, std::span<const floor::Scan> scans, std::size_t stride) {
  floor::Descriptor file(LongRunPath(), O_RDONLY);
  // The file is open by now, but a mapping is made inside `ReadScans`, and so within the time.
  return Timed([&] { return floor::ReadScans(file, access, scans, stride); });
}

void Read(Case& measured, bool atRandom) {
  std::vector<floor::Scan> scans = ScansOfLongRun();
  // The seed is fixed, so the order is the same in each run of the program. Both sides get this
  // one order, which matters because a sum of doubles can depend on it.
  if (atRandom) std::ranges::shuffle(scans, std::mt19937(1));
  Require(ReadWithLibrary(scans, kAll).sum == ReadWithFloor(Access::Pread, scans, kAll).sum,
          "The sides read different points.");
  measured.AgainstFloor(
      1.15, [&] { return ReadWithLibrary(scans, kSample); },
      {{"pread", [&] { return ReadWithFloor(Access::Pread, scans, kSample); }},
       {"mapping", [&] { return ReadWithFloor(Access::Mapping, scans, kSample); }}});
}

void HeapOfReader(Case& measured) {
  const CString& name = SealedRun(kLongRun);
  measured.Heap(64 * kMebibyte, [&] {
    const auto raw = Open(name);
    double most = 0;
    for (int scan = 1; scan <= kLongRun.scans; ++scan) {
      // The caller owns the scan, and it is freed at the end of each turn. The heap is read while
      // it is alive, so the peak includes one whole scan.
      const std::unique_ptr<CRawScan> read(raw->GetScan(scan));
      most = std::max(most, HeapInUse());
    }
    return most;
  });
}

// Chromatograms.

const CFilter& Surveys() {
  static const CFilter kFilter = FilterFrom(u"FTMS + Full ms");
  return kFilter;
}

/// Each is 10 ppm wide.
std::vector<_mass_range> Windows(std::size_t count) {
  std::vector<_mass_range> windows;
  for (const double mass : std::span(CompoundMasses()).first(count)) {
    windows.push_back({mass * (1 - 5e-6), mass * (1 + 5e-6)});
  }
  return windows;
}

// The traces are taken by value, so each call fills its own copies and the caller's stay as they
// were. Pointers to them are collected once the vector has its final size, since growth would move
// the elements.
Outcome Draw(CRawfile& raw, std::vector<CRawChro> traces) {
  std::vector<CRawChro*> pointers;
  for (CRawChro& trace : traces) pointers.push_back(&trace);
  Outcome outcome = Timed([&] {
    raw.GetChro(pointers.data(), static_cast<int>(pointers.size()), nullptr, 1, -1, -1);
    return 0;
  });
  // Summed after the clock has stopped, in the order of the windows, as `DrawWithFloor` does it
  // too.
  for (const CRawChro& trace : traces) outcome.sum += SumOf(trace.Readings());
  return outcome;
}

std::vector<CRawChro> TracesOf(std::span<const _mass_range> windows) {
  std::vector<CRawChro> traces;
  for (const _mass_range& window : windows) {
    traces.emplace_back(ChroTraceTypes::MassRange, &Surveys(), 0, 1).AddMassRange(window);
  }
  return traces;
}

/// A total of the survey scans takes their events and index records, but no packets.
Outcome FindSurveys(CRawfile& raw) {
  return Draw(raw, {CRawChro(ChroTraceTypes::TIC, &Surveys(), 0, 1)});
}

std::vector<floor::Scan> SurveysOfLongRun() {
  std::vector<floor::Scan> surveys = ScansOfLongRun();
  std::erase_if(surveys, [](const floor::Scan& scan) { return !IsSurvey(scan.number); });
  return surveys;
}

/// The floor's traces of the survey scans in `file`.
Outcome DrawWithFloor(floor::Descriptor& file, Access access, Lookup lookup,
                      std::span<const floor::Scan> surveys, std::span<const _mass_range> windows) {
  // Declared outside the timed part, so that freeing the traces is not timed.
  std::vector<std::vector<_kv_data_peak>> traces;
  Outcome outcome = Timed([&] {
    traces = floor::Chromatograms(file, access, lookup, surveys, windows);
    return 0;
  });
  for (const auto& trace : traces) outcome.sum += SumOf(trace);
  return outcome;
}

void Chromatograms(Case& measured, std::size_t count) {
  const std::vector<_mass_range> windows = Windows(count);
  const std::vector<floor::Scan> surveys = SurveysOfLongRun();

  const auto library = [&] {
    const auto raw = Open(SealedRun(kLongRun));
    // The floor is handed its list of surveys, so the library finds them in a call of its own,
    // whose outcome is dropped. Without it, `Draw` would be charged for that search.
    FindSurveys(*raw);
    return Draw(*raw, TracesOf(windows));
  };
  const auto by = [&](Access access, Lookup lookup) {
    // `access` and `lookup` are copied because they end with the call to `by`. The references that
    // remain are to locals of `Chromatograms`, which last until `AgainstFloor` returns.
    return [&, access, lookup] {
      // A new descriptor for each attempt means a new mapping too, whose page faults are then part
      // of the time.
      floor::Descriptor file(LongRunPath(), O_RDONLY);
      return DrawWithFloor(file, access, lookup, surveys, windows);
    };
  };
  measured.AgainstFloor(1.3, library,
                        {{"pread, search", by(Access::Pread, Lookup::Search)},
                         {"pread, walk", by(Access::Pread, Lookup::Walk)},
                         {"mapping, search", by(Access::Mapping, Lookup::Search)},
                         {"mapping, walk", by(Access::Mapping, Lookup::Walk)}});
}

/// A client that browses one file, trace after trace. The floor keeps its mapping too, and has
/// touched the same bytes before.
void RepeatedChromatogram(Case& measured) {
  const std::vector<_mass_range> windows = Windows(1);
  const std::vector<floor::Scan> surveys = SurveysOfLongRun();
  const auto raw = Open(SealedRun(kLongRun));
  // One untimed go on each side, so that the first round already finds the file open and its
  // surveys known.
  Draw(*raw, TracesOf(windows));
  floor::Descriptor file(LongRunPath(), O_RDONLY);
  DrawWithFloor(file, Access::Mapping, Lookup::Search, surveys, windows);
  measured.AgainstFloor(
      3.0, [&] { return Draw(*raw, TracesOf(windows)); },
      {{"warm mapping, search",
        [&] { return DrawWithFloor(file, Access::Mapping, Lookup::Search, surveys, windows); }}});
}

}  // namespace

// Registers the cases; none runs until `main` starts the benchmarks. The number after each name is
// its count of rounds.
void AddCasesAgainstFloor() {
  AddCase("append", 7, [](Case& measured) { Append(measured, &Supply::packets); });
  AddCase("append_and_pack", 7, [](Case& measured) { Append(measured, &Supply::spectra); });
  AddCase("open", 200, OpenAndReadOneScan);
  AddCase("read_in_order", 12, [](Case& measured) { Read(measured, false); });
  AddCase("read_at_random", 12, [](Case& measured) { Read(measured, true); });
  AddCase("chromatogram_1", 20, [](Case& measured) { Chromatograms(measured, 1); });
  AddCase("chromatogram_100", 20, [](Case& measured) { Chromatograms(measured, 100); });
  AddCase("chromatogram_repeated", 20, RepeatedChromatogram);
  AddCase("heap_of_reader", 1, HeapOfReader);
  AddCase("heap_growth_of_writer", 1, HeapOfWriter);

  AddCase("final_save", 2, FinalSave);
  AddCase("find_surveys", 20, [](Case& measured) {
    measured.Alone([] { return FindSurveys(*Open(SealedRun(kLongRun))); });
  });
  AddCase("tic", 20, [](Case& measured) {
    // Built once and copied into each `Draw`, so each round starts from an unfilled trace.
    const CRawChro total(ChroTraceTypes::TIC, nullptr, 0, 1);
    measured.Alone([&] { return Draw(*Open(SealedRun(kLongRun)), {total}); });
  });
}

}  // namespace Vexmoor::bench

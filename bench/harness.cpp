/*
 * Runs the registered cases through Google Benchmark and gathers their results in two Markdown
 * tables. `AddCase` wraps a function that, once its turn comes, gets a `Case`; the methods of that
 * `Case` loop over the rounds, report the times they measured themselves and append a row to one
 * of two shared strings. `main` prints these after the last case. A failed `Require` throws, which
 * ends that case without a row, lets the others go on and makes the exit code 1.
 */
#include "harness.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Vexmoor::bench {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Both are Markdown, as docs/performance.md has them.
std::string targetRows;
std::string otherRows;
bool anyFailed = false;

// Keeps about three digits: 3.14159 gives 3.14, 31.4159 gives 31.4 and 314.159 gives 314.
std::string Rounded(double value) {
  const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::string Duration(double seconds) {
  if (seconds >= 1) return Rounded(seconds) + " s";
  if (seconds >= 1e-3) return Rounded(seconds * 1e3) + " ms";
  if (seconds >= 1e-6) return Rounded(seconds * 1e6) + " µs";
  return Rounded(seconds * 1e9) + " ns";
}

std::string Mebibytes(double bytes) { return Rounded(bytes / (1 << 20)) + " MiB"; }

std::string Row(const std::string& name, std::initializer_list<std::string> cells) {
  std::string row = "| `" + name + "` |";
  for (const std::string& cell : cells) row += cell.empty() ? " |" : " " + cell + " |";
  return row + "\n";
}

std::string Verdict(bool met) { return met ? "" : ", **missed**"; }

void PrintTables() {
  // The warning comes from the distribution's build of Google Benchmark, which only runs the clock.
  std::cout
      << "\nA warning above that the library \"was built as DEBUG\" is about Google Benchmark "
         "as the system has it; Vexmoor and this program are built with -O2 and NDEBUG.\n";
  if (!targetRows.empty()) {
    std::cout << "\n| case | library | yardstick | ratio | at most |\n"
              << "| --- | --- | --- | --- | --- |\n"
              << targetRows;
  }
  if (!otherRows.empty()) std::cout << "\n| case | library |\n| --- | --- |\n" << otherRows;
}

}  // namespace

void Case::Compare(double target, const Attempt& library, const std::vector<Yardstick>& yardsticks,
                   bool sameSums) {
  std::vector<Yardstick> sides = yardsticks;
  // The library goes last, so `back()` means the library from here on.
  sides.push_back({"library", library});
  std::vector<double> best(sides.size(), kNever);
  std::size_t opener = 0;
  for ([[maybe_unused]] auto round : m_state) {
    std::vector<Outcome> outcomes(sides.size());
    for (std::size_t turn = 0; turn < sides.size(); ++turn) {
      // Each round begins with the next side, so none profits from a fixed place. With three sides
      // the second round runs 1, 2, 0.
      const std::size_t side = (opener + turn) % sides.size();
      outcomes[side] = sides[side].attempt();
      best[side] = std::min(best[side], outcomes[side].seconds);
    }
    ++opener;
    for (const Outcome& outcome : outcomes) {
      // The doubles must be exactly equal, so the sides have to add the same values in an order
      // that rounds alike.
      Require(!sameSums || outcome.sum == outcomes.back().sum, "The sides' sums differ.");
    }
    m_state.SetIterationTime(outcomes.back().seconds);
  }

  // The range stops before the library. If it takes 12 ms and the floors 10 and 11, the ratio is
  // 12 / 10 = 1.20.
  const auto fastest =
      static_cast<std::size_t>(std::min_element(best.begin(), best.end() - 1) - best.begin());
  const double ratio = best.back() / best[fastest];
  m_state.counters["ratio"] = ratio;
  std::string label;
  for (std::size_t side = 0; side < sides.size(); ++side) {
    label += (side > 0 ? "; " : "") + sides[side].name + ": " + Duration(best[side]);
  }
  m_state.SetLabel(label);
  // The verdict uses the ratio before rounding, so 1.1549 against 1.15 is shown as 1.15 and still
  // missed.
  targetRows += Row(
      m_name, {Duration(best.back()), Duration(best[fastest]) + " (" + sides[fastest].name + ")",
               Rounded(ratio), Rounded(target) + Verdict(ratio <= target)});
}

void Case::AgainstFloor(double target, const Attempt& library,
                        const std::vector<Yardstick>& floors) {
  Compare(target, library, floors, true);
}

void Case::Against(double target, const Attempt& library, const Yardstick& yardstick) {
  Compare(target, library, {yardstick}, false);
}

void Case::Alone(const Attempt& library, double count, const std::string& unit) {
  double best = kNever;
  for ([[maybe_unused]] auto round : m_state) {
    const Outcome outcome = library();
    // Keeps the compiler from dropping work whose sum nobody reads.
    benchmark::DoNotOptimize(outcome.sum);
    best = std::min(best, outcome.seconds);
    m_state.SetIterationTime(outcome.seconds);
  }
  const std::string time = Duration(best / count) + (unit.empty() ? "" : " a " + unit);
  m_state.SetLabel(time);
  otherRows += Row(m_name, {time});
}

void Case::Heap(double mostBytes, const std::function<double()>& bytes) {
  double most = 0;
  for ([[maybe_unused]] auto round : m_state) {
    // `bytes` returns its measure where a timed task returns its sum, so `outcome.sum` is in
    // bytes. The largest of all rounds counts.
    const Outcome outcome = Timed(bytes);
    most = std::max(most, outcome.sum);
    m_state.SetIterationTime(outcome.seconds);
  }
  m_state.counters["bytes"] = most;
  targetRows +=
      Row(m_name, {Mebibytes(most), "", "", Mebibytes(mostBytes) + Verdict(most <= mostBytes)});
}

void AddCase(const std::string& name, int rounds, const std::function<void(Case&)>& run) {
  // Copies the name and the function, since Google Benchmark calls this after `AddCase` has
  // returned.
  const auto guarded = [=](benchmark::State& state) {
    try {
      Case measured(state, name);
      run(measured);
    } catch (const std::exception& fault) {
      state.SkipWithError(fault.what());
      anyFailed = true;
    }
  };
  // The rounds are fixed here rather than chosen by Google Benchmark, and manual time makes it use
  // what `SetIterationTime` reports.
  benchmark::RegisterBenchmark(name.c_str(), guarded)
      ->Iterations(rounds)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void Require(bool condition, const char* otherwise) {
  if (!condition) throw std::runtime_error(otherwise);
}

std::filesystem::path DataPath(const std::string& name) {
  // Made absolute at the first call, so a later change of the working directory does not move it.
  static const auto kFolder = std::filesystem::absolute("build/bench-data");
  return kFolder / name;
}

double HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  // `uordblks` covers blocks in use in malloc's arenas; large blocks with a mapping of their own
  // are counted in `hblkhd`.
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

}  // namespace Vexmoor::bench

int main(int argc, char** argv) {
  using namespace Vexmoor::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  // Otherwise chance decides which side has to fetch its memory from the system again.
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  // Blocks below 32 MiB come from the heap, which keeps its memory once it has it, and not from a
  // new mapping each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);

  // Files left by an interrupted run would make the floor's `O_EXCL` openings fail. Creating
  // `home` creates the data folder above it as well.
  std::filesystem::remove_all(DataPath(""));
  std::filesystem::create_directories(DataPath("home"));
  setenv("VEXMOOR_HOME", DataPath("home").c_str(), 1);
  AddCasesAgainstFloor();
  AddGrowthCases();
  AddSingleSteps();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(DataPath(""));

  PrintTables();
  // A missed target shows in the table but does not change the exit code; only a case that threw
  // does.
  return anyFailed ? 1 : 0;
}

// Cases that time the library beside a yardstick, and the table that they fill.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

namespace Vexmoor::bench {

/// One go at a task: how long its timed part took, and a sum over what it produced.
struct Outcome {
  double seconds = 0;
  double sum = 0;
};

/// Times `work`, which returns the sum.
Outcome Timed(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  const double sum = work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), sum};
}

using Attempt = std::function<Outcome()>;

struct Yardstick {
  std::string name;
  Attempt attempt;
};

/// A row of the table. The sides take turns, round after round, and the best time of each counts:
/// whatever else the machine does can only add to a time.
class Case {
 public:
  Case(benchmark::State& state, std::string name) : m_state(state), m_name(std::move(name)) {}

  /// The library against the fastest of `floors`, all of which must give its sum.
  void AgainstFloor(double target, const Attempt& library, const std::vector<Yardstick>& floors);
  /// The library against another task.
  void Against(double target, const Attempt& library, const Yardstick& yardstick);
  /// The library alone. With a `count`, the time is that for one of so many `unit`s.
  void Alone(const Attempt& library, double count = 1, const std::string& unit = {});
  /// A measure of the heap, which `bytes` returns.
  void Heap(double mostBytes, const std::function<double()>& bytes);

 private:
  void Compare(double target, const Attempt& library, const std::vector<Yardstick>& yardsticks,
               bool sameSums);

  benchmark::State& m_state;
  std::string m_name;
};

void AddCase(const std::string& name, int rounds, const std::function<void(Case&)>& run);

void AddCasesAgainstFloor();
void AddGrowthCases();
void AddSingleSteps();

/// Fails the case, and in the end the program, unless `condition` holds.
void Require(bool condition, const char* otherwise);

/// A path in the folder that the program removes when it ends.
std::filesystem::path DataPath(const std::string& name);

/// The bytes that are allocated now.
double HeapInUse();

}  // namespace Vexmoor::bench

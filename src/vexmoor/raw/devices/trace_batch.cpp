/*
 * Works out which traces of a call have scans to gain, manages the arrays that their readings go
 * into, and combines finished traces. The constructor fixes the range of scans and each trace's
 * start in it; a device then calls `Begin`, appends and calls `End`, with the destructor clearing
 * up after a trace that never reached `End`. The two sides share `roomToClear`, which says that an
 * array still has unset entries.
 */
#include "vexmoor/raw/devices/trace_batch.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "vexmoor/packets/plain_array.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor::detail {
namespace {

// The sum is made in 64 bits, as a first scan and a count that each fit an `int` may not fit one
// together.
std::int64_t NextScanOf(const CRawChro& chro) {
  return std::int64_t{chro.GetFirstScanIndex()} + chro.GetNumScansProcessed();
}

}  // namespace

TraceBatch::TraceBatch(CRawChro* const* traces, int count, int* added, bool rebuild, ScanSpan asked)
    : m_scans(asked) {
  for (int i = 0; i < count; ++i) {
    if (added) added[i] = 0;
    CRawChro* chro = traces ? traces[i] : nullptr;
    if (!chro || !chro->IsEnabled()) continue;
    // A started trace without an array is begun anew, so `Begin` gives even a trace with no
    // readings some room.
    const bool resumes = !rebuild && chro->IsStarted() && chro->GetReadings() != nullptr;
    m_traces.push_back({.chro = chro,
                        .added = added ? added + i : nullptr,
                        .from = resumes ? NextScanOf(*chro) : asked.first,
                        .resumes = resumes,
                        .readingsBefore = resumes ? chro->GetNumReadings() : 0});
  }
  if (m_traces.empty()) return;

  // The first trace decides where the batch starts. When 1 to 100 is asked for and the first trace
  // has processed 40 scans, the batch starts at 41: a new trace is raised from 1 to 41, and one
  // that is due at 60 keeps 60.
  const std::int64_t first = std::max<std::int64_t>(asked.first, m_traces.front().from);
  for (Trace& trace : m_traces) trace.from = std::max(trace.from, first);
  std::erase_if(m_traces, [&](const Trace& trace) { return trace.from > asked.last; });
  // Every `from` is at least `first`, so a trace that is left proves `first` is no larger than
  // `asked.last` and fits an `int`.
  if (!m_traces.empty()) m_scans.first = static_cast<int>(first);
}

TraceBatch::~TraceBatch() {
  for (const Trace& trace : m_traces) ClearRoom(trace);
}

// The readings appended before `End` fill the new room, so it is cleared only where they leave it.
// It grows as `CRawChro::ReserveReadings` would make it grow, but never past what an `int` counts.
void TraceBatch::Begin(const Trace& trace, int readings) const {
  CRawChro& chro = *trace.chro;
  if (!trace.resumes) {
    chro.DeleteDataPeakPtr();
    chro.Start(m_scans.first);
  }
  // A trace without an array would start afresh next time.
  const int more = std::max(readings, 1);
  const auto count = static_cast<std::size_t>(chro.GetNumReadings());
  const auto room = static_cast<std::size_t>(chro.GetAllocatedSize());
  const std::size_t needed = count + static_cast<std::size_t>(more);
  if (needed <= room) return;
  constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (needed > kLargest) return chro.ReserveReadings(more);
  // Doubling keeps copies rare: 1000 readings in a full array of 1000, with 10 more to come, get
  // room for 2000.
  auto grown =
      PlainArray<_kv_data_peak>::ForOverwrite(std::min(std::max(needed, 2 * room), kLargest));
  std::copy_n(chro.GetReadings(), count, grown.begin());
  const auto size = static_cast<int>(grown.size());
  chro.SetDataPeakPtr(grown.Release(), size, static_cast<int>(count), chro.GetFirstScanIndex());
  // Set once the trace holds the new array, since `ClearRoom` reaches the room through the trace.
  trace.roomToClear = true;
}

// Scans that the caller left out count as processed, so that the next call starts at the right one.
void TraceBatch::End(const Trace& trace) const {
  ClearRoom(trace);
  CRawChro& chro = *trace.chro;
  // With 40 scans processed from scan 1 and a batch that ends at 100, this adds 101 - 41 = 60.
  chro.AddScansProcessed(SaturatingCast<int>(std::int64_t{m_scans.last} + 1 - NextScanOf(chro)));
  if (trace.added) *trace.added = chro.GetNumReadings() - trace.readingsBefore;
}

void TraceBatch::ClearRoom(const Trace& trace) {
  // The flag is reset as it is read, so the destructor does nothing for a trace that `End` has
  // cleared.
  if (!std::exchange(trace.roomToClear, false)) return;
  _kv_data_peak* readings = trace.chro->GetReadings();
  std::fill(readings + trace.chro->GetNumReadings(), readings + trace.chro->GetAllocatedSize(),
            _kv_data_peak{});
}

void CombineTraces(CRawChro& trace, ChroTraceOperator op, const CRawChro& other,
                   bool allowNegative) {
  const int count = trace.GetNumReadings();
  for (int i = 0; i < count; ++i) {
    const double operand = other[i].intensity;
    double& intensity = trace.GetReadings()[i].intensity;
    if (op == ChroTraceOperator::Plus) {
      intensity += operand;
    } else {
      intensity -= operand;
      if (!allowNegative && intensity < 0) intensity = 0;
    }
  }
  // Skipped for an empty `other`, whose length of 0 would otherwise be passed as the new number of
  // readings.
  if (other.GetNumReadings() > 0) {
    trace.SetDataPeakPtr(trace.GetReadings(), count, other.GetNumReadings(),
                         other.GetFirstScanIndex());
  }

  trace.SetRawChroType2(other.GetRawChroType());
  trace.SetOperator(op);
  // Ranges left from an earlier combination would otherwise stay beside the new ones.
  trace.ClearMassRanges2();
  for (const _mass_range& range : other.GetMassRangeArray()) trace.AddMassRange2(range);
}

}  // namespace Vexmoor::detail

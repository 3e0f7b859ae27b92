// What the chromatograms of all devices have in common.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vexmoor/scan/raw_chro.h"

namespace Vexmoor::detail {

/// The scans `first` to `last`, all of which the run has.
struct ScanSpan {
  int first = 1;
  int last = 0;

  int Count() const { return last - first + 1; }
  int ScanAt(int position) const { return first + position; }
};

/// The enabled traces of one `GetChro` call, and the scans that it adds to them.
///
/// A device calls `Begin` for a trace, appends its readings and calls `End`. Before `Begin` the
/// trace is untouched.
class TraceBatch {
 public:
  struct Trace {
    CRawChro* chro = nullptr;
    int* added = nullptr;
    /// The first scan that is new to this trace; those that the batch has before it are not.
    std::int64_t from = 0;
    bool resumes = false;
    int readingsBefore = 0;
    /// Room was made that holds no readings yet, and is cleared when the batch is done with it.
    mutable bool roomToClear = false;
  };

  /// Zeroes `added`. Without `rebuild`, the scans begin after those of the first enabled trace.
  TraceBatch(CRawChro* const* traces, int count, int* added, bool rebuild, ScanSpan asked);
  TraceBatch(const TraceBatch&) = delete;
  TraceBatch& operator=(const TraceBatch&) = delete;
  /// Clears the room of a trace that a device did not `End`, as when it threw.
  ~TraceBatch();

  /// Empty when there is nothing to do.
  std::span<const Trace> Traces() const { return {m_traces.data(), m_traces.size()}; }
  ScanSpan Scans() const { return m_scans; }

  /// Makes room for `readings` more. Until `End`, the room holds no values.
  void Begin(const Trace& trace, int readings) const;
  /// Leaves zeros in the room that `Begin` made and the readings did not fill, as in a new array.
  void End(const Trace& trace) const;

 private:
  static void ClearRoom(const Trace& trace);

  std::vector<Trace> m_traces;
  ScanSpan m_scans;
};

/// Appends a reading of intensity 0.
inline _kv_data_peak& AppendReading(CRawChro& chro, int scan, double time) {
  _kv_data_peak& reading = chro.AppendReading();
  reading.mass = time;
  reading.extra.word = static_cast<std::uint32_t>(scan);
  return reading;
}

/// Lets `reading` stand for `point` if that is more intense, and returns whether it is.
inline bool TakeIfLarger(_kv_data_peak& reading, const _kv_data_peak& point) {
  if (!(point.intensity > reading.intensity)) return false;
  reading.intensity = point.intensity;
  reading.extra.mass = static_cast<float>(point.mass);
  reading.flags = point.flags & kPeakMarked;
  return true;
}

/// Makes `trace` the sum or difference of itself and `other`, reading by reading, and no longer
/// than either. An `other` without readings counts as all zero.
void CombineTraces(CRawChro& trace, ChroTraceOperator op, const CRawChro& other,
                   bool allowNegative);

}  // namespace Vexmoor::detail

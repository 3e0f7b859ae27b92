// Chromatograms as plain values.
#pragma once

#include <vector>

#include "vexmoor/raw/rawfile.h"

namespace Vexmoor::test {

// Asks a raw file for chromatograms and turns their readings into plain vectors that a test can
// compare. `Trace` gives a request without readings, which `Extend` updates in place and `Built`
// fills in a copy of its own. `Intensities`, `Times` and `ScanNumbers` then each read one column
// of the result.
inline CRawChro Trace(ChroTraceTypes type, const std::vector<_mass_range>& ranges = {},
                      const CFilter* filter = nullptr, double delay = 0) {
  CRawChro trace(type, filter, delay, 1);
  for (const _mass_range& range : ranges) trace.AddMassRange(range);
  return trace;
}

/// `GetChro` without a rebuild, for one trace; returns the readings added.
inline int Extend(CRawfile& raw, CRawChro& trace, int first = -1, int last = -1) {
  CRawChro* traces = &trace;
  int added = -1;
  raw.GetChro(&traces, 1, &added, 0, first, last);
  return added;
}

inline CRawChro Built(CRawfile& raw, CRawChro trace, int first = -1, int last = -1) {
  CRawChro* traces = &trace;
  raw.GetChro(&traces, 1, nullptr, 1, first, last);
  return trace;
}

// `field` picks the value and so sets the element type. The call on `points[0]` is never
// evaluated, so an empty span simply gives an empty column.
inline auto Column(std::span<const _kv_data_peak> points, const auto& field) {
  std::vector<decltype(field(points[0]))> column;
  for (const _kv_data_peak& point : points) column.push_back(field(point));
  return column;
}

inline std::vector<double> Intensities(std::span<const _kv_data_peak> points) {
  return Column(points, [](const _kv_data_peak& point) { return point.intensity; });
}
inline std::vector<double> Intensities(const CRawChro& trace) {
  return Intensities(trace.Readings());
}
// A reading keeps its time in `mass`.
inline std::vector<double> Times(const CRawChro& trace) {
  return Column(trace.Readings(), [](const _kv_data_peak& point) { return point.mass; });
}
inline std::vector<int> ScanNumbers(const CRawChro& trace) {
  return Column(trace.Readings(),
                [](const _kv_data_peak& point) { return static_cast<int>(point.extra.word); });
}

}  // namespace Vexmoor::test

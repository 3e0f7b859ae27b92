// Stored display settings of any revision, built field by field without the library's help. Unless
// an argument says otherwise they hold what a new record holds.
#pragma once

#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace Vexmoor::test {

/// A filter that passes every scan but for its `polarity`, where 2 is any.
Bytes DisplayFilterBytes(WORD revision, int polarity = 2);

Bytes AxisBytes(std::u16string_view label, double offset);

struct StoredTrace {
  int type = 1;
  std::uint32_t color = 0;
  int polarity = 2;
  /// Low and high masses in turn. The second list is stored from revision 25.
  std::vector<double> ranges = {};
  std::vector<double> ranges2 = {};
};
Bytes ChroTraceBytes(WORD revision, const StoredTrace& trace = {});

/// The eight traces of new settings.
std::vector<StoredTrace> DefaultTraces();

struct StoredChroSettings {
  int fixScale = 0;
  /// The area, signal-to-noise and height labels, stored from revision 15.
  int peakLabels = 0;
  /// Stored from revision 15, but read as 1 below revision 52.
  int rtPrecision = 2;
  std::vector<StoredTrace> traces = DefaultTraces();
};
Bytes RealTimeChroBytes(WORD revision, const StoredChroSettings& settings = {});

struct StoredSpecSettings {
  int polarity = 2;
  /// Stored from revision 39.
  std::uint32_t exceptionColor = 0;
  std::uint32_t referenceColor = 0;
};
Bytes RealTimeSpecBytes(WORD revision, const StoredSpecSettings& settings = {});

}  // namespace Vexmoor::test

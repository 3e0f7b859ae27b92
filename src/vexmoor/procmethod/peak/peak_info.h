#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// What ended a peak on one side.
enum class EdgeType : std::int32_t {
  Baseline = 0,
  Valley = 1,
  Manual = 2,
  PeakConstraint = 3,
  TailingFactor = 4,
  Error = 5,
};

/// How a peak was chosen among those in its window.
enum class PeakMethod : std::int32_t {
  SpectralFit = 0,
  HighestPeak = 1,
  NearestPeak = 2,
  SpectralPurity = 3,
  Generic = 4,
  UserDefined = 5,
};

/// These make `text` the value's label, empty for a value that has none, and return it.
CString& TranslateEdgeTypeToString(EdgeType edge, CString& text);
CString& TranslatePeakMethodToString(PeakMethod method, CString& text);

/// A point of a peak's outline.
struct _peak_point {
  double time = 0.0;
  double signal = 0.0;
  double clientValue = 0.0;  ///< only carried
};

/// Packed: read and assign its fields, but bind no reference or pointer to them.
#pragma pack(push, 2)
struct alignas(8) _peak_info {
  _peak_point left{};
  _peak_point apex{};
  _peak_point right{};
  double area = 0.0;
  double basePeak = 0.0;
  double expectedRT = 0.0;
  double noise = 0.0;
  std::int16_t scans = 0;
  std::int16_t chargeState = 0;
  DWORD flags = 0;
  double fit = 0.0;
  double purity = 0.0;
  double response = 0.0;
  double istdResponse = 0.0;
  double calcAmount = 0.0;
  double amountLow = 0.0;
  double amountHigh = 0.0;
  double confidenceLevel = 0.0;
  double genericRT = 0.0;
  double uvRT = 0.0;
  WORD systemSuitability = 0;
  WORD dataFlags = 0;
  WORD calibrationQuanFlags = 0;
  double surrogateRecoveryValue = 0.0;
  double forwardFit = 0.0;
  double reverseFit = 0.0;
  double match = 0.0;
  double istdArea = 0.0;
  double istdHeight = 0.0;
  std::int16_t peakDirection = 0;
  DWORD rms = 0;
  DWORD isManualRegion = 0;
  double noiseHiRange = 0.0;
  double noiseLoRange = 0.0;
  double noiseHiIntensityRange = 0.0;
  double noiseLoIntensityRange = 0.0;
};
#pragma pack(pop)
static_assert(sizeof(_peak_info) == 288);
static_assert(offsetof(_peak_info, flags) == 108);
static_assert(offsetof(_peak_info, surrogateRecoveryValue) == 198);
static_assert(offsetof(_peak_info, peakDirection) == 246);

}  // namespace Vexmoor

// How a component is calibrated. Each label function puts the value's label into `text`, or
// empties it for a value that has none, and returns `text`.
#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

enum class curve_index : std::int32_t {
  Linear = 0,
  Quadratic = 1,
  LinearLogLog = 2,
  QuadraticLogLog = 3,
  AverageRF = 4,
  PointToPoint = 5,
  CubicSpline = 6,
  LocallyWeighted = 7,
};

enum class origin_index : std::int32_t {
  Ignore = 0,
  /// A regression has no constant term; an interpolating curve starts at (0, 0).
  Force = 1,
  /// A regression has (0, 0) as one more point.
  Include = 2,
};

/// Only linear and quadratic curves are weighted.
enum class weighting_index : std::int32_t {
  Equal = 0,
  OneOverX = 1,
  OneOverXSquared = 2,
  OneOverY = 3,
  OneOverYSquared = 4,
  /// By the variance of each level's responses.
  OneOverSSquared = 5,
};

/// Which of a replicate's ratios is its response.
enum class response_index : std::int32_t { Area = 0, Height = 1 };

CString& TranslateCurveIndexToString(curve_index curve, CString& text);
CString& TranslateOriginIndexToString(origin_index origin, CString& text);
CString& TranslateWeightingIndexToString(weighting_index weighting, CString& text);
CString& TranslateResponseIndexToString(response_index response, CString& text);

}  // namespace Vexmoor

// Conversions to integers that are defined for every value, as numbers from a file require.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <concepts>
#include <limits>
#include <utility>

namespace Vexmoor {

/// Truncates toward zero. A value beyond `Int` gives its nearest limit, and NaN gives 0.
template <std::integral Int = int>
constexpr Int SaturatingCast(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value > static_cast<double>(Limits::min())) return static_cast<Int>(value);
  return value < 0 ? Limits::min() : Int{0};
}

/// The same integer, or the nearest limit of `Int`.
template <std::integral Int = int, std::integral From>
constexpr Int SaturatingCast(From value) {
  using Limits = std::numeric_limits<Int>;
  if (std::in_range<Int>(value)) return static_cast<Int>(value);
  return value > 0 ? Limits::max() : Limits::min();
}

}  // namespace Vexmoor

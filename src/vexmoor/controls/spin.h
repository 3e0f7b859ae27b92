// Stepping a value with a pair of arrows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "vexmoor/platform/window.h"

namespace Vexmoor {

/// The directions of `SpinAdjust`.
inline constexpr int kSpinUp = 0;
inline constexpr int kSpinDown = 1;

namespace detail {

struct Spin {
  int direction;
  std::int64_t clicks;
};

/// What an `NMUPDOWN` asks for; nothing when it comes from arrows without a buddy.
inline std::optional<Spin> SpinOf(const NMHDR* notification) {
  const auto* arrows =
      notification ? dynamic_cast<CSpinButtonCtrl*>(notification->hwndFrom) : nullptr;
  if (!arrows || !arrows->GetBuddy()) return std::nullopt;
  const std::int64_t delta = static_cast<const NMUPDOWN*>(notification)->iDelta;
  return Spin{delta > 0 ? kSpinDown : kSpinUp, std::abs(delta)};
}

/// `value` one step on, but not past the limit ahead; nothing when it stands at that limit.
template <class T>
std::optional<T> Stepped(T value, int direction, T step, T low, T high) {
  if (direction == kSpinUp && value != high) return std::min(high, value + step);
  if (direction == kSpinDown && value != low) return std::max(low, value - step);
  return std::nullopt;
}

/// Unlike `std::clamp`, defined for limits in the wrong order.
template <class T>
T Limited(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace detail
}  // namespace Vexmoor

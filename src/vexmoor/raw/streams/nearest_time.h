#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cmath>

namespace Vexmoor::detail {

/// The first of `count` log entries, at least one, whose `timeOf(index)` is nearest to `time`. Logs
/// need not be in time order.
int NearestInTime(double time, int count, const auto& timeOf) {
  int nearest = 0;
  double least = std::abs(timeOf(0) - time);
  for (int i = 1; i < count; ++i) {
    const double distance = std::abs(timeOf(i) - time);
    if (distance < least) {
      nearest = i;
      least = distance;
    }
  }
  return nearest;
}

}  // namespace Vexmoor::detail

// A binary search by a predicate over a range of numbers.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstddef>

namespace Vexmoor::detail {

/// The first number from `low` up to `high` for which `before` is false, when it is true for all
/// numbers before that one and false for all after; as `std::partition_point` finds it. Its steps
/// branch, so a search that takes the same turns time after time has them guessed right.
template <class Predicate>
std::size_t PartitionPoint(std::size_t low, std::size_t high, const Predicate& before) {
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (before(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace Vexmoor::detail

#pragma once

#include "vexmoor/platform/cxx20.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Vexmoor {

/// A stable sort that stays inside the list whatever `before` answers. Scan events and filters
/// need that: they compare within tolerances, which the standard sorts do not allow.
template <class T, class Before>
void MergeSort(std::vector<T>& items, Before before) {
  const std::size_t count = items.size();
  std::vector<T> merged;
  merged.reserve(count);
  for (std::size_t run = 1; run < count; run *= 2) {
    for (std::size_t start = 0; start < count; start += 2 * run) {
      const std::size_t middle = std::min(start + run, count);
      const std::size_t end = std::min(middle + run, count);
      for (std::size_t left = start, right = middle; left < middle || right < end;) {
        const bool takeRight = left == middle || (right < end && before(items[right], items[left]));
        merged.push_back(std::move(items[takeRight ? right++ : left++]));
      }
    }
    items.swap(merged);
    merged.clear();
  }
}

}  // namespace Vexmoor

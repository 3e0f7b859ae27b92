// The working types of the Fourier-transform spectrum tools. Vectors of them ascend in mass.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Vexmoor::FTMS {

/// One point of a profile.
struct Point {
  double mass = 0;
  double intensity = 0;
};

struct Centroid {
  double mass = 0;
  double intensity = 0;
  /// The mass over the full width at half height.
  float resolution = 0;
  /// 0 until one is assigned.
  std::int32_t charge = 0;
};

}  // namespace Vexmoor::FTMS

namespace Vexmoor::detail {

/// The first number from `low` up to `high` for which `before` is false, when it is true for all
/// numbers before that one and false for all after; as `std::partition_point` finds it.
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

/// A profile of which only some points need be held, the others being 0. Its points ascend by
/// index.
class ProfileSource {
 public:
  virtual std::size_t size() const = 0;
  virtual double MassAt(std::size_t point) const = 0;
  /// Writes the intensities of the points from `first` on, as many as `into` holds; there are as
  /// many.
  virtual void CopyIntensities(std::size_t first, std::span<double> into) const = 0;

 protected:
  ~ProfileSource() = default;
};

}  // namespace Vexmoor::detail

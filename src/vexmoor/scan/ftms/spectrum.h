// The working types of the Fourier-transform spectrum tools. Vectors of them ascend in mass.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "vexmoor/platform/partition_point.h"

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

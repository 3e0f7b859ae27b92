// The working types of the Fourier-transform spectrum tools. Vectors of them ascend in mass.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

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

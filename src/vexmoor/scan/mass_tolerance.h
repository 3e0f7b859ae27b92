#pragma once

#include "vexmoor/platform/settings.h"

namespace Vexmoor {

/// The distance within which two masses count as one.
struct MassTolerance {
  double value = 0.5;
  ToleranceUnit unit = ToleranceUnit::Amu;

  /// Any unit but mmu and ppm counts as amu.
  bool IsInAmu() const { return unit != ToleranceUnit::Mmu && unit != ToleranceUnit::Ppm; }

  /// The tolerance at `mass`, in amu.
  double At(double mass) const {
    if (unit == ToleranceUnit::Ppm) return mass * 1e-6 * value;
    return unit == ToleranceUnit::Mmu ? 0.001 * value : value;
  }
};

}  // namespace Vexmoor

// What the detection settings of a whole method and of one component have in common.
#pragma once

#include <cstdint>

#include "vexmoor/packets/device_type.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/settings.h"

namespace Vexmoor {

enum class ePeakDetectionAlgorithm : std::int32_t {
  Origo = 0,
  TRIX = 1,
  Morrow = 2,
  Parameterless = 3,
};

/// The values are the clients'.
enum class eTRIXNoiseType : std::int32_t {};

/// The algorithm's name; empty for an unknown one.
CString PeakDetectionString(ePeakDetectionAlgorithm algorithm);

namespace detail {

/// Peaks can be detected on every device but the status controller.
constexpr bool IsDetectorType(VirtualDeviceType type) {
  return type >= VirtualDeviceType::None && type <= VirtualDeviceType::UV;
}

/// A new record follows the data system's settings.
void SetConfiguredMassTolerance(auto& block) {
  GetVexmoorMassPrecision(block.massPrecision);
  GetVexmoorMassResolution(block.massTolerance);
  GetVexmoorMassResolutionUnit(block.massToleranceUnits);
}

/// What was in force before files stored a tolerance.
void SetOldMassTolerance(auto& block) {
  block.massPrecision = 1;
  block.massTolerance = 500.0;
  block.massToleranceUnits = ToleranceUnit::Mmu;
  block.massInclRefAndExceptionPeaks = 0;
}

}  // namespace detail

}  // namespace Vexmoor

#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

/// The kind of instrument behind a controller of a raw file.
enum class VirtualDeviceType : std::int32_t {
  None = -1,
  MS = 0,
  MSAnalog = 1,  ///< The analog inputs of the mass spectrometer.
  ADCard = 2,
  PDA = 3,
  UV = 4,
  Status = 5,
};

}  // namespace Vexmoor

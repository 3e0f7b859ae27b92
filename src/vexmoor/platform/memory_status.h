#pragma once

#include "vexmoor/platform/cxx20.h"

namespace Vexmoor {

/// How much of the machine's memory and swap space could still be used, from 0 to 1; 1 when the
/// system does not say.
double FreeMemoryShare();

}  // namespace Vexmoor

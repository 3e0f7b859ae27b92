// The settings that MS methods and tune data share. The numbers are stored in files, and a value
// without a name here is kept as it is.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

enum class polarity : std::int32_t { Negative, Positive };

/// The library treats every mode but the first two as one with any number of reactions.
enum class scanMode : std::int32_t { MS = 0, MSMS = 1, MSn = 3 };

/// `SRM` with more than one stage of reactions is consecutive reaction monitoring.
enum class scanType : std::int32_t { Full, SIM, Zoom, SRM };

/// The ion source. The instrument programs number the kinds.
enum class SourceType : std::int32_t { Unknown };

}  // namespace Vexmoor

#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

/// How the peaks of a results file are walked. Any unlisted value is `ByKey`.
enum class PeakOrder : std::int32_t { ByKey = 0, Ascending = 1, Descending = 2 };

}  // namespace Vexmoor

#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

/// How a sequence is cut into brackets. With an unlisted value it is one bracket.
enum class eBracketTypes : std::int32_t {
  Unspecified = 0,
  /// From one run of "Std Bracket" rows to the next, which the following bracket shares.
  Overlapping = 1,
  /// Each "Std Clear" row, and each run of "Std Update" rows, opens a bracket.
  ClearAndUpdate = 2,
  /// From a "Start Bracket" row to an "End Bracket" row.
  StartToEnd = 3,
  WholeSequence = 4,
};

}  // namespace Vexmoor

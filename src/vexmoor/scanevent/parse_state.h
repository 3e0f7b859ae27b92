#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

/// How far a text is acceptable. Everything but `Error` may still become valid.
enum class ParseState : std::int32_t {
  Incomplete,
  Complete,
  Error,
  /// A number is complete, and another character follows it.
  NumberEnded,
};

}  // namespace Vexmoor

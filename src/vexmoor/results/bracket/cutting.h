// The rules by which a sequence falls into brackets.
#pragma once

#include <vector>

#include "vexmoor/results/sequence.h"

namespace Vexmoor::detail {

inline constexpr int kNoRow = -1;

/// The first row from `from` on whose sample type is `one` or `other`, or is neither; else
/// `kNoRow`.
int NextRowOf(const CSequence& sequence, int from, eSampleType one, eSampleType other);
int NextRowNotOf(const CSequence& sequence, int from, eSampleType one, eSampleType other);
/// False outside the sequence.
bool IsRowOf(const CSequence& sequence, int row, eSampleType type);

/// The rows of a bracket, as `CBracket` gives them.
struct Cut {
  int start = 0;
  int end = 0;
  bool overlapsNext = false;
  int startOverlap = 0;
  int endOverlap = 0;
};

/// At least one bracket, by the rule of the sequence's bracket type. The sequence has rows.
std::vector<Cut> CutIntoBrackets(const CSequence& sequence);

}  // namespace Vexmoor::detail

/*
 * Keeps the current bracket and the dividing rule in one block that is handed to the archive
 * whole.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/results/bracket_types.h"

namespace Vexmoor {

/// A file's current bracket, and the rule that divided its sequence.
class CBracketInfo : public CQDObject {
 public:
  int OnCreate() {
    // Assigning an empty block brings back its member initializers, so the current bracket becomes
    // -1 and not 0.
    m_block = {};
    return 1;
  }

  /// -1 for none.
  int CurrentBracketInUse() const { return m_block.currentBracketInUse; }
  void CurrentBracketInUse(int value) { m_block.currentBracketInUse = value; }
  eBracketTypes CurrentBracketType() const { return m_block.currentBracketType; }
  void CurrentBracketType(eBracketTypes value) { m_block.currentBracketType = value; }

 private:
  struct Block {
    std::int32_t currentBracketInUse = -1;
    eBracketTypes currentBracketType = eBracketTypes::Unspecified;
  };
  // Stops the build if a change to the members alters the size of what `Transfer` hands over.
  static_assert(sizeof(Block) == 8);

  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

}  // namespace Vexmoor

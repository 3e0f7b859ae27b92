#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// An entry of a bracket's list of samples.
class CBracketSample : public CQDObject {
 public:
  /// The index of its row in the sequence.
  int SampleFileRow() const { return m_block.sampleFileRow; }
  void SampleFileRow(int value) { m_block.sampleFileRow = value; }
  /// Its number within the bracket.
  int BracketListNum() const { return m_block.bracketListNum; }
  void BracketListNum(int value) { m_block.bracketListNum = value; }
  /// An `eSampleType`, for clients to set.
  int SampleType() const { return m_block.sampleType; }
  void SampleType(int value) { m_block.sampleType = value; }

 private:
  struct Block {
    std::int32_t sampleFileRow = 0;
    std::int32_t bracketListNum = 0;
    std::int32_t sampleType = 0;
  };
  static_assert(sizeof(Block) == 12);

  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

}  // namespace Vexmoor

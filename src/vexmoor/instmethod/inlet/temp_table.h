/*
 * Holds one temperature step in a fixed-size block, which the accessors use in place and Transfer
 * passes on whole. The GC method and the probe build their programs from lists of these steps.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

// Three doubles and two 32-bit integers make 32 bytes with no padding.
struct temptable {
  double rate = 0.0;
  double time = 0.0;
  double hold = 0.0;
  std::int32_t startTemp = 0;
  std::int32_t endTemp = 0;
};
static_assert(sizeof(temptable) == 32);

/// One step of a temperature program.
class CTempTable : public CQDObject {
 public:
  // The fields are independent: setting the rate does not recompute the time or the temperatures.
  double Rate() const { return m_block.rate; }
  void Rate(double value) { m_block.rate = value; }
  double Time() const { return m_block.time; }
  void Time(double value) { m_block.time = value; }
  double Hold() const { return m_block.hold; }
  void Hold(double value) { m_block.hold = value; }
  int StartTemp() const { return m_block.startTemp; }
  void StartTemp(int value) { m_block.startTemp = value; }
  int EndTemp() const { return m_block.endTemp; }
  void EndTemp(int value) { m_block.endTemp = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  temptable m_block;
};

}  // namespace Vexmoor

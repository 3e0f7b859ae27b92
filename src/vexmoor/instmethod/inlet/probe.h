/*
 * Holds a probe's two temperature limits in a block and its program as a list of steps. A caller
 * sets the number of steps and then fills them through the index operator. Transfer passes the
 * limits first, then the steps.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/instmethod/inlet/temp_table.h"

namespace Vexmoor {

struct probeinfo {
  std::int32_t minProbeTemp = 0;
  std::int32_t maxProbeTemp = 0;
};
static_assert(sizeof(probeinfo) == 8);

/// A direct-insertion probe and its temperature program.
class CProbe : public CQDObject {
 public:
  // The limits are only stored; the steps are not checked against them.
  int MinProbeTemp() const { return m_block.minProbeTemp; }
  void MinProbeTemp(int value) { m_block.minProbeTemp = value; }
  int MaxProbeTemp() const { return m_block.maxProbeTemp; }
  void MaxProbeTemp(int value) { m_block.maxProbeTemp = value; }

  /// An index outside the program throws `std::invalid_argument`.
  int NumTables() const { return m_steps.GetSize(); }
  void NumTables(int count) { m_steps.SetSize(count); }
  CTempTable& operator[](int index) { return m_steps[index]; }
  const CTempTable& operator[](int index) const { return m_steps[index]; }

 private:
  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    ar.List(m_steps);
  }

  probeinfo m_block;
  QdraArray<CTempTable> m_steps;
};

}  // namespace Vexmoor

/*
 * Resets a pump step from a default-constructed one, and transfers its block before its
 * percentages.
 */
#include "vexmoor/instmethod/inlet/lc_tables.h"

namespace Vexmoor {

int CLCTable::OnCreate() {
  const CLCTable defaults;
  FlowRate(defaults.FlowRate());
  m_startPercents = defaults.m_startPercents;
  return 1;
}

void CLCTable::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.List(m_startPercents);
}

}  // namespace Vexmoor

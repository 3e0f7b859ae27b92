#include "vexmoor/instmethod/ms/ms_scan_event.h"

namespace Vexmoor {

int CMSScanEvent::OnCreate() {
  m_block = {};
  NumReactions(0);
  NumMassRanges(1);
  return 1;
}

void CMSScanEvent::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.Record(m_depData);
  ar.List(m_reactions);
  ar.List(m_ranges);
}

}  // namespace Vexmoor

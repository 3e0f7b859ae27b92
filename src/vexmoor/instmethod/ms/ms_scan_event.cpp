#include "vexmoor/instmethod/ms/ms_scan_event.h"

namespace Vexmoor {

int CMSScanEvent::OnCreate() {
  m_block = {};
  NumReactions(0);
  NumMassRanges(1);
  return 1;
}

CMSScanEvent CMSScanEvent::Substitute() {
  CMSScanEvent event;
  event.m_isSubstitute = true;
  return event;
}

void CMSScanEvent::Transfer(Archive& ar) {
  if (ar.Reading()) m_isSubstitute = false;
  ar.Block(m_block);
  ar.Record(m_depData);
  ar.List(m_reactions);
  ar.List(m_ranges);
}

}  // namespace Vexmoor

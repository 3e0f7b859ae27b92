/*
 * Resets a chromatogram trace and transfers its block, ranges and filter, followed by the second
 * ranges that revision 25 added.
 */
#include "vexmoor/scan/display/chro_trace.h"

namespace Vexmoor {

int CChroTrace::OnCreate() {
  m_block = {};
  m_ranges.SetSize(0);
  m_ranges2.SetSize(0);
  return 1;
}

void CChroTrace::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.List(m_ranges);
  ar.Record(m_filter);
  if (ar.Since(25)) {
    ar.List(m_ranges2);
  } else {
    // An object that is read into again would otherwise keep its former second ranges.
    m_ranges2.SetSize(0);
  }
}

}  // namespace Vexmoor

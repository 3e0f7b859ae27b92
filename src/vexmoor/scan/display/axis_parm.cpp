/*
 * Stores an axis as a fixed block followed by its label, which can be loaded from the string table
 * by id.
 */
#include "vexmoor/scan/display/axis_parm.h"

#include "vexmoor/resources/strings.h"

namespace Vexmoor {

CAxisParm::CAxisParm(UINT labelId, double offset) {
  Label(labelId);
  OffsetAmt(offset);
}

int CAxisParm::OnCreate() {
  m_block = {};
  return 1;
}

void CAxisParm::Label(UINT id) { m_label = LoadString(static_cast<int>(id)); }

void CAxisParm::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_label);
}

}  // namespace Vexmoor

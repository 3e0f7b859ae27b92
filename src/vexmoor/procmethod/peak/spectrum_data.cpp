/*
 * Resets, compares and archives a reference spectrum; `Transfer` fixes the stored order as block,
 * three texts, then points.
 */
#include "vexmoor/procmethod/peak/spectrum_data.h"

namespace Vexmoor {

int CSpectrumData::OnCreate() {
  // Brings the two masses back to 1.0 and 2.0, not to zero.
  m_block = {};
  m_name = m_chemicalFormula = m_comment = CString();
  return 1;
}

bool CSpectrumData::operator==(const CSpectrumData& other) const {
  return SameBytes(m_block, other.m_block) && m_name == other.m_name &&
         m_chemicalFormula == other.m_chemicalFormula && m_comment == other.m_comment &&
         m_points == other.m_points;
}

void CSpectrumData::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_name);
  ar.String(m_chemicalFormula);
  ar.String(m_comment);
  ar.List(m_points);
}

}  // namespace Vexmoor

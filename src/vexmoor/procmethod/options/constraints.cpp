#include "vexmoor/procmethod/options/constraints.h"

namespace Vexmoor {

bool CConstraints::operator==(const CConstraints& other) const {
  return SameBytes(m_block, other.m_block) && m_fragmentName == other.m_fragmentName &&
         m_elementInCompound == other.m_elementInCompound &&
         m_elementConstraints == other.m_elementConstraints &&
         m_ionConstraints == other.m_ionConstraints;
}

void CConstraints::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_fragmentName);
  ar.String(m_elementInCompound);
  ar.List(m_elementConstraints);
  ar.List(m_ionConstraints);
}

}  // namespace Vexmoor

/*
 * Counts, compares and archives a level by combining its own fields with what each replicate does
 * for itself.
 */
#include "vexmoor/procmethod/calibration/level.h"

namespace Vexmoor {

void CLevel::CountReplicates(int* included, int* excluded) const {
  for (const CReplicate& replicate : m_replicates) replicate.CountReplicates(included, excluded);
}

bool CLevel::operator==(const CLevel& other) const {
  return SameBytes(m_block, other.m_block) && m_levelName == other.m_levelName &&
         m_replicates == other.m_replicates;
}

void CLevel::Transfer(Archive& ar) {
  // Block, name, replicates is the stored order; swapping them would misread existing data.
  ar.Block(m_block);
  ar.String(m_levelName);
  ar.List(m_replicates);
}

}  // namespace Vexmoor

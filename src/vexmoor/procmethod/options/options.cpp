/*
 * Moves quantitation options and dilution base amounts through an archive, adjusting for older
 * revisions, and compares options with their lists included.
 */
#include "vexmoor/procmethod/options/options.h"

namespace Vexmoor {

void CDilBaseAmount::Transfer(Archive& ar) {
  ar.Block(m_baseAmount);
  ar.String(m_componentName);
}

bool COptions::operator==(const COptions& other) const {
  return SameBytes(m_block, other.m_block) && m_levels == other.m_levels &&
         m_baseAmounts == other.m_baseAmounts;
}

void COptions::Transfer(Archive& ar) {
  // Must come before the block is read: an older one ends at byte 80 or 88, ahead of the
  // chromatography type, which then stays 1.
  if (ar.Before(25)) m_block = {.chromatographyType = chromatography_type{1}};
  ar.Block(m_block, {{12, 80}, {25, 88}});
  // Must come after the block, which from revision 25 on covers this field and would overwrite it.
  if (ar.Before(60)) m_block.useAltPercentRSDCalc = 0;
  if (ar.Since(25)) {
    ar.List(m_levels);
    ar.List(m_baseAmounts);
  }
}

}  // namespace Vexmoor

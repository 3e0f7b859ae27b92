#include "vexmoor/procmethod/component/ion_ratio.h"

namespace Vexmoor {

void CIonRatioTest::Transfer(Archive& ar) {
  ar.Block(m_block, {{56, 16}});
  if (ar.Before(56)) {
    m_block.targetPercent = m_block.oldTargetPercent;
    m_block.windowPercent = m_block.oldWindowPercent;
  }
}

void CIonRatio::Transfer(Archive& ar) {
  ar.Block(m_ratios);
  ar.String(m_resultFileName);
}

}  // namespace Vexmoor

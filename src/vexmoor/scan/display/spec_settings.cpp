/*
 * Passes the spectrum colours to the archive, including blocks from before version 39, which are
 * shorter.
 */
#include "vexmoor/scan/display/spec_settings.h"

namespace Vexmoor {

void CRTSpecColor::Transfer(Archive& ar) {
  ar.Block(m_block, {{39, 20}});
  // The shorter block lacks these two, and a reused object could still hold other colours.
  if (ar.Before(39)) m_block.ExceptionColor = m_block.ReferenceColor = Color::kBlack;
}

}  // namespace Vexmoor

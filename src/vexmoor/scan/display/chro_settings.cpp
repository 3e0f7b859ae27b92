/*
 * Supplies the default number of decimals for retention times and completes peak label settings
 * that were read from older revisions.
 */
#include "vexmoor/scan/display/chro_settings.h"

#include "vexmoor/platform/settings.h"

namespace Vexmoor {

int detail::DefaultRetentionTimePrecision() {
  int precision = 2;
  GetVexmoorRetentionTimePrecision(precision);
  return precision;
}

void CRTChroLabel::Transfer(Archive& ar) {
  // Before revision 15 the block ended at byte 48, just before LabelArea, so the last four fields
  // were not stored.
  ar.Block(m_block, {{15, 48}});
  if (ar.Before(15)) m_block.LabelArea = m_block.LabelSN = m_block.LabelHeight = 0;
  if (ar.Before(52)) m_block.RTPrecision = 1;  // padding then, and times had one decimal
}

}  // namespace Vexmoor

/*
 * Prepares and serialises the dialog state; the order of calls in `Transfer` is the order of the
 * stored fields.
 */
#include "vexmoor/instmethod/tune/tune_dialogs.h"

namespace Vexmoor {

int CTuneDlgs::OnCreate() {
  m_secondRanges.SetSize(kDefaultSecondRanges);
  return 1;
}

void CTuneDlgs::Transfer(Archive& ar) {
  ar.Block(m_block);
  if (ar.IsStream()) return;
  for (CString& text : m_texts) ar.String(text);
  ar.List(m_reactions);
  ar.List(m_firstRanges);
  ar.List(m_secondRanges);
}

}  // namespace Vexmoor

#include "vexmoor/core/audit_trail.h"

namespace Vexmoor {

void CAuditData::Transfer(Archive& ar) {
  if (ar.IsStream()) {
    ar.Block(m_block);  // streams are younger than the short layout
  } else {
    ar.Block(m_block, {{25, 112}});
    if (ar.Before(25)) m_block.whatChanged = m_block.oldWhatChanged;
  }
  ar.String(m_comment);
}

void CAuditTrail::AddAudit(CAuditData& entry) {
  entry.SetTimeCreated(LocalTime());
  entry.WhoAuditedLogon(CurrentLogon());
  m_entries.Add(entry);
}

void CAuditTrail::Transfer(Archive& ar) { ar.List(m_entries); }

}  // namespace Vexmoor

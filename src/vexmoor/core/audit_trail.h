#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/core/qdra_array.h"
#include "vexmoor/core/user_stamp.h"

namespace Vexmoor {

struct audit_data {
  user_stamp audited;
  std::int32_t oldWhatChanged = 0;  ///< what changed, below revision 25
  std::int64_t whatChanged = 0;
};
static_assert(sizeof(audit_data) == 120 && offsetof(audit_data, whatChanged) == 112);

/// One change to a document: who made it, when, and what it was.
class CAuditData : public CQDObject {
 public:
  /// Local wall-clock time.
  void TimeAudited(SYSTEMTIME& time) const { time = ToSystemTime(m_block.audited.time); }
  void SetTimeCreated(const SYSTEMTIME& time) { m_block.audited.time = ToFileTime(time); }

  /// The names are cut to 24 units.
  CString WhoAuditedLogon() const { return GetText(m_block.audited.logon); }
  void WhoAuditedLogon(const CString& name) { SetText(m_block.audited.logon, name); }
  CString WhoAuditedId() const { return GetText(m_block.audited.id); }
  void WhoAuditedId(const CString& name) { SetText(m_block.audited.id, name); }

  /// The meaning of this value is the client's.
  std::int64_t WhatChanged() const { return m_block.whatChanged; }
  void WhatChanged(std::int64_t what) { m_block.whatChanged = what; }

  const CString& Comment() const { return m_comment; }
  void Comment(const CString& comment) { m_comment = comment; }

 private:
  void Transfer(Archive& ar) override;

  audit_data m_block;
  CString m_comment;
};

/// The changes made to a document, oldest first. Only clients add to it.
class CAuditTrail : public CQDObject {
 public:
  int NumAudits() const { return m_entries.GetSize(); }
  CAuditData& operator[](int index) { return m_entries[index]; }
  const CAuditData& operator[](int index) const { return m_entries[index]; }

  /// Stamps `entry` with the time and the user's logon name, and appends a copy.
  void AddAudit(CAuditData& entry);
  void CleanOut() { m_entries.SetSize(0); }

 private:
  void Transfer(Archive& ar) override;

  QdraArray<CAuditData> m_entries;
};

}  // namespace Vexmoor

/*
 * Opens, copies and stores a sequence document. The constructors that open one call
 * OnInitialStartup from their bodies, once m_content exists; the copy constructor skips it and
 * takes only the content.
 */
#include "vexmoor/results/sequence.h"

namespace Vexmoor {

CSequence::CSequence() : CBaseIO(CString(), DocumentType::kSequence, {.temporary = 1}) {
  OnInitialStartup();
}

CSequence::CSequence(const CString& path, int readOnly, int uniqueName)
    : CBaseIO(path, DocumentType::kSequence, {.readOnly = readOnly, .uniqueName = uniqueName}) {
  OnInitialStartup();
}

CSequence::CSequence(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kSequence, offset) {
  OnInitialStartup();
}

CSequence::CSequence(const CSequence& other)
    : CBaseIO(CString(), DocumentType::kSequence, {}), m_content(other.m_content) {}

CSequence& CSequence::operator=(const CSequence& other) {
  m_content = other.m_content;
  return *this;
}

CSequence::~CSequence() { OnFinish(0); }

// One path serves reading and writing, so the order of these calls is the stored layout.
void CSequence::Transfer(Archive& ar) {
  ar.Record(m_content.info);
  ar.List(m_content.rows);
  ar.Record(m_content.auditTrail);
}

}  // namespace Vexmoor

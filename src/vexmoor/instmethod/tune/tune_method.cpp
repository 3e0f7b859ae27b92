/*
 * Connects a tune method's content to `CBaseIO`: the constructors that open or create a document
 * finish with `OnInitialStartup`, and the destructor runs `OnFinish`.
 */
#include "vexmoor/instmethod/tune/tune_method.h"

namespace Vexmoor {

CTuneMethod::CTuneMethod() : CBaseIO(CString(), DocumentType::kTuneMethod, {.temporary = 1}) {
  // Runs once `m_content` exists; virtual calls made during the base's construction would not
  // reach this class's overrides.
  OnInitialStartup();
}

CTuneMethod::CTuneMethod(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kTuneMethod, {.readOnly = readOnly}) {
  OnInitialStartup();
}

CTuneMethod::CTuneMethod(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kTuneMethod, offset) {
  OnInitialStartup();
}

CTuneMethod::CTuneMethod(const CTuneMethod& other)
    : CBaseIO(CString(), DocumentType::kTuneMethod, {}), m_content(other.m_content) {}

CTuneMethod& CTuneMethod::operator=(const CTuneMethod& other) {
  if (this != &other) m_content = other.m_content;
  return *this;
}

// Must run here, while `m_content` and the overrides still exist.
CTuneMethod::~CTuneMethod() { OnFinish(0); }

int CTuneMethod::OnCreate() {
  TuneData().OnCreate();
  TuneDlgs().OnCreate();
  return 1;
}

void CTuneMethod::Transfer(Archive& ar) {
  ar.Record(m_content.data);
  ar.Record(m_content.dialogs);
  ar.Record(m_content.auditTrail);
}

}  // namespace Vexmoor

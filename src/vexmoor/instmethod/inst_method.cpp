#include "vexmoor/instmethod/inst_method.h"

namespace Vexmoor {

CInstMethod::CInstMethod()
    : MethodDocument(nullptr, CString(), DocumentType::kMethodStorage, {.temporary = 1}) {
  OnInitialStartup();
}

CInstMethod::CInstMethod(const CString& path, int readOnly)
    : MethodDocument(nullptr, path, DocumentType::kMethodStorage, {.readOnly = readOnly}) {
  OnInitialStartup();
}

CInstMethod::CInstMethod(IStorage* storage)
    : MethodDocument(storage, CString(), DocumentType::kMethodStorage, {}) {
  OnInitialStartup();
}

CInstMethod::CInstMethod(const CBaseIO* parent, std::int64_t offset)
    : MethodDocument(parent, DocumentType::kMethodStorage, offset) {
  OnInitialStartup();
}

CInstMethod::CInstMethod(const CInstMethod& other)
    : MethodDocument(nullptr, CString(), DocumentType::kMethodStorage, {}),
      m_auditTrail(other.m_auditTrail) {}

CInstMethod& CInstMethod::operator=(const CInstMethod& other) {
  if (this != &other) m_auditTrail = other.m_auditTrail;
  return *this;
}

CInstMethod::~CInstMethod() { OnFinish(0); }

}  // namespace Vexmoor

#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/instmethod/method_document.h"

namespace Vexmoor {

/// An instrument-method storage (.METH), or the one that a raw file embeds. What it holds belongs
/// to the instrument programs: this class reads and writes the header and the audit trail, and
/// leaves every other element as it is.
///
/// The storage stays open while the document lives; `CBaseIO` says how it is saved.
class CInstMethod : public detail::MethodDocument {
 public:
  /// A new, temporary document without a file.
  CInstMethod();
  CInstMethod(const CString& path, int readOnly);
  /// Takes a reference to `storage`. One without a header gives the checksum error, which the first
  /// save clears as it adds the header; its audit trail and all else that it holds are kept. One
  /// whose content cannot be read gives that error instead, and is not saved over.
  explicit CInstMethod(IStorage* storage);
  /// The flat form at `offset` of another document.
  CInstMethod(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take only the audit trail: a copy has no file yet.
  CInstMethod(const CInstMethod& other);
  CInstMethod& operator=(const CInstMethod& other);
  ~CInstMethod() override;

  CAuditTrail& AuditTrail() { return m_auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_auditTrail; }
  int NumAudits() const { return m_auditTrail.NumAudits(); }
  /// An index outside the audit trail throws `std::invalid_argument`.
  CAuditData operator[](int index) const { return m_auditTrail[index]; }

 protected:
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override { ar.Record(m_auditTrail); }
  const char16_t* ContentStream() const override { return u"AuditData"; }

 private:
  CAuditTrail m_auditTrail;
};

}  // namespace Vexmoor

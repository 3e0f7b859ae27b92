#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/instmethod/tune/tune_data.h"
#include "vexmoor/instmethod/tune/tune_dialogs.h"

namespace Vexmoor {

/// A tune method (.TUN). It is a flat file, read whole when it is opened; `CBaseIO` says how it is
/// saved.
class CTuneMethod : public CBaseIO {
 public:
  /// A new, temporary method without a file.
  CTuneMethod();
  CTuneMethod(const CString& path, int readOnly);
  /// The method that is stored at `offset` of another document.
  CTuneMethod(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not the header or the file: a copy has no file
  /// yet.
  CTuneMethod(const CTuneMethod& other);
  CTuneMethod& operator=(const CTuneMethod& other);
  ~CTuneMethod() override;

  CTuneData& TuneData() { return m_content.data; }
  const CTuneData& TuneData() const { return m_content.data; }
  CTuneDlgs& TuneDlgs() { return m_content.dialogs; }
  const CTuneDlgs& TuneDlgs() const { return m_content.dialogs; }
  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }

  int NumAudits() const { return AuditTrail().NumAudits(); }
  /// An index outside the audit trail throws `std::invalid_argument`.
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  /// Tune programs still call these; they leave the method and the array alone.
  int FromArray(const double* /*values*/) { return 1; }
  int ToArray(double* /*values*/) const { return 1; }

 protected:
  int OnCreate() override;
  void Transfer(Archive& ar) override;

 private:
  struct Content {
    CTuneData data;
    CTuneDlgs dialogs;
    CAuditTrail auditTrail;
  };

  Content m_content;
};

}  // namespace Vexmoor

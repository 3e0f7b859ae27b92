#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/instmethod/inlet/inlet_methods.h"
#include "vexmoor/instmethod/inst_config.h"
#include "vexmoor/instmethod/method_document.h"
#include "vexmoor/instmethod/ms/ms_method.h"
#include "vexmoor/instmethod/run_info.h"
#include "vexmoor/scan/display/real_time_chro.h"
#include "vexmoor/scan/display/real_time_spec.h"

namespace Vexmoor {

/// An instrument method (.EMD): what the inlet and the mass spectrometer do during a run.
///
/// A method is a compound file, which stays open while the document lives; `CBaseIO` says how it is
/// saved. That form does not hold the display settings or the GC, LC, autosampler and probe
/// methods, so these come back as defaults. Only the flat form inside old raw files has everything.
class CInstfile : public detail::MethodDocument {
 public:
  /// A new, temporary method without a file.
  CInstfile();
  CInstfile(const CString& path, int readOnly);
  /// Takes a reference to `storage`. The storage that a raw file embeds is a `CInstMethod`.
  explicit CInstfile(IStorage* storage);
  /// The flat form at `offset` of another document, which goes on at `EndOfFile()`.
  CInstfile(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not the header or the file: a copy has no file
  /// yet.
  CInstfile(const CInstfile& other);
  CInstfile& operator=(const CInstfile& other);
  ~CInstfile() override;

  CInstConfig& InstConfig() { return m_content.config; }
  const CInstConfig& InstConfig() const { return m_content.config; }
  CRunInfo& RunInfo() { return m_content.runInfo; }
  const CRunInfo& RunInfo() const { return m_content.runInfo; }
  CInletMethods& InletMethods() { return m_content.inletMethods; }
  const CInletMethods& InletMethods() const { return m_content.inletMethods; }
  CMSMethod& MSMethod() { return m_content.msMethod; }
  const CMSMethod& MSMethod() const { return m_content.msMethod; }
  CRealTimeSpec& RealTimeSpec() { return m_content.specDisplay; }
  const CRealTimeSpec& RealTimeSpec() const { return m_content.specDisplay; }
  CRealTimeChro& RealTimeChro() { return m_content.chroDisplay; }
  const CRealTimeChro& RealTimeChro() const { return m_content.chroDisplay; }
  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }

  int NumAudits() const { return AuditTrail().NumAudits(); }
  /// An index outside the audit trail throws `std::invalid_argument`.
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  // This machine's configuration is a default `CInstConfig`, which names no instrument.

  /// 1 when the descriptions of the devices and their controls are this machine's.
  int WasCreatedOnThisMachine() const;
  /// 1 when the four serial numbers are.
  int SerialNumbersAreSame() const;
  /// Gives the method this machine's configuration.
  void CorrectInstrumentNames() { InstConfig() = CInstConfig(); }

 protected:
  using MethodDocument::OnSave;

  int OnCreate() override;
  void Transfer(Archive& ar) override;
  const char16_t* ContentStream() const override { return u"Data"; }
  /// Also stores the printout, for programs that show a method without understanding it.
  int OnSave(IStorage* storage) override;

 private:
  struct Content {
    CInstConfig config;
    CRunInfo runInfo;
    CInletMethods inletMethods;
    CMSMethod msMethod;
    CRealTimeSpec specDisplay;
    CRealTimeChro chroDisplay;
    CAuditTrail auditTrail;
  };

  Content m_content;
};

}  // namespace Vexmoor

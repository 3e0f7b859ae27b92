#include "vexmoor/instmethod/instfile.h"

#include <span>
#include <tuple>

#include "vexmoor/instmethod/printout.h"

namespace Vexmoor {

CInstfile::CInstfile()
    : MethodDocument(nullptr, CString(), DocumentType::kInstrumentMethod, {.temporary = 1}) {
  OnInitialStartup();
}

CInstfile::CInstfile(const CString& path, int readOnly)
    : MethodDocument(nullptr, path, DocumentType::kInstrumentMethod, {.readOnly = readOnly}) {
  OnInitialStartup();
}

CInstfile::CInstfile(IStorage* storage)
    : MethodDocument(storage, CString(), DocumentType::kInstrumentMethod, {}) {
  OnInitialStartup();
}

CInstfile::CInstfile(const CBaseIO* parent, std::int64_t offset)
    : MethodDocument(parent, DocumentType::kInstrumentMethod, offset) {
  OnInitialStartup();
}

CInstfile::CInstfile(const CInstfile& other)
    : MethodDocument(nullptr, CString(), DocumentType::kInstrumentMethod, {}),
      m_content(other.m_content) {}

CInstfile& CInstfile::operator=(const CInstfile& other) {
  if (this != &other) m_content = other.m_content;
  return *this;
}

CInstfile::~CInstfile() { OnFinish(0); }

int CInstfile::WasCreatedOnThisMachine() const {
  const auto devices = [](const CInstConfig& c) {
    return std::tuple(c.MSdescription(), c.UVdescription(), c.DADdescription(), c.LCdescription(),
                      c.Autosampler(), c.ADdescription(), c.ASControl(), c.LCControl(),
                      c.DetControl());
  };
  return devices(InstConfig()) == devices(CInstConfig());
}

int CInstfile::SerialNumbersAreSame() const {
  const auto serialNumbers = [](const CInstConfig& c) {
    return std::tuple(c.ASSerialNum(), c.LCSerialNum(), c.DetSerialNum(), c.MSSerialNum());
  };
  return serialNumbers(InstConfig()) == serialNumbers(CInstConfig());
}

int CInstfile::OnCreate() {
  m_content = {};
  RealTimeChro().rChroNorm().FixScale(1);
  return 1;
}

void CInstfile::Transfer(Archive& ar) {
  ar.Record(m_content.config);
  ar.Record(m_content.runInfo);
  ar.Record(m_content.inletMethods);
  ar.Record(m_content.msMethod);
  if (!ar.IsStream()) {
    ar.Record(m_content.specDisplay);
    ar.Record(m_content.chroDisplay);
  }
  if (ar.Reading()) RealTimeChro().rChroNorm().FixScale(1);
  ar.Record(m_content.auditTrail);
}

int CInstfile::OnSave(IStorage* storage) {
  if (!MethodDocument::OnSave(storage)) return 0;
  CString text;
  TranslateExpMethod(*this, text);
  std::u16string units(text.View());
  Archive::Writer(*ReplaceStream(*storage, u"Text"))
      .Bytes(std::as_writable_bytes(std::span(units)));
  return 1;
}

}  // namespace Vexmoor

/*
 * Decides whether two configurations differ enough to need a reboot, and transfers a configuration
 * as its block followed by its texts.
 */
#include "vexmoor/instmethod/inst_config.h"

#include <tuple>

namespace Vexmoor {

int CInstConfig::RebootRequired(const CInstConfig& other) const {
  const auto compared = [](const CInstConfig& c) {
    return std::tie(c.m_block.lcControl, c.m_block.asControl, c.m_block.detControl,
                    c.m_msDescription, c.m_lcDescription, c.m_autosampler, c.m_adDescription);
  };
  // The tuples hold references, so no text is copied. The result is 1 if any listed field differs;
  // a different inlet or serial number alone gives 0.
  return compared(*this) != compared(other);
}

void CInstConfig::Transfer(Archive& ar) {
  if (ar.IsStream()) {
    ar.Block(m_block);
  } else {
    ar.Block(m_block, {{8, 16}});
  }
  for (CString* text :
       {&m_inlet, &m_msDescription, &m_uvDescription, &m_dadDescription, &m_lcDescription,
        &m_autosampler, &m_adDescription, &m_msModel, &m_msSerialNum, &m_lcModel, &m_lcSerialNum,
        &m_detModel, &m_detSerialNum, &m_asModel, &m_asSerialNum}) {
    ar.String(*text);
  }
  for (CString& text : m_extDetDesc) ar.String(text);
  // This must follow the texts, because the controls are worked out from the pump and autosampler
  // descriptions.
  if (!ar.IsStream() && ar.Before(8)) DeriveControls();
}

/// Before the controls were stored, a method could run one pump, one autosampler and no detector.
void CInstConfig::DeriveControls() {
  using enum InstrumentControl;
  // The whole text must match; any other description, even an empty one, gives ContactClosure.
  LCControl(m_lcDescription == u"HP 1050 Pump and Oven Module" ? Method : ContactClosure);
  ASControl(m_autosampler == u"HP 1050 Autosampler Module" ? Method : ContactClosure);
  DetControl(ContactClosure);
}

}  // namespace Vexmoor

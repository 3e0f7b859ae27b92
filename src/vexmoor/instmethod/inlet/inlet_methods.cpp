/*
 * Resets the inlet's parts and transfers them, with a shorter form for streams.
 */
#include "vexmoor/instmethod/inlet/inlet_methods.h"

namespace Vexmoor {

int CInletMethods::OnCreate() {
  // Only these three parts are reset; the GC method and the probe keep their settings.
  m_lcMethod.OnCreate();
  m_autosampler.OnCreate();
  m_syringe.OnCreate();
  return 1;
}

void CInletMethods::Transfer(Archive& ar) {
  if (!ar.IsStream()) {
    ar.Record(m_gcMethod);
    ar.Record(m_lcMethod);
    ar.Record(m_autosampler);
    ar.Record(m_probe);
  }
  ar.Block(m_block);
  ar.Record(m_syringe);
}

}  // namespace Vexmoor

/*
 * Defines the stored form of a procedure-run method and its variables; the order of the calls is
 * the format.
 */
#include "vexmoor/instmethod/ms/vmpx.h"

namespace Vexmoor {

void CVariableList::Transfer(Archive& ar) {
  ar.Block(m_value);
  ar.String(m_text);
}

void CVMPX::Transfer(Archive& ar) {
  ar.Block(m_acquisitionTime);
  ar.String(m_tuneMethod);
  ar.String(m_procedure);
  ar.List(m_segments);
  ar.List(m_variables);
}

}  // namespace Vexmoor

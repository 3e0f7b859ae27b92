/*
 * Transfers the fixed block first and then the eight lists; keep this order, which stored methods
 * follow.
 */
#include "vexmoor/instmethod/inlet/gc_method.h"

namespace Vexmoor {

void CGCMethod::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.List(m_column);
  ar.List(m_injector);
  ar.List(m_xferLine);
  ar.List(m_auxiliary1);
  ar.List(m_auxiliary2);
  ar.List(m_valveInitialState);
  ar.List(m_valveSwitchTime);
  ar.List(m_valveNormOpen);
}

}  // namespace Vexmoor

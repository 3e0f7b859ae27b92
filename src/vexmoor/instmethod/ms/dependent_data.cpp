#include "vexmoor/instmethod/ms/dependent_data.h"

namespace Vexmoor {

int CMSDependentData::OnCreate() {
  m_block = {.usePreviousList = m_block.usePreviousList, .reserved = m_block.reserved};
  return 1;
}

void CMSDependentData::Transfer(Archive& ar) {
  if (ar.IsStream()) return ar.Block(m_block);
  if (ar.Before(13)) m_block = {};
  ar.Block(m_block, {{13, 16}});
}

}  // namespace Vexmoor

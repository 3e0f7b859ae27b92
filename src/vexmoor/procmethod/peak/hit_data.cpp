/*
 * Resets, compares and archives a library hit; the sequence in `Transfer` is the stored order, so
 * changing it would make existing archives unreadable.
 */
#include "vexmoor/procmethod/peak/hit_data.h"

namespace Vexmoor {

int CHitData::OnCreate() {
  // The member initialisers apply again, so three of the numbers become -1, not 0.
  m_block = {};
  m_libraryName = m_comment = CString();
  return 1;
}

bool CHitData::operator==(const CHitData& other) const {
  return SameBytes(m_block, other.m_block) && m_libraryName == other.m_libraryName &&
         m_comment == other.m_comment && m_structure == other.m_structure &&
         m_spectrum == other.m_spectrum && m_synonyms == other.m_synonyms;
}

void CHitData::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_libraryName);
  ar.String(m_comment);
  ar.Record(m_structure);
  ar.Record(m_spectrum);
  ar.List(m_synonyms);
}

}  // namespace Vexmoor

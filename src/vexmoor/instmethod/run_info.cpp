/*
 * Resets and transfers the run's times, column and solvents; the run's own block comes first, and
 * the two nested records follow it.
 */
#include "vexmoor/instmethod/run_info.h"

namespace Vexmoor {

int CColumnInfo::OnCreate() {
  m_block = {};
  return 1;
}

void CColumnInfo::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_columnId);
}

int CSolvent::OnCreate() {
  *this = {};
  return 1;
}

void CSolvent::Transfer(Archive& ar) {
  // The order in this list is the stored order of the names.
  for (CString* name : {&SolventA, &SolventB, &SolventC, &SolventD}) ar.String(*name);
}

int CRunInfo::OnCreate() {
  m_block = {};
  m_columnInfo.OnCreate();
  m_solvent.OnCreate();
  return 1;
}

void CRunInfo::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.Record(m_columnInfo);
  ar.Record(m_solvent);
}

}  // namespace Vexmoor

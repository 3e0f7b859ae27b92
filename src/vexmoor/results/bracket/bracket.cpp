#include "vexmoor/results/bracket/bracket.h"

namespace Vexmoor {

int CBracket::OnCreate() {
  m_quanFile = {};
  m_method = {};
  m_topRowNum = 0;
  return 1;
}

void CBracket::Transfer(Archive& ar) {
  ar.Block(m_block);
  if (ar.Since(28)) m_components.Transfer(ar);
  ar.List(m_selected);
  ar.List(m_samples);
  if (ar.Reading()) m_quanFile = {};
  if (CQuanFile* quantitation = QuanFile()) {
    quantitation->TransferEmbedded(ar);
  } else {
    CQuanFile().TransferEmbedded(ar);
  }
}

int CBracket::NumComponents() const { return m_components.Count(); }

CComponentIO* CBracket::GetComponent(const CString& name) const { return m_components.Find(name); }

POSITION CBracket::GetStartComponentPos() const { return m_components.Start(); }

CComponentIO* CBracket::GetNextComponent(POSITION& pos) const { return m_components.Next(pos); }

void CBracket::AddComponent(CComponentIO* component) { m_components.Add(component); }

int CBracket::DeleteComponent(const CString& name) { return m_components.Delete(name); }

int CBracket::RenameComponent(const CString& oldName, const CString& newName) {
  return m_components.Rename(oldName, newName);
}

void CBracket::RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                                const CString& newName) {
  m_components.RenameReferences(istd, rt, oldName, newName);
}

}  // namespace Vexmoor

#include "vexmoor/results/bracket/bracket.h"

#include "vexmoor/results/bracket/held_document.h"

namespace Vexmoor {

struct CBracket::Documents {
  detail::HeldDocument<CQuanFile> quanFile;
  detail::HeldDocument<CProcMethod> method;
};

CBracket::CBracket(const CBaseIO* /*parent*/) {}

CBracket::CBracket(const CBracket& other)
    : CQDObject(other),
      m_block(other.m_block),
      m_components(other.m_components),
      m_selected(other.m_selected),
      m_samples(other.m_samples),
      m_documents(other.m_documents ? std::make_unique<Documents>(*other.m_documents) : nullptr),
      m_topRowNum(other.m_topRowNum) {}

CBracket& CBracket::operator=(const CBracket& other) {
  if (this == &other) return *this;
  CQDObject::operator=(other);
  m_block = other.m_block;
  m_components = other.m_components;
  m_selected = other.m_selected;
  m_samples = other.m_samples;
  m_documents = other.m_documents ? std::make_unique<Documents>(*other.m_documents) : nullptr;
  m_topRowNum = other.m_topRowNum;
  return *this;
}

CBracket::CBracket(CBracket&& other) = default;
CBracket& CBracket::operator=(CBracket&& other) = default;
CBracket::~CBracket() = default;

CBracket::Documents& CBracket::Held() const {
  if (!m_documents) m_documents = std::make_unique<Documents>();
  return *m_documents;
}

CQuanFile* CBracket::QuanFile() const { return Held().quanFile.Get(); }

void CBracket::QuanFile(const CQuanFile* document) { Held().quanFile.HoldCopy(document); }

CProcMethod* CBracket::ProcMethod() const { return Held().method.Get(); }

void CBracket::ProcMethod(const CProcMethod* document) { Held().method.HoldCopy(document); }

int CBracket::OnCreate() {
  m_documents = nullptr;
  m_topRowNum = 0;
  return 1;
}

void CBracket::Transfer(Archive& ar) {
  ar.Block(m_block);
  if (ar.Since(28)) m_components.Transfer(ar);
  ar.List(m_selected);
  ar.List(m_samples);
  if (ar.Reading() && m_documents) m_documents->quanFile = {};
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

/*
 * Implements a bracket whose larger parts, the components, the quantitation and the method, sit
 * together behind one pointer. The accessors reach them through `Held()`, which makes them on
 * first use, so even a const getter can change the object. The plain numbers and the two lists are
 * direct members. `Transfer` both reads and writes the bracket, so the order of its steps is the
 * stored layout.
 */
#include "vexmoor/results/bracket/bracket.h"

#include <utility>

#include "vexmoor/procmethod/component/component_map.h"
#include "vexmoor/results/bracket/held_document.h"

namespace Vexmoor {

// Defined here so that the header needs neither the component map nor the document holder.
struct CBracket::Owned {
  detail::ComponentMap<CComponentIO> components;
  detail::HeldDocument<CQuanFile> quanFile;
  detail::HeldDocument<CProcMethod> method;
};

CBracket::CBracket(const CBaseIO* /*parent*/) {}

// Looks at `m_owned` directly and not through `Held()`, so copying a bracket whose parts were
// never needed makes none on either side.
CBracket::CBracket(const CBracket& other)
    : CQDObject(other),
      m_block(other.m_block),
      m_selected(other.m_selected),
      m_samples(other.m_samples),
      m_owned(other.m_owned ? new Owned(*other.m_owned) : nullptr),
      m_topRowNum(other.m_topRowNum) {}

CBracket& CBracket::operator=(const CBracket& other) {
  if (this == &other) return *this;
  CQDObject::operator=(other);
  m_block = other.m_block;
  m_selected = other.m_selected;
  m_samples = other.m_samples;
  Held() = other.Held();  // into the parts that this one owns, which keep what they displaced
  m_topRowNum = other.m_topRowNum;
  return *this;
}

CBracket::CBracket(CBracket&& other) = default;
CBracket& CBracket::operator=(CBracket&& other) {
  if (this == &other) return *this;
  m_block = other.m_block;
  m_selected = std::move(other.m_selected);
  m_samples = std::move(other.m_samples);
  Held() = std::move(other.Held());  // into the parts that this one owns, as in copying
  m_topRowNum = other.m_topRowNum;
  CQDObject::operator=(std::move(other));
  return *this;
}
CBracket::~CBracket() = default;

CBracket::Owned& CBracket::Held() const {
  if (!m_owned) m_owned.reset(new Owned);
  return *m_owned;
}

CQuanFile* CBracket::QuanFile() const { return Held().quanFile.Get(); }

void CBracket::QuanFile(const CQuanFile* document) { Held().quanFile.HoldCopy(document); }

CProcMethod* CBracket::ProcMethod() const { return Held().method.Get(); }

void CBracket::ProcMethod(const CProcMethod* document) { Held().method.HoldCopy(document); }

// The rows, the lists and the components stay as they are.
int CBracket::OnCreate() {
  if (m_owned) {
    // An empty holder makes a default document when next asked. That differs from
    // `HoldCopy(nullptr)`, after which `Get` returns null.
    m_owned->quanFile = {};
    m_owned->method = {};
  }
  m_topRowNum = 0;
  return 1;
}

void CBracket::Transfer(Archive& ar) {
  ar.Block(m_block);
  // Data older than 28 has no components at this place, so the step must be skipped for the
  // following lists to line up.
  if (ar.Since(28)) Held().components.Transfer(ar);
  ar.List(m_selected);
  ar.List(m_samples);
  // Emptying the holder first makes `QuanFile()` below return a new default to read into, even if
  // the bracket held none or an older one.
  if (ar.Reading()) Held().quanFile = {};
  if (CQuanFile* quantitation = QuanFile()) {
    quantitation->TransferEmbedded(ar);
  } else {
    // Reached only when writing a bracket without a quantitation: a default one fills its place,
    // so that a reader finds the same layout.
    CQuanFile().TransferEmbedded(ar);
  }
}

int CBracket::NumComponents() const { return Held().components.Count(); }

CComponentIO* CBracket::GetComponent(const CString& name) const {
  return Held().components.Find(name);
}

POSITION CBracket::GetStartComponentPos() const { return Held().components.Start(); }

CComponentIO* CBracket::GetNextComponent(POSITION& pos) const {
  return Held().components.Next(pos);
}

void CBracket::AddComponent(CComponentIO* component) { Held().components.Add(component); }

int CBracket::DeleteComponent(const CString& name) { return Held().components.Delete(name); }

int CBracket::RenameComponent(const CString& oldName, const CString& newName) {
  return Held().components.Rename(oldName, newName);
}

void CBracket::RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                                const CString& newName) {
  Held().components.RenameReferences(istd, rt, oldName, newName);
}

}  // namespace Vexmoor

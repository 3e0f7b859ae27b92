#include "vexmoor/results/quan/quan_file.h"

#include <memory>

#include "vexmoor/procmethod/component/component_map.h"

namespace Vexmoor {
namespace {

struct DefinitionOf {
  CComponentIO& operator()(CQuanComponent& component) const { return component.Automatic(); }
};

}  // namespace

struct CQuanFile::Components : detail::ComponentMap<CQuanComponent, DefinitionOf> {};

CQuanFile::CQuanFile()
    : CBaseIO(CString(), DocumentType::kQuantitation, {.temporary = 1}),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kQuantitation, {.readOnly = readOnly}),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kQuantitation, offset),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CQuanFile& other)
    : CBaseIO(CString(), DocumentType::kQuantitation, {}),
      m_content(other.m_content),
      m_components(std::make_unique<Components>(*other.m_components)) {}

CQuanFile& CQuanFile::operator=(const CQuanFile& other) {
  if (this != &other) {
    m_content = other.m_content;
    *m_components = *other.m_components;
  }
  return *this;
}

CQuanFile::~CQuanFile() { OnFinish(0); }

CQuanFile::Components& CQuanFile::Listed() { return *m_components; }

const CQuanFile::Components& CQuanFile::Listed() const { return *m_components; }

bool CQuanFile::operator==(const CQuanFile& other) const {
  return m_content.storedComponentCount == other.m_content.storedComponentCount &&
         Options() == other.Options();
}

void CQuanFile::Transfer(Archive& ar) {
  ar.Record(m_content.info);
  ar.Record(m_content.options);
  ar.Record(m_content.standardReport);
  ar.Record(m_content.sampleColumns);
  ar.Record(m_content.resultColumns);
  m_content.storedComponentCount = Listed().Transfer(ar);
  ar.List(m_content.rows);
  if (ar.Since(16)) ar.Record(m_content.peakOptions);
  ar.Record(m_content.auditTrail);
}

int CQuanFile::AddSeqRow(const CSeqRow* row) {
  InsSeqRow(NumSeqRows(), row);
  return NumSeqRows() - 1;
}

void CQuanFile::DelSeqRow(int index) {
  RemoveSequenceResult(SeqRow(index).Row());
  m_content.rows.RemoveAt(index);
}

int CQuanFile::RemoveSequenceResult(int sequenceIndex) {
  for (const auto& [name, component] : Listed()) component->RemoveSequenceResult(sequenceIndex);
  return 0;
}

void CQuanFile::RemoveAllQuanResults() {
  for (const auto& [name, component] : Listed()) component->DeleteAllResults();
}

void CQuanFile::AddComponent(const CComponentIO* definition) {
  auto component = std::make_unique<CQuanComponent>();
  component->Automatic(definition);
  AddComponent(component.release());
}

void CQuanFile::FillWithLevels(ListControl* list, LevelList levels) const {
  detail::Pointee(list).ResetContent();
  Listed().ForEachLevel(levels, [&](const CLevel& level) {
    const CString& name = level.LevelName();
    if (list->FindStringExact(-1, name) == ListControl::kNotFound) list->AddString(name);
  });
}

int CQuanFile::NumComponents() const { return Listed().Count(); }

CQuanComponent* CQuanFile::GetComponent(const CString& name) const { return Listed().Find(name); }

POSITION CQuanFile::GetStartComponentPos() const { return Listed().Start(); }

CQuanComponent* CQuanFile::GetNextComponent(POSITION& pos) const { return Listed().Next(pos); }

void CQuanFile::AddComponent(CQuanComponent* component) { Listed().Add(component); }

int CQuanFile::DeleteComponent(const CString& name) { return Listed().Delete(name); }

void CQuanFile::DeleteAllComponents() { Listed().Clear(); }

int CQuanFile::RenameComponent(const CString& oldName, const CString& newName) {
  return Listed().Rename(oldName, newName);
}

void CQuanFile::RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                                 const CString& newName) {
  Listed().RenameReferences(istd, rt, oldName, newName);
}

void CQuanFile::ClearAllCalLevels() { Listed().ClearAllCalLevels(); }

void CQuanFile::ClearOneCalLevel(const CString& levelName) { Listed().ClearOneCalLevel(levelName); }

void CQuanFile::ChangingCalibrationMode(cal_standards mode) {
  Listed().ChangeCalibrationMode(mode);
}

void CQuanFile::FindUniqueCalLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Listed().FindUniqueLevels(&CComponentIO::CalLevels, names, ordered);
}

void CQuanFile::FindUniqueQcLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Listed().FindUniqueLevels(&CComponentIO::QCLevels, names, ordered);
}

void CQuanFile::FillLBWithComponentList(CListBox* list, int type) const {
  Listed().FillWithNames(list, type);
}

void CQuanFile::FillCBWithComponentList(CComboBox* combo, int type) const {
  Listed().FillWithNames(combo, type);
}

void CQuanFile::FillLBWithCalLevelList(CListBox* list) const { Listed().FillWithCalLevels(list); }

}  // namespace Vexmoor

#include "vexmoor/results/quan/quan_file.h"

#include <memory>

namespace Vexmoor {

CQuanFile::CQuanFile() : CBaseIO(CString(), DocumentType::kQuantitation, {.temporary = 1}) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kQuantitation, {.readOnly = readOnly}) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kQuantitation, offset) {
  OnInitialStartup();
}

CQuanFile::CQuanFile(const CQuanFile& other)
    : CBaseIO(CString(), DocumentType::kQuantitation, {}), m_content(other.m_content) {}

CQuanFile& CQuanFile::operator=(const CQuanFile& other) {
  if (this != &other) m_content = other.m_content;
  return *this;
}

CQuanFile::~CQuanFile() { OnFinish(0); }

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
  m_content.storedComponentCount = Components().Transfer(ar);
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
  for (const auto& [name, component] : Components()) component->RemoveSequenceResult(sequenceIndex);
  return 0;
}

void CQuanFile::RemoveAllQuanResults() {
  for (const auto& [name, component] : Components()) component->DeleteAllResults();
}

void CQuanFile::AddComponent(const CComponentIO* definition) {
  auto component = std::make_unique<CQuanComponent>();
  component->Automatic(definition);
  AddComponent(component.release());
}

void CQuanFile::FillWithLevels(ListControl* list, ComponentMap::LevelList levels) const {
  detail::Pointee(list).ResetContent();
  Components().ForEachLevel(levels, [&](const CLevel& level) {
    const CString& name = level.LevelName();
    if (list->FindStringExact(-1, name) == ListControl::kNotFound) list->AddString(name);
  });
}

int CQuanFile::NumComponents() const { return Components().Count(); }

CQuanComponent* CQuanFile::GetComponent(const CString& name) const {
  return Components().Find(name);
}

POSITION CQuanFile::GetStartComponentPos() const { return Components().Start(); }

CQuanComponent* CQuanFile::GetNextComponent(POSITION& pos) const { return Components().Next(pos); }

void CQuanFile::AddComponent(CQuanComponent* component) { Components().Add(component); }

int CQuanFile::DeleteComponent(const CString& name) { return Components().Delete(name); }

void CQuanFile::DeleteAllComponents() { Components().Clear(); }

int CQuanFile::RenameComponent(const CString& oldName, const CString& newName) {
  return Components().Rename(oldName, newName);
}

void CQuanFile::RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                                 const CString& newName) {
  Components().RenameReferences(istd, rt, oldName, newName);
}

void CQuanFile::ClearAllCalLevels() { Components().ClearAllCalLevels(); }

void CQuanFile::ClearOneCalLevel(const CString& levelName) {
  Components().ClearOneCalLevel(levelName);
}

void CQuanFile::ChangingCalibrationMode(cal_standards mode) {
  Components().ChangeCalibrationMode(mode);
}

void CQuanFile::FindUniqueCalLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Components().FindUniqueLevels(&CComponentIO::CalLevels, names, ordered);
}

void CQuanFile::FindUniqueQcLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Components().FindUniqueLevels(&CComponentIO::QCLevels, names, ordered);
}

void CQuanFile::FillLBWithComponentList(CListBox* list, int type) const {
  Components().FillWithNames(list, type);
}

void CQuanFile::FillCBWithComponentList(CComboBox* combo, int type) const {
  Components().FillWithNames(combo, type);
}

void CQuanFile::FillLBWithCalLevelList(CListBox* list) const {
  Components().FillWithCalLevels(list);
}

}  // namespace Vexmoor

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

}  // namespace Vexmoor

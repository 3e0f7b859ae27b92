/*
 * Keeps calibration components in a map filed by component name, with an audit trail beside it,
 * and passes nearly all calls on to that map. The map and the displaced components are made in
 * each constructor's initializer list, so they exist before `OnInitialStartup` runs. Copies skip
 * that call and take their content by assignment.
 */
#include "vexmoor/results/calibration_file.h"

#include "vexmoor/core/named_map.h"

namespace Vexmoor {
namespace {

// The name lives inside the record, so a rename must go through the map to keep the record and its
// key in step.
struct ByComponentName {
  static const CString& Of(const CCalibrationData& data) { return data.ComponentName(); }
  static void Set(CCalibrationData& data, const CString& name) { data.ComponentName(name); }
};

}  // namespace

struct CCalibrationFile::Components {
  detail::NamedMap<CCalibrationData, ByComponentName> listed;
  detail::Displaced<CCalibrationData> displaced;
};

CCalibrationFile::CCalibrationFile()
    : CBaseIO(CString(), DocumentType::kCalibration, {.temporary = 1}),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kCalibration, {.readOnly = readOnly}),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kCalibration, offset),
      m_components(std::make_unique<Components>()) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CCalibrationFile& other)
    : CBaseIO(CString(), DocumentType::kCalibration, {}),
      m_components(std::make_unique<Components>()) {
  *this = other;
}

// Displaced components are not copied; each document keeps its own.
CCalibrationFile& CCalibrationFile::operator=(const CCalibrationFile& other) {
  m_components->listed = other.m_components->listed;
  m_auditTrail = other.m_auditTrail;
  return *this;
}

// Called here because in the base destructor the components would be gone and this class's
// `Transfer` out of reach.
CCalibrationFile::~CCalibrationFile() { OnFinish(0); }

void CCalibrationFile::AddComponent(CCalibrationData* data) {
  // Without this test, filing a listed component again would replace, and so destroy, the
  // component itself.
  if (!m_components->listed.Holds(&detail::Pointee(data)))
    m_components->listed.File(m_components->displaced.Adopt(data));
}

void CCalibrationFile::Transfer(Archive& ar) {
  // This order is the stored layout, so changing it makes existing files unreadable.
  m_components->listed.Transfer(ar);
  ar.Record(m_auditTrail);
}

int CCalibrationFile::NumComponents() const { return m_components->listed.Count(); }

CCalibrationData* CCalibrationFile::GetComponent(const CString& name) const {
  return m_components->listed.Find(name);
}

POSITION CCalibrationFile::GetStartComponentPos() const { return m_components->listed.Start(); }

CCalibrationData* CCalibrationFile::GetNextComponent(POSITION& pos) const {
  return m_components->listed.Next(pos);
}

int CCalibrationFile::DeleteComponent(const CString& name) {
  return m_components->listed.Delete(name);
}

int CCalibrationFile::RenameComponent(const CString& oldName, const CString& newName) {
  return m_components->listed.Rename(oldName, newName, m_components->displaced);
}

}  // namespace Vexmoor

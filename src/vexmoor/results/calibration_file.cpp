#include "vexmoor/results/calibration_file.h"

namespace Vexmoor {

CCalibrationFile::CCalibrationFile()
    : CBaseIO(CString(), DocumentType::kCalibration, {.temporary = 1}) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kCalibration, {.readOnly = readOnly}) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kCalibration, offset) {
  OnInitialStartup();
}

CCalibrationFile::CCalibrationFile(const CCalibrationFile& other)
    : CBaseIO(CString(), DocumentType::kCalibration, {}) {
  *this = other;
}

CCalibrationFile& CCalibrationFile::operator=(const CCalibrationFile& other) {
  m_components = other.m_components;
  m_auditTrail = other.m_auditTrail;
  return *this;
}

CCalibrationFile::~CCalibrationFile() { OnFinish(0); }

void CCalibrationFile::AddComponent(CCalibrationData* data) {
  if (!m_components.Holds(&detail::Pointee(data))) m_components.File(m_displaced.Adopt(data));
}

void CCalibrationFile::Transfer(Archive& ar) {
  m_components.Transfer(ar);
  ar.Record(m_auditTrail);
}

int CCalibrationFile::NumComponents() const { return m_components.Count(); }

CCalibrationData* CCalibrationFile::GetComponent(const CString& name) const {
  return m_components.Find(name);
}

POSITION CCalibrationFile::GetStartComponentPos() const { return m_components.Start(); }

CCalibrationData* CCalibrationFile::GetNextComponent(POSITION& pos) const {
  return m_components.Next(pos);
}

int CCalibrationFile::DeleteComponent(const CString& name) { return m_components.Delete(name); }

int CCalibrationFile::RenameComponent(const CString& oldName, const CString& newName) {
  return m_components.Rename(oldName, newName, m_displaced);
}

}  // namespace Vexmoor

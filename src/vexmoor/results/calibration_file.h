#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/position.h"
#include "vexmoor/results/calibration_data.h"

namespace Vexmoor {

/// A calibration file (.VEXM): the measurements of the standards, by component. It is read whole
/// when it is opened; `CBaseIO` says how it is saved.
///
/// It owns the components, and walks and stores them in code-unit order of their names, which
/// compare exactly.
class CCalibrationFile : public CBaseIO {
 public:
  /// A new, temporary document without a file.
  CCalibrationFile();
  CCalibrationFile(const CString& path, int readOnly);
  /// The document that is stored at `offset` of another.
  CCalibrationFile(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not the header or the file.
  CCalibrationFile(const CCalibrationFile& other);
  CCalibrationFile& operator=(const CCalibrationFile& other);
  ~CCalibrationFile() override;

  /// As shallow as can be: any two are equal.
  bool operator==(const CCalibrationFile& /*other*/) const { return true; }

  int NumComponents() const;
  /// Null when there is none of that name.
  CCalibrationData* GetComponent(const CString& name) const;
  POSITION GetStartComponentPos() const;
  /// Null at the end of the walk.
  CCalibrationData* GetNextComponent(POSITION& pos) const;

  /// Takes over `data`, made with `new`, and destroys the one that had its name. Adding one that
  /// the document already lists changes nothing.
  void AddComponent(CCalibrationData* data);
  void AddOrReplaceComponent(CCalibrationData* data) { AddComponent(data); }
  /// Destroys the component; 0 when there is none.
  int DeleteComponent(const CString& name);
  /// Returns 0 on success, and 1 when there is no such component. One that had `newName` is no
  /// longer listed, but stays alive until the document is destroyed: do not delete it. Adding it
  /// takes it back.
  int RenameComponent(const CString& oldName, const CString& newName);

  CAuditTrail& AuditTrail() { return m_auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_auditTrail; }
  int NumAudits() const { return m_auditTrail.NumAudits(); }
  CAuditData operator[](int index) const { return m_auditTrail[index]; }

 protected:
  /// A new document is empty.
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override;

 private:
  /// The listed components, and those that renaming took off the list.
  struct Components;

  detail::Owner<Components> m_components;
  CAuditTrail m_auditTrail;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/procmethod/calibration/ion_ratio_table.h"
#include "vexmoor/procmethod/calibration/replicate_table.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

/// The measurements that have been gathered to calibrate one component. Adding stores a copy; an
/// index outside a list throws `std::invalid_argument`.
class CCalibrationData : public CQDObject {
 public:
  int OnCreate() {
    *this = {};
    return 1;
  }

  /// Once a document holds the data, rename it through the document.
  const CString& ComponentName() const { return m_componentName; }
  void ComponentName(const CString& text) { m_componentName = text; }

  int NumReplicateTables() const { return m_replicates.GetSize(); }
  CReplicateTable& operator[](int index) { return m_replicates[index]; }
  const CReplicateTable& operator[](int index) const { return m_replicates[index]; }
  void AddReplicate(const CReplicateTable* table) { m_replicates.Add(detail::Pointee(table)); }
  void DeleteReplicate(int index) { m_replicates.RemoveAt(index); }

  int NumIonRatioTables() const { return m_ionRatios.GetSize(); }
  CIonRatioTable& IonTable(int index) { return m_ionRatios[index]; }
  const CIonRatioTable& IonTable(int index) const { return m_ionRatios[index]; }
  void AddIonRatio(const CIonRatioTable* table) { m_ionRatios.Add(detail::Pointee(table)); }
  void DeleteIonRatio(int index) { m_ionRatios.RemoveAt(index); }

 private:
  void Transfer(Archive& ar) override {
    ar.String(m_componentName);
    ar.List(m_replicates);
    ar.List(m_ionRatios);
  }

  CString m_componentName;
  QdraArray<CReplicateTable> m_replicates;
  QdraArray<CIonRatioTable> m_ionRatios;
};

}  // namespace Vexmoor

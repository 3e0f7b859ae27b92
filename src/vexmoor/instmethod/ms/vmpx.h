#pragma once

#include "vexmoor/instmethod/ms/ms_segment.h"

namespace Vexmoor {

/// One variable of a procedure: a number, and a text that is only stored and copied.
class CVariableList : public CQDObject {
 public:
  double VariableName() const { return m_value; }
  void VariableName(double value) { m_value = value; }

 private:
  void Transfer(Archive& ar) override;

  double m_value = 0.0;
  CString m_text;
};

/// The body of an MS method that a procedure in the instrument-control language runs.
class CVMPX : public CQDObject {
 public:
  double AcquisitionTime() const { return m_acquisitionTime; }
  void AcquisitionTime(double minutes) { m_acquisitionTime = minutes; }
  const CString& TuneMethod() const { return m_tuneMethod; }
  void TuneMethod(const CString& text) { m_tuneMethod = text; }
  const CString& VMPXProcedure() const { return m_procedure; }
  void VMPXProcedure(const CString& text) { m_procedure = text; }

  /// An index outside the list throws `std::invalid_argument`.
  int NumSegments() const { return m_segments.GetSize(); }
  void NumSegments(int count) { m_segments.SetSize(count); }
  CMSSegment& operator[](int index) { return m_segments[index]; }
  const CMSSegment& operator[](int index) const { return m_segments[index]; }

  int NumVariables() const { return m_variables.GetSize(); }
  void NumVariables(int count) { m_variables.SetSize(count); }

 private:
  void Transfer(Archive& ar) override;

  double m_acquisitionTime = 0.0;
  CString m_tuneMethod;
  CString m_procedure;
  QdraArray<CMSSegment> m_segments;
  QdraArray<CVariableList> m_variables;
};

}  // namespace Vexmoor

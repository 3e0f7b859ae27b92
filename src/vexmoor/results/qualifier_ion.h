#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/procmethod/peak/peak_info.h"

namespace Vexmoor {

/// What was found for one of the ions that confirm a component.
class CQualifierIon : public CQDObject {
 public:
  int OnCreate() {
    *this = {};
    return 1;
  }

  /// The name under which a results file keeps the ion.
  const CString& KeyName() const { return m_keyName; }
  void KeyName(const CString& text) { m_keyName = text; }

  _peak_info& QualifierIonPeakInfo() { return m_block.peak; }
  const _peak_info& QualifierIonPeakInfo() const { return m_block.peak; }

  bool PeakFound() const { return m_block.peakFound != 0; }
  void PeakFound(bool value) { m_block.peakFound = value; }
  bool PassedIonRatioTest() const { return m_block.passedIonRatioTest != 0; }
  void PassedIonRatioTest(bool value) { m_block.passedIonRatioTest = value; }
  bool PassedIonCoelutionTest() const { return m_block.passedIonCoelutionTest != 0; }
  void PassedIonCoelutionTest(bool value) { m_block.passedIonCoelutionTest = value; }
  double TargetRatioPercent() const { return m_block.targetRatioPercent; }
  void TargetRatioPercent(double value) { m_block.targetRatioPercent = value; }
  double AbsWindow() const { return m_block.absWindow; }
  void AbsWindow(double value) { m_block.absWindow = value; }

 private:
  struct Block {
    _peak_info peak{};
    std::uint8_t peakFound = 0;
    std::uint8_t passedIonRatioTest = 0;
    std::uint8_t passedIonCoelutionTest = 0;
    std::uint8_t padding291[5] = {};
    double targetRatioPercent = 0.0;
    double absWindow = 0.0;
  };
  static_assert(sizeof(Block) == 312 && offsetof(Block, targetRatioPercent) == 296);

  void Transfer(Archive& ar) override {
    ar.Block(m_block);  // unlike a `CPeak`'s, this peak is whole in every revision
    ar.String(m_keyName);
  }

  Block m_block;
  CString m_keyName;
};

}  // namespace Vexmoor

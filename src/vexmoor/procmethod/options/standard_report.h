/*
 * Stores the choices for the standard reports as one flat block of 32-bit values and carries that
 * block to and from an archive. The accessors read and write `m_block` directly, with no checks
 * and no side effects, so they can be called in any order. `Transfer` handles the block as raw
 * bytes, which makes the order and size of its fields the stored format. Older revisions hold a
 * shorter block, so reading one starts from the defaults.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The values are the clients'.
enum class eChroAnalysisReport : std::int32_t {};

// The field order is the stored order. A new field can go only at the end, with a further pair of
// revision and size in `CStandardReport::Transfer`, since older archives end at fixed byte
// offsets.
struct standard_report {
  // Sixteen switches in four runs of four: analysis, component, method and log, first for
  // unknowns, then for calibration, QC and other.
  std::int32_t bAnalysisUnknown = 0;
  std::int32_t bComponentUnknown = 0;
  std::int32_t bMethodUnknown = 0;
  std::int32_t bLogUnknown = 0;
  std::int32_t bAnalysisCalibration = 0;
  std::int32_t bComponentCalibration = 0;
  std::int32_t bMethodCalibration = 0;
  std::int32_t bLogCalibration = 0;
  std::int32_t bAnalysisQC = 0;
  std::int32_t bComponentQC = 0;
  std::int32_t bMethodQC = 0;
  std::int32_t bLogQC = 0;
  std::int32_t bAnalysisOther = 0;
  std::int32_t bComponentOther = 0;
  std::int32_t bMethodOther = 0;
  std::int32_t bLogOther = 0;
  std::int32_t bSampleInformation = 0;
  std::int32_t bRunInformation = 0;
  std::int32_t bChromatogram = 0;
  std::int32_t bPeakComponent = 0;
  std::int32_t bTune = 0;
  std::int32_t bExperiment = 0;
  std::int32_t bProcessing = 0;
  std::int32_t bStatus = 0;
  std::int32_t bError = 0;
  std::int32_t bAudit = 0;
  std::int32_t bOpenAccess = 0;
  // Starts at byte 108, after 27 fields of 4 bytes, where archives before revision 2 end.
  eChroAnalysisReport chroAnalysisReport{};
  // Starts at byte 112, where archives of revisions 2 to 10 end.
  std::int32_t bSurvey = 0;
  // The one field whose default is not 0, so zeroing the bytes is no substitute for
  // `standard_report{}`.
  std::int32_t bPrintSignatureLine = 1;
};
// 30 fields of 4 bytes leave no padding; a change of size here would change what is written.
static_assert(sizeof(standard_report) == 120);
static_assert(offsetof(standard_report, chroAnalysisReport) == 108);

/// The sections of the standard reports that are printed. `OnCreate` keeps the selection.
class CStandardReport : public CQDObject {
 public:
  // The value passes through as an `int`, not as a `bool`: after `bAnalysisUnknown(5)` the getter
  // returns 5. The other switches work alike.
  int bAnalysisUnknown() const { return m_block.bAnalysisUnknown; }
  void bAnalysisUnknown(int value) { m_block.bAnalysisUnknown = value; }
  int bComponentUnknown() const { return m_block.bComponentUnknown; }
  void bComponentUnknown(int value) { m_block.bComponentUnknown = value; }
  int bMethodUnknown() const { return m_block.bMethodUnknown; }
  void bMethodUnknown(int value) { m_block.bMethodUnknown = value; }
  int bLogUnknown() const { return m_block.bLogUnknown; }
  void bLogUnknown(int value) { m_block.bLogUnknown = value; }
  int bAnalysisCalibration() const { return m_block.bAnalysisCalibration; }
  void bAnalysisCalibration(int value) { m_block.bAnalysisCalibration = value; }
  int bComponentCalibration() const { return m_block.bComponentCalibration; }
  void bComponentCalibration(int value) { m_block.bComponentCalibration = value; }
  int bMethodCalibration() const { return m_block.bMethodCalibration; }
  void bMethodCalibration(int value) { m_block.bMethodCalibration = value; }
  int bLogCalibration() const { return m_block.bLogCalibration; }
  void bLogCalibration(int value) { m_block.bLogCalibration = value; }
  int bAnalysisQC() const { return m_block.bAnalysisQC; }
  void bAnalysisQC(int value) { m_block.bAnalysisQC = value; }
  int bComponentQC() const { return m_block.bComponentQC; }
  void bComponentQC(int value) { m_block.bComponentQC = value; }
  int bMethodQC() const { return m_block.bMethodQC; }
  void bMethodQC(int value) { m_block.bMethodQC = value; }
  int bLogQC() const { return m_block.bLogQC; }
  void bLogQC(int value) { m_block.bLogQC = value; }
  int bAnalysisOther() const { return m_block.bAnalysisOther; }
  void bAnalysisOther(int value) { m_block.bAnalysisOther = value; }
  int bComponentOther() const { return m_block.bComponentOther; }
  void bComponentOther(int value) { m_block.bComponentOther = value; }
  int bMethodOther() const { return m_block.bMethodOther; }
  void bMethodOther(int value) { m_block.bMethodOther = value; }
  int bLogOther() const { return m_block.bLogOther; }
  void bLogOther(int value) { m_block.bLogOther = value; }
  int bSampleInformation() const { return m_block.bSampleInformation; }
  void bSampleInformation(int value) { m_block.bSampleInformation = value; }
  int bRunInformation() const { return m_block.bRunInformation; }
  void bRunInformation(int value) { m_block.bRunInformation = value; }
  int bChromatogram() const { return m_block.bChromatogram; }
  void bChromatogram(int value) { m_block.bChromatogram = value; }
  int bPeakComponent() const { return m_block.bPeakComponent; }
  void bPeakComponent(int value) { m_block.bPeakComponent = value; }
  int bTune() const { return m_block.bTune; }
  void bTune(int value) { m_block.bTune = value; }
  int bExperiment() const { return m_block.bExperiment; }
  void bExperiment(int value) { m_block.bExperiment = value; }
  int bProcessing() const { return m_block.bProcessing; }
  void bProcessing(int value) { m_block.bProcessing = value; }
  int bStatus() const { return m_block.bStatus; }
  void bStatus(int value) { m_block.bStatus = value; }
  int bError() const { return m_block.bError; }
  void bError(int value) { m_block.bError = value; }
  int bAudit() const { return m_block.bAudit; }
  void bAudit(int value) { m_block.bAudit = value; }
  int bOpenAccess() const { return m_block.bOpenAccess; }
  void bOpenAccess(int value) { m_block.bOpenAccess = value; }
  eChroAnalysisReport ChroAnalysisReport() const { return m_block.chroAnalysisReport; }
  void ChroAnalysisReport(eChroAnalysisReport value) { m_block.chroAnalysisReport = value; }
  int bSurvey() const { return m_block.bSurvey; }
  void bSurvey(int value) { m_block.bSurvey = value; }
  int bPrintSignatureLine() const { return m_block.bPrintSignatureLine; }
  void bPrintSignatureLine(int value) { m_block.bPrintSignatureLine = value; }

 private:
  void Transfer(Archive& ar) override {
    // A short block leaves the tail of `m_block` unfilled. The reset gives those fields their
    // defaults rather than values from an earlier use: an archive of revision 5, for instance,
    // yields `bSurvey` 0 and `bPrintSignatureLine` 1.
    if (ar.Before(11)) m_block = {};
    // Each pair gives a revision and the bytes stored before it: 108 before revision 2, 112 before
    // 11, and all 120 from then on.
    ar.Block(m_block, {{2, 108}, {11, 112}});
  }

  standard_report m_block;
};

}  // namespace Vexmoor

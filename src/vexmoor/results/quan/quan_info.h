/*
 * Keeps one fixed-size block of positions, sort keys and plot axes, and a component name beside
 * it, for clients to set and read. The accessors work on the block directly, without checks and
 * without adjusting related fields. `Transfer` moves the block as one piece whose length depends
 * on the revision, so the order and width of its members are part of the stored form. Older
 * revisions hold a shorter block, and the member initialisers supply what it lacks.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class eQuanStatusMode : std::int32_t {};
enum class eStepIndex : std::int32_t {};
// With a fixed underlying type and no enumerators, such a type can hold any 32-bit number, and
// braces turn an integer into one, as in `slSecondOrder{1}`.
enum class eSampleListOrder : std::int32_t {};
enum class eResultsRowsOrder : std::int32_t {};

// Members are grouped by revision: bytes 0 to 119 are the oldest, 120 to 207 came with revision
// 16, and 208 to 223 with revision 61. Inserting a member in the middle would shift the offsets of
// data already stored.
struct QuanInfo {
  std::int32_t reserved0 = 0;
  eQuanStatusMode currentMode{};
  eQuanStatusMode lastMode{};
  eStepIndex currentStep{};
  eStepIndex lastStep{};
  std::int32_t currentSeqRow = 0;
  std::int32_t lastSeqRow = 0;
  std::int32_t currentResultRow = 0;
  std::int32_t lastResultRow = 0;
  std::int32_t reserved36 = 0;
  // The braces set the first of the six to 1 and the other five to 0. `OnCreate` returns to these
  // values.
  std::int32_t clientValues[6] = {1};
  std::int32_t slSortSecondDescending = 0;
  std::int32_t slSortThirdDescending = 0;
  std::int32_t rrSortSecondDescending = 0;
  std::int32_t rrSortThirdDescending = 0;
  // By rank, the default keys of the sample list are 4, 1, 2 and those of the result rows 12, 6,
  // 8; the first of each stands at the end of the block.
  eSampleListOrder slSecondOrder{1};
  eSampleListOrder slThirdOrder{2};
  eResultsRowsOrder rrSecondOrder{6};
  eResultsRowsOrder rrThirdOrder{8};
  std::int32_t enabledReports = 0;
  // `OnCreate` copies these in a step of their own, because an array member cannot be initialised
  // from another array.
  std::int32_t reserved100[5] = {};

  std::int32_t peakXScalingIsValid = 0;
  // Fills bytes 124 to 127, so that the double after it starts at 128, a multiple of 8.
  std::int32_t padding124 = 0;
  double peakScalingTimeMin = 0.0;
  double peakScalingTimeMax = 0.0;
  double peakScalingIntensityMin = 0.0;
  double peakScalingIntensityMax = 0.0;
  std::int32_t calCurveXScalingIsValid = 0;
  std::int32_t calCurveYScalingIsValid = 0;
  double calCurveAmtMin = 0.0;
  double calCurveAmtMax = 0.0;
  double calCurveIntensityMin = 0.0;
  double calCurveIntensityMax = 0.0;
  // Defaults to 1, so zeroing the axes of a block from before revision 17 would not be the same as
  // restoring their defaults.
  std::int32_t showDefaultTimeMarkers = 1;
  std::int32_t peakYScalingIsValid = 0;

  // After reading a block from before revision 61, these last four hold 0, 0, 4 and 12, since
  // `Transfer` resets the whole block first.
  std::int32_t slSortFirstDescending = 0;
  std::int32_t rrSortFirstDescending = 0;
  eSampleListOrder slFirstOrder{4};
  eResultsRowsOrder rrFirstOrder{12};
};
static_assert(sizeof(QuanInfo) == 224);
// This offset and the next equal the lengths 120 and 208 that `Transfer` names for older
// revisions, so a member inserted ahead of them stops the build.
static_assert(offsetof(QuanInfo, peakXScalingIsValid) == 120);
static_assert(offsetof(QuanInfo, slSortFirstDescending) == 208);

/// Where a client's work on a quantitation stands, and how it shows it. The library only keeps it.
class CQuanInfo : public CQDObject {
 public:
  /// Restores the defaults, but for `EnabledReports`, `RRSortFirstDescending` and what is reserved.
  int OnCreate();

  // Also the way to `clientValues` and the reserved words, which have no accessors. The reference
  // stays good through `OnCreate` and reading, as both assign to the block in place.
  QuanInfo& rQuanInfo() { return m_block; }
  const QuanInfo& rQuanInfo() const { return m_block; }

  /// The component that is being worked on.
  const CString& ComponentName() const { return m_componentName; }
  void ComponentName(const CString& text) { m_componentName = text; }
  eQuanStatusMode CurrentMode() const { return m_block.currentMode; }
  // Does not move the old value to `lastMode`. Steps and rows work the same way: the caller sets
  // the current and the last one separately.
  void CurrentMode(eQuanStatusMode value) { m_block.currentMode = value; }
  eQuanStatusMode LastMode() const { return m_block.lastMode; }
  void LastMode(eQuanStatusMode value) { m_block.lastMode = value; }
  eStepIndex CurrentStep() const { return m_block.currentStep; }
  void CurrentStep(eStepIndex value) { m_block.currentStep = value; }
  eStepIndex LastStep() const { return m_block.lastStep; }
  void LastStep(eStepIndex value) { m_block.lastStep = value; }
  int CurrentSeqRow() const { return m_block.currentSeqRow; }
  void CurrentSeqRow(int value) { m_block.currentSeqRow = value; }
  int LastSeqRow() const { return m_block.lastSeqRow; }
  void LastSeqRow(int value) { m_block.lastSeqRow = value; }
  int CurrentResultRow() const { return m_block.currentResultRow; }
  void CurrentResultRow(int value) { m_block.currentResultRow = value; }
  int LastResultRow() const { return m_block.lastResultRow; }
  void LastResultRow(int value) { m_block.lastResultRow = value; }
  int EnabledReports() const { return m_block.enabledReports; }
  void EnabledReports(int value) { m_block.enabledReports = value; }

  // The three sort keys of the sample list, and of the result rows.

  eSampleListOrder SLFirstOrder() const { return m_block.slFirstOrder; }
  void SLFirstOrder(eSampleListOrder value) { m_block.slFirstOrder = value; }
  eSampleListOrder SLSecondOrder() const { return m_block.slSecondOrder; }
  void SLSecondOrder(eSampleListOrder value) { m_block.slSecondOrder = value; }
  eSampleListOrder SLThirdOrder() const { return m_block.slThirdOrder; }
  void SLThirdOrder(eSampleListOrder value) { m_block.slThirdOrder = value; }
  int SLSortFirstDescending() const { return m_block.slSortFirstDescending; }
  void SLSortFirstDescending(int value) { m_block.slSortFirstDescending = value; }
  int SLSortSecondDescending() const { return m_block.slSortSecondDescending; }
  void SLSortSecondDescending(int value) { m_block.slSortSecondDescending = value; }
  int SLSortThirdDescending() const { return m_block.slSortThirdDescending; }
  void SLSortThirdDescending(int value) { m_block.slSortThirdDescending = value; }
  eResultsRowsOrder RRFirstOrder() const { return m_block.rrFirstOrder; }
  void RRFirstOrder(eResultsRowsOrder value) { m_block.rrFirstOrder = value; }
  eResultsRowsOrder RRSecondOrder() const { return m_block.rrSecondOrder; }
  void RRSecondOrder(eResultsRowsOrder value) { m_block.rrSecondOrder = value; }
  eResultsRowsOrder RRThirdOrder() const { return m_block.rrThirdOrder; }
  void RRThirdOrder(eResultsRowsOrder value) { m_block.rrThirdOrder = value; }
  int RRSortFirstDescending() const { return m_block.rrSortFirstDescending; }
  // Outlasts `OnCreate`, whereas `SLSortFirstDescending` goes back to 0.
  void RRSortFirstDescending(int value) { m_block.rrSortFirstDescending = value; }
  int RRSortSecondDescending() const { return m_block.rrSortSecondDescending; }
  void RRSortSecondDescending(int value) { m_block.rrSortSecondDescending = value; }
  int RRSortThirdDescending() const { return m_block.rrSortThirdDescending; }
  void RRSortThirdDescending(int value) { m_block.rrSortThirdDescending = value; }

  // The axes of the peak's plot, and of the calibration curve's.

  int PeakXScalingIsValid() const { return m_block.peakXScalingIsValid; }
  // Leaves the limits alone, just as setting a limit leaves the flag alone, so the caller keeps
  // them in step.
  void PeakXScalingIsValid(int value) { m_block.peakXScalingIsValid = value; }
  int PeakYScalingIsValid() const { return m_block.peakYScalingIsValid; }
  void PeakYScalingIsValid(int value) { m_block.peakYScalingIsValid = value; }
  double PeakScalingTimeMin() const { return m_block.peakScalingTimeMin; }
  void PeakScalingTimeMin(double value) { m_block.peakScalingTimeMin = value; }
  double PeakScalingTimeMax() const { return m_block.peakScalingTimeMax; }
  void PeakScalingTimeMax(double value) { m_block.peakScalingTimeMax = value; }
  double PeakScalingIntensityMin() const { return m_block.peakScalingIntensityMin; }
  void PeakScalingIntensityMin(double value) { m_block.peakScalingIntensityMin = value; }
  double PeakScalingIntensityMax() const { return m_block.peakScalingIntensityMax; }
  void PeakScalingIntensityMax(double value) { m_block.peakScalingIntensityMax = value; }
  int ShowDefaultTimeMarkers() const { return m_block.showDefaultTimeMarkers; }
  void ShowDefaultTimeMarkers(int value) { m_block.showDefaultTimeMarkers = value; }
  int CalCurveXScalingIsValid() const { return m_block.calCurveXScalingIsValid; }
  void CalCurveXScalingIsValid(int value) { m_block.calCurveXScalingIsValid = value; }
  int CalCurveYScalingIsValid() const { return m_block.calCurveYScalingIsValid; }
  void CalCurveYScalingIsValid(int value) { m_block.calCurveYScalingIsValid = value; }
  double CalCurveAmtMin() const { return m_block.calCurveAmtMin; }
  void CalCurveAmtMin(double value) { m_block.calCurveAmtMin = value; }
  double CalCurveAmtMax() const { return m_block.calCurveAmtMax; }
  void CalCurveAmtMax(double value) { m_block.calCurveAmtMax = value; }
  double CalCurveIntensityMin() const { return m_block.calCurveIntensityMin; }
  void CalCurveIntensityMin(double value) { m_block.calCurveIntensityMin = value; }
  double CalCurveIntensityMax() const { return m_block.calCurveIntensityMax; }
  void CalCurveIntensityMax(double value) { m_block.calCurveIntensityMax = value; }

 private:
  // The block comes first and the name after it; reading relies on the same order.
  void Transfer(Archive& ar) override;

  QuanInfo m_block;
  CString m_componentName;
};

}  // namespace Vexmoor

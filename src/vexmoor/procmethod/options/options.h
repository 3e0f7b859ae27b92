/*
 * Keeps the method-wide quantitation settings in one fixed-layout record and, beside it, two
 * lists: the levels of a dilution series and the base amounts of components. The accessors pass
 * values straight to and from the record with no range checks. The lists grow and shrink
 * independently of each other and of the record, and nothing here brings one into line after a
 * change to another. The record is archived for old and new revisions alike, the lists from
 * revision 25 on.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/procmethod/calibration/level.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

/// Whether responses are relative to those of an internal standard.
enum class cal_standards : std::int32_t { Internal = 0, External = 1 };

// The values of these are the clients'.
enum class calibrate_as : std::int32_t {};
enum class void_time : std::int32_t {};
enum class report_as : std::int32_t {};
enum class chromatography_type : std::int32_t {};

// Stored and compared as one block, so field order and widths are part of the format; a new field
// belongs at the end, where older, shorter blocks still match the front. The padding fields fill
// the gaps before the doubles at bytes 24, 56 and 80 and are set to 0, as an unnamed gap could
// hold undefined bytes.
struct _options {
  cal_standards calibrationType = cal_standards::Internal;
  calibrate_as calibrateAs{};
  void_time voidTime{};
  report_as reportAs{};
  std::int32_t rejectOutliers = 0;
  std::int32_t padding20 = 0;
  double voidTimeValue = 0.0;
  double allowedDevPercent = 15.0;
  double searchWindow = 2.0;
  std::int32_t minScansInBaseline = 16;
  std::int32_t padding52 = 0;
  double initialNoiseScale = 2.0;
  double baseNoiseLimit = 0.1;
  std::int32_t bkgWidth = 2;
  std::int32_t padding76 = 0;
  double baseNoiseRejectionFactor = 2.0;
  // Sits at byte 88, the length that Transfer gives for blocks before revision 25.
  chromatography_type chromatographyType{};
  std::int32_t useAltPercentRSDCalc = 0;
  std::int32_t calLevelsManuallyChanged = 0;
  std::int32_t lowIntensityCutoff = 0;
};
// Fourteen four-byte fields, padding included, and six doubles: 56 + 48 = 104.
static_assert(sizeof(_options) == 104);
// Transfer relies on this offset as the length of blocks before revision 12.
static_assert(offsetof(_options, baseNoiseRejectionFactor) == 80);

/// The amount from which the dilutions of one component are reckoned.
class CDilBaseAmount : public CQDObject {
 public:
  double BaseAmount() const { return m_baseAmount; }
  void BaseAmount(double amount) { m_baseAmount = amount; }
  const CString& ComponentName() const { return m_componentName; }
  void ComponentName(const CString& text) { m_componentName = text; }

  // An amount counts together with its component, so equal amounts under different names are
  // unequal.
  bool operator==(const CDilBaseAmount& other) const {
    return SameBytes(m_baseAmount, other.m_baseAmount) && m_componentName == other.m_componentName;
  }

 private:
  void Transfer(Archive& ar) override;

  double m_baseAmount = 0.0;
  CString m_componentName;
};

/// The quantitation settings that hold for all components of a method.
class COptions : public CQDObject {
 public:
  /// Restores the defaults of everything but the two lists.
  int OnCreate() {
    // The empty braces bring in the initialisers of _options, which keeps the defaults in one
    // place.
    m_block = {};
    return 1;
  }

  cal_standards CalibrationType() const { return m_block.calibrationType; }
  void CalibrationType(cal_standards value) { m_block.calibrationType = value; }
  calibrate_as CalibrateAs() const { return m_block.calibrateAs; }
  void CalibrateAs(calibrate_as value) { m_block.calibrateAs = value; }
  void_time VoidTime() const { return m_block.voidTime; }
  void VoidTime(void_time value) { m_block.voidTime = value; }
  report_as ReportAs() const { return m_block.reportAs; }
  void ReportAs(report_as value) { m_block.reportAs = value; }
  int RejectOutliers() const { return m_block.rejectOutliers; }
  void RejectOutliers(int value) { m_block.rejectOutliers = value; }
  double VoidTimeValue() const { return m_block.voidTimeValue; }
  void VoidTimeValue(double value) { m_block.voidTimeValue = value; }
  double AllowedDevPercent() const { return m_block.allowedDevPercent; }
  void AllowedDevPercent(double value) { m_block.allowedDevPercent = value; }
  double SearchWindow() const { return m_block.searchWindow; }
  void SearchWindow(double value) { m_block.searchWindow = value; }
  int MinScansInBaseline() const { return m_block.minScansInBaseline; }
  void MinScansInBaseline(int value) { m_block.minScansInBaseline = value; }
  double InitialNoiseScale() const { return m_block.initialNoiseScale; }
  void InitialNoiseScale(double value) { m_block.initialNoiseScale = value; }
  double BaseNoiseLimit() const { return m_block.baseNoiseLimit; }
  void BaseNoiseLimit(double value) { m_block.baseNoiseLimit = value; }
  int BkgWidth() const { return m_block.bkgWidth; }
  void BkgWidth(int value) { m_block.bkgWidth = value; }
  double BaseNoiseRejectionFactor() const { return m_block.baseNoiseRejectionFactor; }
  void BaseNoiseRejectionFactor(double value) { m_block.baseNoiseRejectionFactor = value; }
  chromatography_type ChromatographyType() const { return m_block.chromatographyType; }
  void ChromatographyType(chromatography_type value) { m_block.chromatographyType = value; }
  int UseAltPercentRSDCalc() const { return m_block.useAltPercentRSDCalc; }
  void UseAltPercentRSDCalc(int value) { m_block.useAltPercentRSDCalc = value; }
  int CalLevelsManuallyChanged() const { return m_block.calLevelsManuallyChanged; }
  void CalLevelsManuallyChanged(int value) { m_block.calLevelsManuallyChanged = value; }
  int LowIntensityCutoff() const { return m_block.lowIntensityCutoff; }
  void LowIntensityCutoff(int value) { m_block.lowIntensityCutoff = value; }

  /// All of the above at once.
  _options OptsInfo() const { return m_block; }
  // Replaces the record as given, padding included. A caller should start from a default _options,
  // so that the padding stays 0 and does not upset a comparison of whole blocks.
  void OptsInfo(const _options& options) { m_block = options; }

  /// No longer an option: always 0.
  int IncludeSurrogates() const { return 0; }
  // Drops the value, so a client that still calls the setter sees no effect.
  void IncludeSurrogates(int /*include*/) {}

  // The levels of a dilution series.
  int NumDilFactors() const { return m_levels.GetSize(); }
  // Neither this nor the other level methods touch calLevelsManuallyChanged; the caller sets that
  // flag.
  void NumDilFactors(int count) { m_levels.SetSize(count); }
  CLevel& GetLevel(int index) { return m_levels[index]; }
  const CLevel& GetLevel(int index) const { return m_levels[index]; }
  void AddLevel(const CLevel& element) { m_levels.Add(element); }
  // Returns the new level in place, so the caller can fill it in without looking it up again.
  CLevel& InsertLevel(int index) { return detail::InsertDefault(m_levels, index); }
  void DeleteLevel(int index) { m_levels.RemoveAt(index); }

  int NumDilBaseAmount() const { return m_baseAmounts.GetSize(); }
  // Has no tie to NumDilFactors: the two lists may differ in length.
  void NumDilBaseAmount(int count) { m_baseAmounts.SetSize(count); }
  CDilBaseAmount& GetBaseAmount(int index) { return m_baseAmounts[index]; }
  const CDilBaseAmount& GetBaseAmount(int index) const { return m_baseAmounts[index]; }
  void AddBaseAmount(const CDilBaseAmount& element) { m_baseAmounts.Add(element); }
  CDilBaseAmount& InsertBaseAmount(int index) {
    return detail::InsertDefault(m_baseAmounts, index);
  }
  void DeleteBaseAmount(int index) { m_baseAmounts.RemoveAt(index); }

  // The two lists count as well as the record, so equal settings with different levels are
  // unequal.
  bool operator==(const COptions& other) const;

 private:
  void Transfer(Archive& ar) override;

  _options m_block;
  // Reading a method from before revision 25 leaves this list and the next as they were.
  QdraArray<CLevel> m_levels;
  QdraArray<CDilBaseAmount> m_baseAmounts;
};

}  // namespace Vexmoor

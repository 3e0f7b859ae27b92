// Which columns a client shows in the two grids of a quantitation file.
#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

struct SampleColumns {
  DWORD shown = 0x7F;  ///< a bit for each column
  DWORD unused = 0;
};
static_assert(sizeof(SampleColumns) == 8);

struct ResultColumns {
  DWORD shown = 0x1FFFF;  ///< a bit for each column
  DWORD unused = 0;
};
static_assert(sizeof(ResultColumns) == 8);

namespace detail {

template <class Block>
class Columns : public CQDObject {
 public:
  /// Shows every column.
  int OnCreate() {
    m_block.shown = Block().shown;
    return 1;
  }

  /// 1 when all of the mask's columns are hidden.
  int IsHidden(DWORD mask) const { return (m_block.shown & mask) == 0; }
  void ToggleState(DWORD mask) { m_block.shown ^= mask; }
  int AllColumnsHidden() const { return m_block.shown == 0; }

 protected:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

}  // namespace detail

/// The columns of the sample list.
class CSampleColumns : public detail::Columns<SampleColumns> {
 public:
  enum Column : DWORD {
    kSampleType = 1U << 0,
    kFileName = 1U << 1,
    kSampleID = 1U << 2,
    kPath = 1U << 3,
    kLevel = 1U << 4,
    kISTDAmount = 1U << 5,
    kDilFactor = 1U << 6,
  };

  SampleColumns& rSampleColumns() { return m_block; }
  const SampleColumns& rSampleColumns() const { return m_block; }
  /// Shows every column.
  void ClearAllSampleColumns() { OnCreate(); }
  void HideAllSampleColumns() { m_block.shown = 0; }

  int IsSampleHidden() const { return IsHidden(kSampleType); }
  void ToggleColSampleType() { ToggleState(kSampleType); }
  int IsFileNameHidden() const { return IsHidden(kFileName); }
  void ToggleFileName() { ToggleState(kFileName); }
  int IsSampleIDHidden() const { return IsHidden(kSampleID); }
  void ToggleColSampleID() { ToggleState(kSampleID); }
  int IsPathHidden() const { return IsHidden(kPath); }
  void ToggleColPath() { ToggleState(kPath); }
  int IsLevelHidden() const { return IsHidden(kLevel); }
  void ToggleColLevel() { ToggleState(kLevel); }
  int IsISTDAmountHidden() const { return IsHidden(kISTDAmount); }
  void ToggleISTDAmount() { ToggleState(kISTDAmount); }
  int IsDilFactorHidden() const { return IsHidden(kDilFactor); }
  void ToggleDilFactor() { ToggleState(kDilFactor); }
};

/// The columns of the result list.
class CResultColumns : public detail::Columns<ResultColumns> {
 public:
  enum Column : DWORD {
    kFileName = 1U << 0,
    kSampleType = 1U << 1,
    kSampleName = 1U << 2,
    kIntegType = 1U << 3,
    kArea = 1U << 4,
    kISTDArea = 1U << 5,
    kAreaRatio = 1U << 6,
    kSpecifiedAmount = 1U << 7,
    kCalcAmount = 1U << 8,
    kPercentDiff = 1U << 9,
    kPercentRSD = 1U << 10,
    kPeakStatus = 1U << 11,
    kLevel = 1U << 12,
    kUnits = 1U << 13,
    kRT = 1U << 14,
    kSampleID = 1U << 15,
    kExclude = 1U << 16,
  };

  ResultColumns& rResultColumns() { return m_block; }
  const ResultColumns& rResultColumns() const { return m_block; }
  /// Shows every column.
  void ClearAllResultColumns() { OnCreate(); }
  void HideAllResultColumns() { m_block.shown = 0; }

  int IsFileNameHidden() const { return IsHidden(kFileName); }
  void ToggleFileName() { ToggleState(kFileName); }
  int IsSampleTypeHidden() const { return IsHidden(kSampleType); }
  void ToggleSampleType() { ToggleState(kSampleType); }
  int IsSampleNameHidden() const { return IsHidden(kSampleName); }
  void ToggleSampleName() { ToggleState(kSampleName); }
  int IsIntegTypeHidden() const { return IsHidden(kIntegType); }
  void ToggleIntegType() { ToggleState(kIntegType); }
  int IsAreaHidden() const { return IsHidden(kArea); }
  void ToggleAreaOn() { ToggleState(kArea); }
  int IsISTDAreaHidden() const { return IsHidden(kISTDArea); }
  void ToggleISTDArea() { ToggleState(kISTDArea); }
  int IsAreaRatioHidden() const { return IsHidden(kAreaRatio); }
  void ToggleAreaRatio() { ToggleState(kAreaRatio); }
  int IsSpecifiedAmountHidden() const { return IsHidden(kSpecifiedAmount); }
  void ToggleSpecifiedAmount() { ToggleState(kSpecifiedAmount); }
  int IsCalcAmountHidden() const { return IsHidden(kCalcAmount); }
  void ToggleCalcAmount() { ToggleState(kCalcAmount); }
  int IsPercentDiffHidden() const { return IsHidden(kPercentDiff); }
  void TogglePercentDiff() { ToggleState(kPercentDiff); }
  int IsPercentRSDHidden() const { return IsHidden(kPercentRSD); }
  void TogglePercentRSD() { ToggleState(kPercentRSD); }
  int IsPeakStatusHidden() const { return IsHidden(kPeakStatus); }
  void TogglePeakStatus() { ToggleState(kPeakStatus); }
  int IsLevelHidden() const { return IsHidden(kLevel); }
  void ToggleLevel() { ToggleState(kLevel); }
  int IsUnitsHidden() const { return IsHidden(kUnits); }
  void ToggleUnits() { ToggleState(kUnits); }
  int IsRTHidden() const { return IsHidden(kRT); }
  void ToggleRT() { ToggleState(kRT); }
  int IsSampleIDHidden() const { return IsHidden(kSampleID); }
  void ToggleSampleID() { ToggleState(kSampleID); }
  int IsExcludeHidden() const { return IsHidden(kExclude); }
  void ToggleExclude() { ToggleState(kExclude); }
};

}  // namespace Vexmoor

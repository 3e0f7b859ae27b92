#pragma once

#include "vexmoor/procmethod/detection/peak_detection_info.h"
#include "vexmoor/procmethod/detection/pelkor_event.h"
#include "vexmoor/procmethod/record_helpers.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/mass_range.h"

namespace Vexmoor {

/// How a method finds the peaks of a whole chromatogram. Clients do the detecting.
class CPeakDetection : public CQDObject {
 public:
  CPeakDetection() { OnCreate(); }

  /// Restores the defaults of the numbers and the name, and keeps exactly one mass range.
  int OnCreate();

  const CString& Component() const { return m_component; }
  void Component(const CString& text) { m_component = text; }

  // The trace that is searched.

  CFilter& ScanFilter() { return m_filter; }
  const CFilter& ScanFilter() const { return m_filter; }
  const CFilter* ScanFilterPtr() const { return &m_filter; }
  int NumberMassRanges() const { return m_massRanges.GetSize(); }
  void NumberMassRanges(int count) { m_massRanges.SetSize(count); }
  CMassRange& operator[](int index) { return m_massRanges[index]; }
  const CMassRange& operator[](int index) const { return m_massRanges[index]; }
  int NumberMassRanges2() const { return m_massRanges2.GetSize(); }
  void NumberMassRanges2(int count) { m_massRanges2.SetSize(count); }
  CMassRange& MassRanges2(int index) { return m_massRanges2[index]; }
  const CMassRange& MassRanges2(int index) const { return m_massRanges2[index]; }
  double TraceDelay() const { return m_block.traceDelay; }
  void TraceDelay(double value) { m_block.traceDelay = value; }
  ChroTraceTypes Trace1Type() const { return m_block.trace1Type; }
  void Trace1Type(ChroTraceTypes value) { m_block.trace1Type = value; }
  ChroTraceTypes Trace2Type() const { return m_block.trace2Type; }
  void Trace2Type(ChroTraceTypes value) { m_block.trace2Type = value; }
  ChroTraceOperator TraceOperator() const { return m_block.traceOperator; }
  void TraceOperator(ChroTraceOperator value) { m_block.traceOperator = value; }
  /// The setter ignores the status controller and unknown types.
  VirtualDeviceType DetectorType() const { return m_block.detectorType; }
  void DetectorType(VirtualDeviceType type) {
    if (detail::IsDetectorType(type)) m_block.detectorType = type;
  }
  int IsMassRangeTrace() const { return Trace1Type() == ChroTraceTypes::MassRange; }
  int IsTICTrace() const { return Trace1Type() == ChroTraceTypes::TIC; }
  int IsBasePeakTrace() const { return Trace1Type() == ChroTraceTypes::BasePeak; }
  int IsUVTrace() const { return IsPDATraceType(Trace1Type()) || IsChannelTraceType(Trace1Type()); }
  int MassPrecision() const { return m_block.massPrecision; }
  void MassPrecision(int value) { m_block.massPrecision = value; }
  double MassTolerance() const { return m_block.massTolerance; }
  void MassTolerance(double value) { m_block.massTolerance = value; }
  ToleranceUnit MassToleranceUnits() const { return m_block.massToleranceUnits; }
  void MassToleranceUnits(ToleranceUnit value) { m_block.massToleranceUnits = value; }
  int MassInclRefAndExceptionPeaks() const { return m_block.massInclRefAndExceptionPeaks; }
  void MassInclRefAndExceptionPeaks(int value) { m_block.massInclRefAndExceptionPeaks = value; }

  // Finding and integrating peaks.

  ePeakDetectionAlgorithm PeakDetectionAlgorithm() const { return m_block.peakDetectionAlgorithm; }
  void PeakDetectionAlgorithm(ePeakDetectionAlgorithm value) {
    m_block.peakDetectionAlgorithm = value;
  }
  int EnableDetection() const { return m_block.enableDetection; }
  void EnableDetection(int value) { m_block.enableDetection = value; }
  int MassRequired() const { return m_block.massRequired; }
  void MassRequired(int value) { m_block.massRequired = value; }
  double PercentMassesFound() const { return m_block.percentMassesFound; }
  void PercentMassesFound(double value) { m_block.percentMassesFound = value; }
  double MinPeakSeparation() const { return m_block.minPeakSeparation; }
  void MinPeakSeparation(double value) { m_block.minPeakSeparation = value; }
  double PercentLargestPeak() const { return m_block.percentLargestPeak; }
  void PercentLargestPeak(double value) { m_block.percentLargestPeak = value; }
  double PercentComponentPeak() const { return m_block.percentComponentPeak; }
  void PercentComponentPeak(double value) { m_block.percentComponentPeak = value; }
  peak_percent PeakPercent() const { return m_block.peakPercent; }
  void PeakPercent(peak_percent value) { m_block.peakPercent = value; }
  int SmoothingPoints() const { return m_block.smoothingPoints; }
  void SmoothingPoints(int value) { m_block.smoothingPoints = value; }
  int ValleyDetection() const { return m_block.valleyDetection; }
  void ValleyDetection(int value) { m_block.valleyDetection = value; }
  double BkgUpdateRate() const { return m_block.bkgUpdateRate; }
  void BkgUpdateRate(double value) { m_block.bkgUpdateRate = value; }
  int BkgWidth() const { return m_block.bkgWidth; }
  void BkgWidth(int value) { m_block.bkgWidth = value; }
  int WindowSize() const { return m_block.windowSize; }
  void WindowSize(int value) { m_block.windowSize = value; }
  int FilterWidth() const { return m_block.filterWidth; }
  void FilterWidth(int value) { m_block.filterWidth = value; }
  double SNThreshold() const { return m_block.snThreshold; }
  void SNThreshold(double value) { m_block.snThreshold = value; }
  int ConstrainPeak() const { return m_block.constrainPeak; }
  void ConstrainPeak(int value) { m_block.constrainPeak = value; }
  double PeakHeightPercentage() const { return m_block.peakHeightPercentage; }
  void PeakHeightPercentage(double value) { m_block.peakHeightPercentage = value; }
  double TailingFactor() const { return m_block.tailingFactor; }
  void TailingFactor(double value) { m_block.tailingFactor = value; }
  double ValleyThreshold() const { return m_block.valleyThreshold; }
  void ValleyThreshold(double value) { m_block.valleyThreshold = value; }
  double ValleyDepth() const { return m_block.valleyDepth; }
  void ValleyDepth(double value) { m_block.valleyDepth = value; }
  double PeakSNRCutoff() const { return m_block.peakSNRCutoff; }
  void PeakSNRCutoff(double value) { m_block.peakSNRCutoff = value; }
  double ExpectedPeakWidth() const { return m_block.expectedPeakWidth; }
  void ExpectedPeakWidth(double value) { m_block.expectedPeakWidth = value; }
  double DisplayWindowWidth() const { return m_block.displayWindowWidth; }
  void DisplayWindowWidth(double value) { m_block.displayWindowWidth = value; }
  double BaseSNR() const { return m_block.baseSNR; }
  void BaseSNR(double value) { m_block.baseSNR = value; }

  // Which peaks are kept.

  int LimitPeakEnabled() const { return m_block.limitPeakEnabled; }
  void LimitPeakEnabled(int value) { m_block.limitPeakEnabled = value; }
  limit_peaks LimitPeakMethod() const { return m_block.limitPeakMethod; }
  void LimitPeakMethod(limit_peaks value) { m_block.limitPeakMethod = value; }
  double PeaksNumber() const { return m_block.peaksNumber; }
  void PeaksNumber(double value) { m_block.peaksNumber = value; }
  int RelPeakEnabled() const { return m_block.relPeakEnabled; }
  void RelPeakEnabled(int value) { m_block.relPeakEnabled = value; }
  double RTStart() const { return m_block.rtStart; }
  void RTStart(double value) { m_block.rtStart = value; }
  double RTEnd() const { return m_block.rtEnd; }
  void RTEnd(double value) { m_block.rtEnd = value; }

  // The TRIX algorithm.

  eTRIXNoiseType NoiseType() const { return m_block.noiseType; }
  void NoiseType(eTRIXNoiseType value) { m_block.noiseType = value; }
  int TRIXMinPeakWidth() const { return m_block.trixMinPeakWidth; }
  void TRIXMinPeakWidth(int value) { m_block.trixMinPeakWidth = value; }
  int PeakNoiseFactor() const { return m_block.peakNoiseFactor; }
  void PeakNoiseFactor(int value) { m_block.peakNoiseFactor = value; }
  int BaselineWindow() const { return m_block.baselineWindow; }
  void BaselineWindow(int value) { m_block.baselineWindow = value; }
  int MultipletResolution() const { return m_block.multipletResolution; }
  void MultipletResolution(int value) { m_block.multipletResolution = value; }
  int AreaTailExtension() const { return m_block.areaTailExtension; }
  void AreaTailExtension(int value) { m_block.areaTailExtension = value; }
  int AreaNoiseFactor() const { return m_block.areaNoiseFactor; }
  void AreaNoiseFactor(int value) { m_block.areaNoiseFactor = value; }
  int AreaScanWindow() const { return m_block.areaScanWindow; }
  void AreaScanWindow(int value) { m_block.areaScanWindow = value; }
  int TRIXConstrainPeak() const { return m_block.trixConstrainPeak; }
  void TRIXConstrainPeak(int value) { m_block.trixConstrainPeak = value; }
  double TRIXPeakHeightPercentage() const { return m_block.trixPeakHeightPercentage; }
  void TRIXPeakHeightPercentage(double value) { m_block.trixPeakHeightPercentage = value; }
  double TRIXTailingFactor() const { return m_block.trixTailingFactor; }
  void TRIXTailingFactor(double value) { m_block.trixTailingFactor = value; }

  // Where noise is measured.

  int ManualRegionDetection() const { return m_block.manualRegionDetection; }
  void ManualRegionDetection(int value) { m_block.manualRegionDetection = value; }
  double NoiseLoRange() const { return m_block.noiseLoRange; }
  void NoiseLoRange(double value) { m_block.noiseLoRange = value; }
  double NoiseHiRange() const { return m_block.noiseHiRange; }
  void NoiseHiRange(double value) { m_block.noiseHiRange = value; }
  int RMSDetection() const { return m_block.rmsDetection; }
  void RMSDetection(int value) { m_block.rmsDetection = value; }
  double NoiseLoIntensityRange() const { return m_block.noiseLoIntensityRange; }
  void NoiseLoIntensityRange(double value) { m_block.noiseLoIntensityRange = value; }
  double NoiseHiIntensityRange() const { return m_block.noiseHiIntensityRange; }
  void NoiseHiIntensityRange(double value) { m_block.noiseHiIntensityRange = value; }

  CPelkorEventList& PelkorEventList() { return m_events; }
  const CPelkorEventList& PelkorEventList() const { return m_events; }
  void PelkorEventList(const CPelkorEventList& events) { m_events = events; }

  /// All numbers at once: the record's own, and copied into it.
  PeakDetectionInfo* PeakDetectInfo() { return &m_block; }
  const PeakDetectionInfo* PeakDetectInfo() const { return &m_block; }
  void PeakDetectInfo(const PeakDetectionInfo* info) { m_block = detail::Pointee(info); }

  bool operator==(const CPeakDetection& other) const;

 private:
  void Transfer(Archive& ar) override;
  void FillWhatOldRevisionsLack(const Archive& ar);
  void TranslateOldTrace(const Archive& ar);

  PeakDetectionInfo m_block;
  CFilter m_filter;
  CString m_component;
  QdraArray<CMassRange> m_massRanges;
  QdraArray<CMassRange> m_massRanges2;
  CPelkorEventList m_events;
};

}  // namespace Vexmoor

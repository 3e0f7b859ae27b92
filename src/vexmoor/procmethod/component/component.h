/*
 * Keeps the settings of one compound in three kinds of store: numbers and enumerations in one flat
 * block, texts in members of their own, and variable-length parts in lists. Most short accessors
 * pass straight through to these, so values are corrected elsewhere, chiefly after reading. The
 * component type steers much of the rest, including which parts are stored. Calibration starts
 * from the levels and their replicates, which the `CalGet` family walks with one cursor shared by
 * the whole object; `ResetCounters` puts that cursor back to the start.
 */
#pragma once

#include "vexmoor/core/to_be_read.h"
#include "vexmoor/platform/numeric.h"
#include "vexmoor/procmethod/calibration/cali_curve.h"
#include "vexmoor/procmethod/calibration/level.h"
#include "vexmoor/procmethod/component/component_info.h"
#include "vexmoor/procmethod/component/ion_ratio.h"
#include "vexmoor/procmethod/detection/pelkor_event.h"
#include "vexmoor/procmethod/record_helpers.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/mass_range.h"
#include "vexmoor/scanevent/mi_pair.h"

namespace Vexmoor {

/// A compound that a processing method looks for: where its peak is, how that is integrated, and
/// how its response is turned into an amount.
///
/// Members that add to a list store a copy; an index outside a list throws
/// `std::invalid_argument`. Copying and assigning pass over the calibration cursor, and comparing
/// passes over `ISTDReference` and the ion ratios.
class CComponentIO : public CQDObject {
 public:
  // `OnCreate` does not touch the filter, the lists or the events, which is enough here because
  // they have just been constructed.
  CComponentIO() { OnCreate(); }
  // Skips `OnCreate`, so the name stays empty and the configured mass tolerance is not applied. It
  // suits an object whose contents are about to be replaced by `Transfer`.
  explicit CComponentIO(detail::ToBeRead /*tag*/) {}

  /// Restores the defaults of the texts and of the numbers, except for the detector type.
  int OnCreate();

  // The cursor takes no part either, so walking through the replicates does not make two equal
  // components differ.
  bool operator==(const CComponentIO& other) const;

  // What it is, and the components that it refers to by name.

  /// Once a document holds the component, rename it through the document.
  const CString& ComponentName() const { return m_componentName; }
  // Changes this object's text alone. Other components may refer to this one through
  // `ISTDReference` or `RTReference`, and those texts would keep the old name.
  void ComponentName(const CString& text) { m_componentName = text; }
  const CString& Keys() const { return m_keys; }
  void Keys(const CString& text) { m_keys = text; }
  component_type TypeIndex() const { return m_block.typeIndex; }
  // The type also selects the stored form. A change to a type that is neither quantified nor an
  // internal standard means that the next write leaves out the calibration and QC levels, although
  // they remain in memory.
  void TypeIndex(component_type value) { m_block.typeIndex = value; }
  /// Targets and surrogates are the components whose amounts are wanted.
  bool IsQuantified() const {
    // `Transfer` uses this test to decide whether the calibration units, the internal standard
    // reference and the levels are stored, so changing it changes the file layout.
    return TypeIndex() == component_type::Target || TypeIndex() == component_type::Surrogate;
  }
  const CString& ISTDReference() const { return m_istdReference; }
  // Stored for quantified components and, from revision 47 on, for internal standards. For other
  // types the text lives in memory alone.
  void ISTDReference(const CString& text) { m_istdReference = text; }
  const CString& RTReference() const { return m_rtReference; }
  void RTReference(const CString& text) { m_rtReference = text; }
  int AdjustExpectedRT() const { return m_block.adjustExpectedRT; }
  void AdjustExpectedRT(int value) { m_block.adjustExpectedRT = value; }
  int UseAsRTReference() const { return m_block.useAsRTReference; }
  void UseAsRTReference(int value) { m_block.useAsRTReference = value; }

  // The trace that carries it.

  CFilter& ScanFilter() { return m_filter; }
  const CFilter& ScanFilter() const { return m_filter; }
  // Points to the member itself, so it is never null and must not be deleted or used after this
  // component is gone.
  const CFilter* ScanFilterPtr() const { return &m_filter; }
  int NumMassRanges() const { return m_massRanges.GetSize(); }
  void NumMassRanges(int count) { m_massRanges.SetSize(count); }
  // The subscript means the first list of mass ranges; the second is reached through
  // `MassRanges2`.
  CMassRange& operator[](int index) { return m_massRanges[index]; }
  const CMassRange& operator[](int index) const { return m_massRanges[index]; }
  /// By low mass. No sort here is stable.
  void SortMassRanges();
  int NumMassRanges2() const { return m_massRanges2.GetSize(); }
  // The second list is stored from revision 25 on, whereas the first is part of every revision.
  void NumMassRanges2(int count) { m_massRanges2.SetSize(count); }
  CMassRange& MassRanges2(int index) { return m_massRanges2[index]; }
  const CMassRange& MassRanges2(int index) const { return m_massRanges2[index]; }
  ChroTraceTypes Trace1Type() const { return m_block.trace1Type; }
  // When a file older than revision 25 is read, this becomes `MassRange` if the component has mass
  // ranges, and the default otherwise.
  void Trace1Type(ChroTraceTypes value) { m_block.trace1Type = value; }
  ChroTraceTypes Trace2Type() const { return m_block.trace2Type; }
  void Trace2Type(ChroTraceTypes value) { m_block.trace2Type = value; }
  ChroTraceOperator TraceOperator() const { return m_block.traceOperator; }
  void TraceOperator(ChroTraceOperator value) { m_block.traceOperator = value; }
  /// The setter ignores the status controller and unknown types.
  VirtualDeviceType DetectorType() const { return m_block.detectorType; }
  void DetectorType(VirtualDeviceType type) {
    // A rejected type leaves the previous one in place without any signal, so a caller that must
    // know has to read the value back.
    if (detail::IsDetectorType(type)) m_block.detectorType = type;
  }
  double DetectorDelay() const { return m_block.detectorDelay; }
  void DetectorDelay(double value) { m_block.detectorDelay = value; }
  int MassPrecision() const { return m_block.massPrecision; }
  void MassPrecision(int value) { m_block.massPrecision = value; }
  double MassTolerance() const { return m_block.massTolerance; }
  // The number has a meaning only together with `MassToleranceUnits`. `OnCreate` replaces it with
  // the configured tolerance, and reading a file older than revision 43 replaces it with the old
  // one.
  void MassTolerance(double value) { m_block.massTolerance = value; }
  ToleranceUnit MassToleranceUnits() const { return m_block.massToleranceUnits; }
  // Changes the unit without converting the tolerance: a tolerance of 5 remains 5 in the new unit,
  // so set both when switching.
  void MassToleranceUnits(ToleranceUnit value) { m_block.massToleranceUnits = value; }
  int MassInclRefAndExceptionPeaks() const { return m_block.massInclRefAndExceptionPeaks; }
  void MassInclRefAndExceptionPeaks(int value) { m_block.massInclRefAndExceptionPeaks = value; }

  // Finding and integrating its peak.

  double UserEnteredRT() const { return m_block.userEnteredRT; }
  void UserEnteredRT(double value) { m_block.userEnteredRT = value; }
  double RTSearchWindow() const { return m_block.rtSearchWindow; }
  void RTSearchWindow(double value) { m_block.rtSearchWindow = value; }
  double SNThreshold() const { return m_block.snThreshold; }
  void SNThreshold(double value) { m_block.snThreshold = value; }
  double FitThreshold() const { return m_block.fitThreshold; }
  void FitThreshold(double value) { m_block.fitThreshold = value; }
  peak_det_index PeakDetectionIndex() const { return m_block.peakDetectionIndex; }
  // Not checked here, but a stored value above `NearestRT` turns into `HighestPeak` on reading.
  void PeakDetectionIndex(peak_det_index value) { m_block.peakDetectionIndex = value; }
  int SmoothingPoints() const { return m_block.smoothingPoints; }
  // Zero is accepted here and returned until the component is stored and read back, when it
  // becomes 1.
  void SmoothingPoints(int value) { m_block.smoothingPoints = value; }
  int ValleyDetection() const { return m_block.valleyDetection; }
  void ValleyDetection(int value) { m_block.valleyDetection = value; }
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
  double BaseSNR() const { return m_block.baseSNR; }
  void BaseSNR(double value) { m_block.baseSNR = value; }
  double ExpectedPeakWidth() const { return m_block.expectedPeakWidth; }
  void ExpectedPeakWidth(double value) { m_block.expectedPeakWidth = value; }
  double DisplayWindowWidth() const { return m_block.displayWindowWidth; }
  void DisplayWindowWidth(double value) { m_block.displayWindowWidth = value; }
  ePeakDetectionAlgorithm PeakDetectionAlgorithm() const { return m_block.peakDetectionAlgorithm; }
  // Does not touch the parameters of any algorithm, so switching back finds them as they were.
  // Files older than revision 35 are read with `Origo`.
  void PeakDetectionAlgorithm(ePeakDetectionAlgorithm value) {
    m_block.peakDetectionAlgorithm = value;
  }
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
  // This field and the two below are separate from `ConstrainPeak`, `PeakHeightPercentage` and
  // `TailingFactor`. Setting one of a pair does not change the other.
  int TRIXConstrainPeak() const { return m_block.trixConstrainPeak; }
  void TRIXConstrainPeak(int value) { m_block.trixConstrainPeak = value; }
  double TRIXPeakHeightPercentage() const { return m_block.trixPeakHeightPercentage; }
  void TRIXPeakHeightPercentage(double value) { m_block.trixPeakHeightPercentage = value; }
  double TRIXTailingFactor() const { return m_block.trixTailingFactor; }
  void TRIXTailingFactor(double value) { m_block.trixTailingFactor = value; }
  // A file older than revision 56 gives the default here, whatever its block contains.
  int ManualRegionDetection() const { return m_block.manualRegionDetection; }
  void ManualRegionDetection(int value) { m_block.manualRegionDetection = value; }
  double NoiseLoRange() const { return m_block.noiseLoRange; }
  void NoiseLoRange(double value) { m_block.noiseLoRange = value; }
  double NoiseHiRange() const { return m_block.noiseHiRange; }
  void NoiseHiRange(double value) { m_block.noiseHiRange = value; }
  int RMSDetection() const { return m_block.rmsDetection; }
  void RMSDetection(int value) { m_block.rmsDetection = value; }
  CPelkorEventList& PelkorEventList() { return m_events; }
  const CPelkorEventList& PelkorEventList() const { return m_events; }
  // Replaces the whole list of events, while the non-const getter allows single changes in place.
  // Events are stored from revision 40 on.
  void PelkorEventList(const CPelkorEventList& events) { m_events = events; }

  // The spectrum that identifies it.

  int NumMIPairs() const { return m_pairs.GetSize(); }
  void NumMIPairs(int count) { m_pairs.SetSize(count); }
  CMIPair& GetMIPair(int index) { return m_pairs[index]; }
  const CMIPair& GetMIPair(int index) const { return m_pairs[index]; }
  void AddMIPair(const CMIPair& element) { m_pairs.Add(element); }
  // Returns a reference to the new default element, which the caller then fills in; `AddMIPair`
  // takes a finished one instead.
  CMIPair& InsertMIPair(int index) { return detail::InsertDefault(m_pairs, index); }
  // The pairs behind it move down by one, so a loop that deletes several should run from the
  // highest index to the lowest.
  void DeleteMIPair(int index) { m_pairs.RemoveAt(index); }
  /// By mass.
  void SortMIPairs();
  int ForwardThreshold() const { return m_block.forwardThreshold; }
  void ForwardThreshold(int value) { m_block.forwardThreshold = value; }
  int ReverseThreshold() const { return m_block.reverseThreshold; }
  void ReverseThreshold(int value) { m_block.reverseThreshold = value; }
  int MatchThreshold() const { return m_block.matchThreshold; }
  void MatchThreshold(int value) { m_block.matchThreshold = value; }

  // Confirmation by ion ratios.

  int IonRatioConfirmation() const { return m_block.ionRatioConfirmation; }
  void IonRatioConfirmation(int value) { m_block.ionRatioConfirmation = value; }
  int Standard() const { return m_block.standard; }
  void Standard(int value) { m_block.standard = value; }
  ion_ratio_method IonRatioMethod() const { return m_block.ionRatioMethod; }
  // The value holds for the life of the object but does not outlast a file:
  // `NormaliseAfterReading` puts the default in its place for every revision.
  void IonRatioMethod(ion_ratio_method value) { m_block.ionRatioMethod = value; }
  ion_ratio_window IonRatioWndType() const { return m_block.ionRatioWndType; }
  void IonRatioWndType(ion_ratio_window value) { m_block.ionRatioWndType = value; }
  double QualifierionCoelution() const { return m_block.qualifierionCoelution; }
  void QualifierionCoelution(double value) { m_block.qualifierionCoelution = value; }
  int NumIonRatioTests() const { return m_ionRatioTests.GetSize(); }
  void NumIonRatioTests(int count) { m_ionRatioTests.SetSize(count); }
  // A second name for the number of ion ratio tests, not a count of its own. Setting it resizes
  // that same list.
  int NumIonRatioConfirmIons() const { return NumIonRatioTests(); }
  void NumIonRatioConfirmIons(int count) { NumIonRatioTests(count); }
  CIonRatioTest& IonRatioTest(int index) { return m_ionRatioTests[index]; }
  const CIonRatioTest& IonRatioTest(int index) const { return m_ionRatioTests[index]; }
  void AddIRCEnrty(const CIonRatioTest& test) { m_ionRatioTests.Add(test); }
  CIonRatioTest& InsertIRCEntry(int index) { return detail::InsertDefault(m_ionRatioTests, index); }
  void DeleteIRCEntry(int index) { m_ionRatioTests.RemoveAt(index); }
  int NumberOfIonRatios() const { return m_ionRatios.GetSize(); }
  // The ratios form a list apart from the tests, and changing the size of one does not affect the
  // other. Nothing here keeps the two equally long.
  void NumberOfIonRatios(int count) { m_ionRatios.SetSize(count); }
  CIonRatio& IonRatio(int index) { return m_ionRatios[index]; }
  const CIonRatio& IonRatio(int index) const { return m_ionRatios[index]; }
  void AddIonRatio(const CIonRatio* ratio) { m_ionRatios.Add(detail::Pointee(ratio)); }
  void DeleteIonRatio(int index) { m_ionRatios.RemoveAt(index); }
  // The tests and the confirmation settings stay.
  void DeleteAllIonRatios() { m_ionRatios.SetSize(0); }

  // Peak purity.

  int EnableDetection() const { return m_block.enableDetection; }
  void EnableDetection(int value) { m_block.enableDetection = value; }
  int ScanThreshold() const { return m_block.scanThreshold; }
  void ScanThreshold(int value) { m_block.scanThreshold = value; }
  double DesiredPeakCoverage() const { return m_block.desiredPeakCoverage; }
  void DesiredPeakCoverage(double value) { m_block.desiredPeakCoverage = value; }
  int LimitWaveRange() const { return m_block.limitWaveRange; }
  void LimitWaveRange(int value) { m_block.limitWaveRange = value; }
  void GetWaveRange(double& low, double& high) const {
    low = m_block.waveRangeLow;
    high = m_block.waveRangeHigh;
  }
  // Both ends are stored as given, without ordering them: after `SetWaveRange(400, 200)` the
  // getter reports low 400 and high 200.
  void SetWaveRange(double low, double high) {
    m_block.waveRangeLow = low;
    m_block.waveRangeHigh = high;
  }

  // Limits beyond which results are flagged.

  double AreaFlagThreshold() const { return m_block.areaFlagThreshold; }
  void AreaFlagThreshold(double value) { m_block.areaFlagThreshold = value; }
  double HeightFlagThreshold() const { return m_block.heightFlagThreshold; }
  void HeightFlagThreshold(double value) { m_block.heightFlagThreshold = value; }
  double AreaFlagPercentThreshold() const { return m_block.areaFlagPercentThreshold; }
  void AreaFlagPercentThreshold(double value) { m_block.areaFlagPercentThreshold = value; }
  double HeightFlagPercentThreshold() const { return m_block.heightFlagPercentThreshold; }
  void HeightFlagPercentThreshold(double value) { m_block.heightFlagPercentThreshold = value; }
  double R_Squared() const { return m_block.rSquared; }
  void R_Squared(double value) { m_block.rSquared = value; }
  double LimitDetection() const { return m_block.limitDetection; }
  void LimitDetection(double value) { m_block.limitDetection = value; }
  double LimitQuantitation() const { return m_block.limitQuantitation; }
  void LimitQuantitation(double value) { m_block.limitQuantitation = value; }
  double LinearityLimit() const { return m_block.linearityLimit; }
  void LinearityLimit(double value) { m_block.linearityLimit = value; }
  double CarryOverLimit() const { return m_block.carryOverLimit; }
  void CarryOverLimit(double value) { m_block.carryOverLimit = value; }
  double SpikeAmount() const { return m_block.spikeAmount; }
  void SpikeAmount(double value) { m_block.spikeAmount = value; }
  double SpikeUpperRecovery() const { return m_block.spikeUpperRecovery; }
  void SpikeUpperRecovery(double value) { m_block.spikeUpperRecovery = value; }
  double SpikeLowerRecovery() const { return m_block.spikeLowerRecovery; }
  void SpikeLowerRecovery(double value) { m_block.spikeLowerRecovery = value; }

  // System suitability.

  int ResThreshold() const { return SaturatingCast(m_block.resThreshold); }
  void ResThreshold(int value) { m_block.resThreshold = value; }
  // The stored field can hold values that an `int` cannot. The cast holds these at the nearest
  // limit, so 3000000000 would read as 2147483647. The other getters in this group that use the
  // cast follow the same rule.
  int SymmetryTake() const { return SaturatingCast(m_block.symmetryTake); }
  void SymmetryTake(int value) { m_block.symmetryTake = value; }
  int SymmetryThreshold() const { return SaturatingCast(m_block.symmetryThreshold); }
  void SymmetryThreshold(int value) { m_block.symmetryThreshold = value; }
  double MinPeakWidth() const { return m_block.minPeakWidth; }
  void MinPeakWidth(double value) { m_block.minPeakWidth = value; }
  double MaxPeakWidth() const { return m_block.maxPeakWidth; }
  void MaxPeakWidth(double value) { m_block.maxPeakWidth = value; }
  int DetectWidth() const { return SaturatingCast(m_block.detectWidth); }
  void DetectWidth(int value) { m_block.detectWidth = value; }
  int TailingMeasured() const { return SaturatingCast(m_block.tailingMeasured); }
  void TailingMeasured(int value) { m_block.tailingMeasured = value; }
  double TailingFailureThreshold() const { return m_block.tailingFailureThreshold; }
  void TailingFailureThreshold(double value) { m_block.tailingFailureThreshold = value; }
  int ColumnMeasure() const { return SaturatingCast(m_block.columnMeasure); }
  void ColumnMeasure(int value) { m_block.columnMeasure = value; }
  double ColumnFailureThreshold() const { return m_block.columnFailureThreshold; }
  void ColumnFailureThreshold(double value) { m_block.columnFailureThreshold = value; }
  double BaselineClipping() const { return m_block.baselineClipping; }
  void BaselineClipping(double value) { m_block.baselineClipping = value; }
  int DetectSinalToNoise() const { return SaturatingCast(m_block.detectSinalToNoise); }
  void DetectSinalToNoise(int value) { m_block.detectSinalToNoise = value; }
  int ResolutionChecksEnabled() const { return m_block.resolutionChecksEnabled; }
  void ResolutionChecksEnabled(int value) { m_block.resolutionChecksEnabled = value; }
  // The check flags are independent of the limits above: switching a check off keeps its
  // thresholds for when it is switched on again.
  int SymmetryChecksEnabled() const { return m_block.symmetryChecksEnabled; }
  void SymmetryChecksEnabled(int value) { m_block.symmetryChecksEnabled = value; }
  int PeakClassificationChecksEnabled() const { return m_block.peakClassificationChecksEnabled; }
  void PeakClassificationChecksEnabled(int value) {
    m_block.peakClassificationChecksEnabled = value;
  }

  // Calibration.

  double ISTDBaseAmount() const { return m_block.istdBaseAmount; }
  void ISTDBaseAmount(double value) { m_block.istdBaseAmount = value; }
  curve_index CurveIndex() const { return m_block.curveIndex; }
  void CurveIndex(curve_index value) { m_block.curveIndex = value; }
  origin_index OriginIndex() const { return m_block.originIndex; }
  // `Force` makes the two spline curves start with an extra point at (0, 0), ahead of the levels,
  // and adds a note to the name of their equation. The setter leaves the levels themselves
  // unchanged.
  void OriginIndex(origin_index value) { m_block.originIndex = value; }
  weighting_index WeightingIndex() const { return m_block.weightingIndex; }
  void WeightingIndex(weighting_index value) { m_block.weightingIndex = value; }
  response_index ResponseIndex() const { return m_block.responseIndex; }
  void ResponseIndex(response_index value) { m_block.responseIndex = value; }
  double PercentISTDInTarget() const { return m_block.percentISTDInTarget; }
  void PercentISTDInTarget(double value) { m_block.percentISTDInTarget = value; }
  double PercentTargetInISTD() const { return m_block.percentTargetInISTD; }
  void PercentTargetInISTD(double value) { m_block.percentTargetInISTD = value; }
  const CString& ISTDUnits() const { return m_istdUnits; }
  // Stored for every component type, unlike the calibration and report units below, which depend
  // on the type.
  void ISTDUnits(const CString& text) { m_istdUnits = text; }
  const CString& CalibrationUnits() const { return m_calibrationUnits; }
  void CalibrationUnits(const CString& text) { m_calibrationUnits = text; }
  const CString& ReportUnits() const { return m_reportUnits; }
  void ReportUnits(const CString& text) { m_reportUnits = text; }

  /// Fits the curve that `CurveIndex` names, moving the calibration cursor. The caller deletes it,
  /// and asks its `OK` whether the fit succeeded. Null for an unknown curve, and for a component
  /// that is neither quantified nor an internal standard with levels.
  [[nodiscard]] CCaliCurve* BuildCaliCurve();

  /// These drop what the other kind of calibration has made meaningless, replicates included. An
  /// internal standard becomes a target under external calibration.
  void ChangingFromInternalToExternalCalibration();
  void ChangingFromExternalToInternalCalibration();

  // The three lists of levels. Adding keeps a list in ascending order of amount, the new level
  // before its equals; inserting does not. Names compare exactly, and the first match counts.

  int NumCalLevels() const { return m_calLevels.GetSize(); }
  void NumCalLevels(int count) { m_calLevels.SetSize(count); }
  // Editing an amount through this reference does not move the level, so the ascending order that
  // `AddCalLevel` keeps can be lost. Call `SortCalLevelPairs` after such a change.
  CLevel& GetCalLevel(int index) { return m_calLevels[index]; }
  const CLevel& GetCalLevel(int index) const { return m_calLevels[index]; }
  const QdraArray<CLevel>& CalLevels() const { return m_calLevels; }
  void AddCalLevel(const CLevel* level) { AddLevel(m_calLevels, level); }
  // The new level stands at `index` whatever its amount becomes, so either choose the position to
  // fit the order or sort once it is filled in.
  CLevel& InsertCalLevel(int index) { return detail::InsertDefault(m_calLevels, index); }
  void CalDeleteOne(int index) { m_calLevels.RemoveAt(index); }
  void CalDeleteOne(const CString& name) { DeleteLevel(m_calLevels, name); }
  // Removes the levels together with the replicates in them; `ClearAllCalLevels` is the call that
  // keeps the levels.
  void CalDeleteAll() { m_calLevels.SetSize(0); }
  void SortCalLevelPairs() { SortLevels(m_calLevels); }

  int NumQCLevels() const { return m_qcLevels.GetSize(); }
  void NumQCLevels(int count) { m_qcLevels.SetSize(count); }
  CLevel& GetQCLevel(int index) { return m_qcLevels[index]; }
  const CLevel& GetQCLevel(int index) const { return m_qcLevels[index]; }
  // Gives read access to the whole list without a copy. Changes go through the members around it.
  const QdraArray<CLevel>& QCLevels() const { return m_qcLevels; }
  void AddQCLevel(const CLevel* level) { AddLevel(m_qcLevels, level); }
  CLevel& InsertQCLevel(int index) { return detail::InsertDefault(m_qcLevels, index); }
  void QCDeleteOne(int index) { m_qcLevels.RemoveAt(index); }
  void QCDeleteOne(const CString& name) { DeleteLevel(m_qcLevels, name); }
  void QCDeleteAll() { m_qcLevels.SetSize(0); }
  void SortQCLevelPairs() { SortLevels(m_qcLevels); }

  // This list matters mainly for stored surrogates. It is written from revision 25 on, and only
  // while the type is `Surrogate`. On reading, its levels are copied over the calibration levels
  // and the component becomes a target, so later calibration work uses that copy.
  int NumSurrogateCalLevels() const { return m_surrogateLevels.GetSize(); }
  void NumSurrogateCalLevels(int count) { m_surrogateLevels.SetSize(count); }
  CLevel& GetSurrogateLevel(int index) { return m_surrogateLevels[index]; }
  const CLevel& GetSurrogateLevel(int index) const { return m_surrogateLevels[index]; }
  void AddSurrogateLevel(const CLevel* level) { AddLevel(m_surrogateLevels, level); }
  CLevel& InsertSurrogateLevel(int index) {
    return detail::InsertDefault(m_surrogateLevels, index);
  }
  void SurrogateDeleteOne(int index) { m_surrogateLevels.RemoveAt(index); }
  void SurrogateDeleteOne(const CString& name) { DeleteLevel(m_surrogateLevels, name); }
  // Leaves the calibration levels alone, including those that were copied from this list when the
  // component was read.
  void SurrogateDeleteAll() { m_surrogateLevels.SetSize(0); }
  void SortSurrogateLevelPairs() { SortLevels(m_surrogateLevels); }

  // The replicates of the calibration levels. Those that are returned stay their level's.

  /// Returns 0 on success, and 1 when no level has that name.
  int AddCalReplicate(const CReplicate* replicate, const CString& levelName);
  /// Deletes that very replicate, not an equal one; 0 when no level holds it.
  int DeleteCalReplicate(const CReplicate* replicate);
  /// These delete replicates and keep the levels.
  void ClearOneCalLevel(const CString& name);
  void ClearAllCalLevels();
  /// The first replicate with exactly these numbers, or null. Case is ignored in both names, and
  /// so are the file's drive, folder and extension.
  CReplicate* FindReplicate(const CString& resultFile, const CString& levelName, double amount,
                            double ratio, int excluded);
  void CountCalReplicates(int* included, int* excluded) const;

  // The calibration cursor walks those replicates in stored order. Each member below takes the
  // next one and fills the outputs that are not null, `ratio` as `ResponseIndex` says; at the end
  // it returns 0 or null.

  void ResetCounters() { m_own.levelCursor = m_own.replicateCursor = 0; }
  // Call `ResetCounters` first, then repeat until the result is 0. Building a curve moves the same
  // cursor, so do not build one in the middle of a walk. Adding, deleting or resizing levels
  // through the inline members above does not reset it either, so start again after such a change.
  int CalGet(double* levelAmount, double* amount, double* ratio, int* excluded);
  // Included and excluded replicates have no cursor of their own. To list first one kind and then
  // the other, reset in between, or the second walk starts where the first one stopped.
  int CalGetIncluded(double* levelAmount, double* amount, double* ratio);
  int CalGetExcluded(double* levelAmount, double* amount, double* ratio);
  CReplicate* GetCalReplicate(CString& resultFile, CString& levelName, double* amount,
                              double* ratio, int* excluded);

 private:
  /// What stays with an object when it is copied or assigned to.
  struct Uncopied {
    // Declaring the copy operations below removes the implicit default constructor, so it has to
    // be asked for.
    Uncopied() = default;
    // The copy ignores its source and starts at zero: a component copied halfway through a walk
    // begins its own walk at the first replicate.
    Uncopied(const Uncopied& /*other*/) {}
    // Assignment keeps the target's position even though its levels are replaced, so call
    // `ResetCounters` before walking the new ones. Keeping this rule in a small type of its own
    // lets the component copy its other members in the ordinary way.
    Uncopied& operator=(const Uncopied& /*other*/) { return *this; }

    int levelCursor = 0;
    int replicateCursor = 0;
  };

  void Transfer(Archive& ar) override;
  // Runs after the whole record is read, because one of its steps looks at the mass ranges. It
  // takes the archive to learn the revision, and a file older than several limits passes through
  // several steps.
  void FillWhatOldRevisionsLack(const Archive& ar);
  // Applies to every revision, including the newest, and must come after the gaps are filled.
  void NormaliseAfterReading();

  // These helpers are static and take the list as an argument, so the calibration, QC and
  // surrogate levels follow the same rules.
  static void AddLevel(QdraArray<CLevel>& levels, const CLevel* level);
  static void DeleteLevel(QdraArray<CLevel>& levels, const CString& name);
  static void SortLevels(QdraArray<CLevel>& levels);

  double ResponseOf(const CReplicate& replicate) const;
  CReplicate* NextReplicate(double* levelAmount, double* amount, double* ratio, int* excluded);

  // Stored as one block, and partly restored by field offsets when old files are read. Moving a
  // field therefore changes both the file layout and the ranges that `FillWhatOldRevisionsLack`
  // resets.
  component_info m_block;
  CFilter m_filter;
  CString m_componentName;
  CString m_rtReference;
  CString m_istdUnits;
  CString m_calibrationUnits;
  CString m_reportUnits;
  CString m_istdReference;
  CString m_keys;
  QdraArray<CMassRange> m_massRanges;
  QdraArray<CMassRange> m_massRanges2;
  QdraArray<CMIPair> m_pairs;
  // Replaced by a copy of `m_surrogateLevels` when a stored surrogate is read.
  QdraArray<CLevel> m_calLevels;
  QdraArray<CLevel> m_qcLevels;
  QdraArray<CLevel> m_surrogateLevels;
  QdraArray<CIonRatioTest> m_ionRatioTests;
  // Stored from revision 25 on but left out of comparison, so components that differ in this list
  // alone are equal.
  QdraArray<CIonRatio> m_ionRatios;
  CPelkorEventList m_events;
  // Neither stored nor compared. Reading a component sets it back to the start.
  Uncopied m_own;
};

}  // namespace Vexmoor

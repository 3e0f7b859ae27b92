#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/scanevent/mass_range.h"
#include "vexmoor/scanevent/reaction.h"
#include "vexmoor/scanevent/scan_event_info.h"

namespace Vexmoor {

class CFilter;

/// How one scan was acquired.
///
/// An index outside its list throws `std::invalid_argument`. A reference into a list lasts until
/// that list is resized or the event is read or assigned. Reading into a used event reuses its
/// memory.
class CScanEvent : public CQDObject {
 public:
  /// Restores the defaults, with empty lists and no name; returns 1.
  int OnCreate();

  /// The length of the event stored at `offset`, found from its counts without reading it.
  /// Throws `CCorruptFileException` unless all of it lies in `view`.
  static std::uint64_t StoredBytes(ByteView view, std::uint64_t offset, WORD revision);
  /// The same for a stored event whose lists are known to be as long as this one's.
  int GetObjSizeForOffset(ByteView view, std::uint64_t offset, WORD revision) const;

  /// Equality within small tolerances. It ignores the name, the valid and custom flags, the
  /// compensation-voltage type and the PQD, ETD and HCD settings.
  bool operator==(const CScanEvent& other) const;
  /// Negative, 0 or positive, as this event orders before, with or after `other`. Tolerances keep
  /// this from being a strict order, so sort with `MergeSort` and never with `std::sort`.
  int Compare(const CScanEvent& other) const;
  /// 1 when the event passes `filter`, or `filter` is null. Allocates nothing.
  int TestScan(const CFilter* filter) const;
  /// Whether the event's name is among `names`, ignoring case.
  bool TestCompoundNames(const CStringArray& names) const;

  /// One line for display; unlike a filter string it cannot be parsed. A negative `massPrecision`
  /// means 2. A `maxLength` of 3 or more cuts a longer text, which then ends in "...".
  CString GetScanEventString(int massPrecision = -1, int maxLength = -1,
                             int energyPrecision = 2) const;

  const scaneventinfo& GetScanEventInformation() const { return m_info; }

  /// The compound that the scan is meant for, or empty.
  const CString& Name() const { return m_name; }
  void Name(const CString& name) { m_name = name; }

  int IsValid() const { return m_info.isValid; }
  void IsValid(int valid) { m_info.isValid = static_cast<std::int8_t>(valid); }
  int IsCustom() const { return m_info.isCustom; }
  void IsCustom(int custom) { m_info.isCustom = static_cast<std::int8_t>(custom); }
  /// The packed segment and event, or `kNoScanTypeIndex`.
  int ScanTypeIndex() const { return m_info.scanTypeIndex; }
  void ScanTypeIndex(int value) { m_info.scanTypeIndex = value; }

  SFMSOrder MSOrder() const { return m_info.msOrder; }
  void MSOrder(SFMSOrder value) { m_info.msOrder = value; }
  SFScanData DataType() const { return m_info.dataType; }
  void DataType(SFScanData value) { m_info.dataType = value; }
  SFDep DepDataFlag() const { return m_info.depDataFlag; }
  void DepDataFlag(SFDep value) { m_info.depDataFlag = value; }
  SFTurboScan TurboScanMode() const { return m_info.turboScanMode; }
  void TurboScanMode(SFTurboScan value) { m_info.turboScanMode = value; }
  SEAccurateMass AccurateMass() const { return m_info.accurateMass; }
  void AccurateMass(SEAccurateMass value) { m_info.accurateMass = value; }
  int GetPolarity() const { return static_cast<int>(Polarity()); }
  SFPolarity Polarity() const { return m_info.polarity; }
  void Polarity(SFPolarity value) { m_info.polarity = value; }
  SFScanType ScanType() const { return m_info.scanType; }
  void ScanType(SFScanType value) { m_info.scanType = value; }
  SFMassAnalyzer MassAnalyzer() const { return m_info.massAnalyzer; }
  void MassAnalyzer(SFMassAnalyzer value) { m_info.massAnalyzer = value; }
  SFIonizationMode IonizationMode() const { return m_info.ionizationMode; }
  void IonizationMode(SFIonizationMode value) { m_info.ionizationMode = value; }
  SFSectorScan SectorScan() const { return m_info.sectorScan; }
  void SectorScan(SFSectorScan value) { m_info.sectorScan = value; }
  SFFreeRegion FreeRegion() const { return m_info.freeRegion; }
  void FreeRegion(SFFreeRegion value) { m_info.freeRegion = value; }
  SFCorona Corona() const { return m_info.corona; }
  void Corona(SFCorona value) { m_info.corona = value; }
  SFPhotoIonization PhotoIonization() const { return m_info.photoIonization; }
  void PhotoIonization(SFPhotoIonization value) { m_info.photoIonization = value; }
  SFLock Lock() const { return m_info.lock; }
  void Lock(SFLock value) { m_info.lock = value; }
  SFUltra Ultra() const { return m_info.ultra; }
  void Ultra(SFUltra value) { m_info.ultra = value; }
  SFEnhanced Enhanced() const { return m_info.enhanced; }
  void Enhanced(SFEnhanced value) { m_info.enhanced = value; }
  SFWideband Wideband() const { return m_info.wideband; }
  void Wideband(SFWideband value) { m_info.wideband = value; }
  SFSupplementalActivation SupplementalActivation() const { return m_info.supplementalActivation; }
  void SupplementalActivation(SFSupplementalActivation value) {
    m_info.supplementalActivation = value;
  }
  SFMultiStateActivation MultiStateActivation() const { return m_info.multiStateActivation; }
  void MultiStateActivation(SFMultiStateActivation value) { m_info.multiStateActivation = value; }
  SFMultiplex Multiplex() const { return m_info.multiplex; }
  void Multiplex(SFMultiplex value) { m_info.multiplex = value; }
  SFParam_A Param_A() const { return m_info.paramA; }
  void Param_A(SFParam_A value) { m_info.paramA = value; }
  SFParam_B Param_B() const { return m_info.paramB; }
  void Param_B(SFParam_B value) { m_info.paramB = value; }
  SFParam_F Param_F() const { return m_info.paramF; }
  void Param_F(SFParam_F value) { m_info.paramF = value; }
  SFParam_K Param_K() const { return m_info.paramK; }
  void Param_K(SFParam_K value) { m_info.paramK = value; }
  SFParam_R Param_R() const { return m_info.paramR; }
  void Param_R(SFParam_R value) { m_info.paramR = value; }
  SFParam_V Param_V() const { return m_info.paramV; }
  void Param_V(SFParam_V value) { m_info.paramV = value; }
  SFSourceCID SourceFragmentation() const { return m_info.sourceFragmentation; }
  void SourceFragmentation(SFSourceCID value) { m_info.sourceFragmentation = value; }
  SFSourceCIDType SourceFragmentationType() const { return m_info.sourceFragmentationType; }
  void SourceFragmentationType(SFSourceCIDType value) { m_info.sourceFragmentationType = value; }
  SFCompensationVoltage CompensationVoltage() const { return m_info.compensationVoltage; }
  void CompensationVoltage(SFCompensationVoltage value) { m_info.compensationVoltage = value; }
  SFCompensationVoltageType CompensationVoltageType() const {
    return m_info.compensationVoltageType;
  }
  void CompensationVoltageType(SFCompensationVoltageType value) {
    m_info.compensationVoltageType = value;
  }

  SFDetector Detector() const { return m_info.detector; }
  void Detector(SFDetector value) { m_info.detector = value; }
  double DetectorValue() const { return m_info.detectorValue; }
  void DetectorValue(double value) { m_info.detectorValue = value; }
  SFMultiPhotonDissociation MultiPhotonDissociation() const {
    return m_info.multiPhotonDissociation;
  }
  void MultiPhotonDissociation(SFMultiPhotonDissociation value) {
    m_info.multiPhotonDissociation = value;
  }
  double MultiPhotonDissociationValue() const { return m_info.multiPhotonDissociationValue; }
  void MultiPhotonDissociationValue(double value) { m_info.multiPhotonDissociationValue = value; }
  SFElectronCaptureDissociation ElectronCaptureDissociation() const {
    return m_info.electronCaptureDissociation;
  }
  void ElectronCaptureDissociation(SFElectronCaptureDissociation value) {
    m_info.electronCaptureDissociation = value;
  }
  double ElectronCaptureDissociationValue() const {
    return m_info.electronCaptureDissociationValue;
  }
  void ElectronCaptureDissociationValue(double value) {
    m_info.electronCaptureDissociationValue = value;
  }
  SFPulsedQDissociation PulsedQDissociation() const { return m_info.pulsedQDissociation; }
  void PulsedQDissociation(SFPulsedQDissociation value) { m_info.pulsedQDissociation = value; }
  double PulsedQDissociationValue() const { return m_info.pulsedQDissociationValue; }
  void PulsedQDissociationValue(double value) { m_info.pulsedQDissociationValue = value; }
  SFElectronTransferDissociation ElectronTransferDissociation() const {
    return m_info.electronTransferDissociation;
  }
  void ElectronTransferDissociation(SFElectronTransferDissociation value) {
    m_info.electronTransferDissociation = value;
  }
  double ElectronTransferDissociationValue() const {
    return m_info.electronTransferDissociationValue;
  }
  void ElectronTransferDissociationValue(double value) {
    m_info.electronTransferDissociationValue = value;
  }
  SFHigherenergyCiD HigherenergyCiD() const { return m_info.higherenergyCiD; }
  void HigherenergyCiD(SFHigherenergyCiD value) { m_info.higherenergyCiD = value; }
  double HigherenergyCiDValue() const { return m_info.higherenergyCiDValue; }
  void HigherenergyCiDValue(double value) { m_info.higherenergyCiDValue = value; }

  /// One reaction for each precursor, and one for each further activation of it.
  int NumReactions() const { return detail::Count(m_reactions); }
  void NumReactions(int count);
  CMSReaction& Reaction(int index) { return detail::At(m_reactions, index); }
  const CMSReaction& Reaction(int index) const { return detail::At(m_reactions, index); }
  // The lists are handed out by pointer and length: making a span of a vector costs a client's
  // compiler much more.
  std::span<const CMSReaction> Reactions() const {
    return {m_reactions.data(), m_reactions.size()};
  }

  /// The masses scanned.
  int NumMassRanges() const { return detail::Count(m_ranges); }
  void NumMassRanges(int count);
  CMassRange& Range(int index) { return detail::At(m_ranges, index); }
  const CMassRange& Range(int index) const { return detail::At(m_ranges, index); }
  std::span<const CMassRange> Ranges() const { return {m_ranges.data(), m_ranges.size()}; }

  /// The coefficients that turn stored frequencies or abscissas into masses.
  int NumMassCalibrators() const { return detail::Count(m_calibrators); }
  void NumMassCalibrators(int count);
  double& MassCalibrator(int index) { return detail::At(m_calibrators, index); }
  const double& MassCalibrator(int index) const { return detail::At(m_calibrators, index); }
  std::span<const double> MassCalibrators() const {
    return {m_calibrators.data(), m_calibrators.size()};
  }

  /// Source fragmentation and compensation voltage share one list of values, under two names.
  int NumSourceFragmentationValues() const { return detail::Count(m_sourceValues); }
  void NumSourceFragmentationValues(int count);
  double& SourceFragmentationValue(int index) { return detail::At(m_sourceValues, index); }
  const double& SourceFragmentationValue(int index) const {
    return detail::At(m_sourceValues, index);
  }
  int NumCompensationVoltageValues() const { return detail::Count(m_sourceValues); }
  void NumCompensationVoltageValues(int count);
  double& CompensationVoltageValue(int index) { return detail::At(m_sourceValues, index); }
  const double& CompensationVoltageValue(int index) const {
    return detail::At(m_sourceValues, index);
  }
  std::span<const double> SourceValues() const {
    return {m_sourceValues.data(), m_sourceValues.size()};
  }

  int NumSourceFragmentationMassRanges() const { return detail::Count(m_sourceRanges); }
  void NumSourceFragmentationMassRanges(int count);
  CMassRange& SourceFragmentationMassRange(int index) { return detail::At(m_sourceRanges, index); }
  const CMassRange& SourceFragmentationMassRange(int index) const {
    return detail::At(m_sourceRanges, index);
  }

 private:
  void Transfer(Archive& ar) override;

  scaneventinfo m_info;
  std::vector<CMSReaction> m_reactions;
  std::vector<CMassRange> m_ranges;
  std::vector<double> m_calibrators;
  std::vector<double> m_sourceValues;
  std::vector<CMassRange> m_sourceRanges;
  CString m_name;
};

}  // namespace Vexmoor

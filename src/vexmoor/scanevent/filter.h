#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/scanevent/filter_info.h"
#include "vexmoor/scanevent/mass_range.h"

namespace Vexmoor {

class CScanEvent;
class ScanEventSource;
struct _kv_scan_index;

/// The mass resolution at which data-dependent and zoom scans are told apart.
inline constexpr double kDependentMassResolution = 0.4;

/// Selects scans by their events (see `CScanEvent::TestScan`). A new filter passes every scan.
///
/// An index outside its list throws `std::invalid_argument`, unless the member says otherwise. A
/// reference into a list lasts until that list is resized or the filter is read or assigned.
/// Reading replaces everything but the mass resolution, the mass precision and the locale name,
/// which are not stored.
class CFilter : public CQDObject {
 public:
  CFilter() = default;
  /// The filter that describes one scan of `device`; it is not complete when the scan's event is
  /// not valid. Without a device or an index it passes every scan.
  CFilter(const _kv_scan_index* index, const ScanEventSource* device);

  /// Restores the defaults, but keeps the precursors, the meta filters and the locale name;
  /// returns 1.
  int OnCreate();

  /// Takes over the settings, precursors and ranges of `event`; most settings that are off there
  /// become `Any`. Source-fragmentation or compensation-voltage values of which `event` has none
  /// are kept, so start from a new filter. Returns 1, or 0 for null.
  int ScanEventToFilter(const CScanEvent* event);

  /// The filter string, which `CVX_FilterStruct` parses. A negative `massPrecision` means the
  /// filter's own. A `maxLength` of 3 or more cuts a longer text, which then ends in "...".
  CString GetFilterString(int massPrecision = -1, int maxLength = -1,
                          int energyPrecision = 2) const;

  // These compare masses within half of this filter's resolution, not of the other's. Each looks
  // at its own choice of settings, and none at the meta filters or the name.
  bool operator==(const CFilter& other) const;
  /// -1, 0 or 1, as this filter orders before, with or after `other`. Tolerances keep this from
  /// being a strict order, so sort with `MergeSort` and never with `std::sort`.
  int Compare(const CFilter& other) const;
  /// 1 when `other` matches, with masses within half of `massTolerance` and energies within
  /// `energyTolerance`. A mass tolerance below 0.00001 means the filter's own.
  int PassFilter(const CFilter& other, double massTolerance, double energyTolerance) const;
  /// 1 when both filters have precursors, and the same ones.
  int SameParentMass(const CFilter* other) const;

  int AllScansPass() const;
  /// Whether all that a test looks at is exactly the same, so that the same scans pass both.
  bool SelectsExactlyAs(const CFilter& other) const;
  /// Widens this filter in the settings in which `other` differs. Precursors stay where both have
  /// the same ones in the same MS order; each keeps its activation and energy where both agree on
  /// them, and accepts any where they do not. Only precursors that the filter string can name are
  /// kept, so that it reads back to a filter that selects the same scans: where an activation
  /// differs, a test asks nothing more of that precursor's activations, so those after it go,
  /// and so does a further activation itself but in a multiplexed filter, while a precursor's own
  /// accepts any activation, in MSn with any energy; and unless both say the same "msx" or "!msx",
  /// the precursors end before the first without an activation beyond the number that the MS
  /// order has; a lone precursor left of several that accepted any activation in either filter
  /// accepts any energy.
  /// MPD and ECD accept any where their values differ. Source fragmentation keeps its values where
  /// both filters hold the same ones in the same places, also where the list has an entry for each
  /// range and only `other` gives a value to a range that this filter leaves open; otherwise it
  /// tests none and accepts scans of every value type. A merge with the same filter changes
  /// nothing. These stay as they are, so the result may still fail scans that `other` passes: the
  /// segment and event, the compensation voltage and its values (its type accepts any where the
  /// merge ends this filter's ranges, or its source fragmentation values for each range, or drops
  /// them and leaves it per range with no value), a detector value other than 0, the stand-alone
  /// `hcd`, `etd` and `cid`, and precursor masses that agree within the mass resolution, which keep
  /// this filter's values (100.00 merged with 100.007 at two decimals stays 100.00).
  CFilter& operator+=(const CFilter& other);
  /// Turns the filter into one for dependent zoom scans, or back into one for full scans.
  void Zoom(int on);
  /// Moves every scan mass range up by the mass tolerance.
  void CreateTestFilter();

  /// Masses match within half of this.
  double FilterMassResolution() const { return m_massResolution; }
  void FilterMassResolution(double resolution) { m_massResolution = resolution; }
  /// The decimals of masses in the filter string.
  int FilterMassPrecision() const { return m_massPrecision; }
  /// Also sets the resolution to suit. Only 0 to 5 have an effect.
  void FilterMassPrecision(int precision);
  /// Sets the precision if it is to be used and the filter is not data-dependent; otherwise sets
  /// the resolution to `kDependentMassResolution`.
  void ApplyMassPrecision(int useMassPrecision, int precision);

  const CString& Name() const { return m_name; }
  void Name(const CString& name) { m_name = name; }
  /// For the client's use: filter strings are the same in every locale.
  const CString& GetLocaleName() const { return m_localeName; }
  void SetLocaleName(const CString& name) { m_localeName = name; }

  const Filter& GetScanFilterData() const { return m_info; }

  int IsComplete() const { return m_info.isComplete; }
  void IsComplete(int value) { m_info.isComplete = value; }
  /// The number of an `SFMSOrder`.
  int MSOrder() const { return m_info.msOrder; }
  void MSOrder(int value) { m_info.msOrder = value; }
  /// The packed segment and event, or `kNoScanTypeIndex`.
  int ScanTypeIndex() const { return m_info.scanTypeIndex; }
  void ScanTypeIndex(int value) { m_info.scanTypeIndex = value; }
  /// Bits such as `kHcdMetaFilter`. While any is set, nothing else in the filter is tested.
  std::uint32_t MetaFilters() const { return m_info.metaFilters; }
  void MetaFilters(std::uint32_t value) { m_info.metaFilters = value; }

  SFScanData ScanData() const { return m_info.scanData; }
  void ScanData(SFScanData value) { m_info.scanData = value; }
  SFDep Dependent() const { return m_info.dependent; }
  void Dependent(SFDep value) { m_info.dependent = value; }
  SFTurboScan TurboScan() const { return m_info.turboScan; }
  void TurboScan(SFTurboScan value) { m_info.turboScan = value; }
  SFAccurateMass AccurateMass() const { return m_info.accurateMass; }
  void AccurateMass(SFAccurateMass value) { m_info.accurateMass = value; }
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

  /// There is an entry for each precursor, and one for each further activation of it.
  int NumMasses() const { return detail::Count(m_masses); }
  /// An added entry has mass 0, CID and any energy.
  void NumMasses(int count);
  /// The number of precursors, not counting further activations.
  int NumMassesEx() const;
  /// The entry of precursor `precursor`, or the number of entries when there is none.
  int Index2MultiActivationIndex(int precursor) const;
  double operator[](int index) const { return detail::At(m_masses, index); }
  double& operator[](int index) { return detail::At(m_masses, index); }
  double PrecursorEnergy(int index) const;
  void PrecursorEnergy(int index, double energy);
  SFPrecursorEnergy PrecursorEnergyIsValid(int index) const;
  void PrecursorEnergyIsValid(int index, SFPrecursorEnergy valid);
  /// The whole activation word.
  std::uint32_t PrecursorEnergyIsValidEx(int index) const;
  void PrecursorEnergyIsValidEx(int index, std::uint32_t word);

  int NumPrecursorMassRanges() const { return detail::Count(m_precursorRanges); }
  void NumPrecursorMassRanges(int count);
  CMassRange& PrecursorMassRange(int index) { return detail::At(m_precursorRanges, index); }
  const CMassRange& PrecursorMassRange(int index) const {
    return detail::At(m_precursorRanges, index);
  }
  SFPrecursorRange PrecursorMassRangeIsValid(int index) const;
  SFPrecursorRange& PrecursorMassRangeIsValid(int index);
  void PrecursorMassRangeIsValid(int index, SFPrecursorRange valid) {
    PrecursorMassRangeIsValid(index) = valid;
  }

  /// The masses scanned.
  int NumMassRanges() const { return detail::Count(m_ranges); }
  void NumMassRanges(int count);
  CMassRange& Range(int index) { return detail::At(m_ranges, index); }
  const CMassRange& Range(int index) const { return detail::At(m_ranges, index); }
  std::span<const CMassRange> Ranges() const { return {m_ranges.data(), m_ranges.size()}; }

  // Source fragmentation and compensation voltage keep their values in one list. Raising a count
  // makes room, and a value is counted once it has been set as valid; a count can be lowered only
  // to 0. A value that does not exist reads as 0 and cannot be set.
  int NumSourceFragmentationValues() const { return NumValues(Kind::SourceFragmentation); }
  void NumSourceFragmentationValues(int count) { NumValues(Kind::SourceFragmentation, count); }
  double SourceFragmentationValue(int index) const {
    return Value(Kind::SourceFragmentation, index).value_or(0.0);
  }
  int SourceFragmentationValueIsValid(int index) const {
    return Value(Kind::SourceFragmentation, index).has_value();
  }
  void SourceFragmentationValue(int index, double value, int valid) {
    Value(Kind::SourceFragmentation, index, value, valid != 0);
  }
  int NumCompensationVoltageValues() const { return NumValues(Kind::CompensationVoltage); }
  void NumCompensationVoltageValues(int count) { NumValues(Kind::CompensationVoltage, count); }
  double CompensationVoltageValue(int index) const {
    return Value(Kind::CompensationVoltage, index).value_or(0.0);
  }
  int CompensationVoltageValueIsValid(int index) const {
    return Value(Kind::CompensationVoltage, index).has_value();
  }
  void CompensationVoltageValue(int index, double value, int valid) {
    Value(Kind::CompensationVoltage, index, value, valid != 0);
  }

  /// They also share one list of mass ranges, under two names.
  int NumSourceFragmentationMassRanges() const { return detail::Count(m_sourceRanges); }
  void NumSourceFragmentationMassRanges(int count);
  CMassRange& SourceFragmentationMassRange(int index) { return detail::At(m_sourceRanges, index); }
  const CMassRange& SourceFragmentationMassRange(int index) const {
    return detail::At(m_sourceRanges, index);
  }
  int NumCompensationVoltageMassRanges() const { return detail::Count(m_sourceRanges); }
  void NumCompensationVoltageMassRanges(int count);
  CMassRange& CompensationVoltageMassRange(int index) { return detail::At(m_sourceRanges, index); }
  const CMassRange& CompensationVoltageMassRange(int index) const {
    return detail::At(m_sourceRanges, index);
  }

 protected:
  // Filter strings are the same in every locale, whatever `SetLocaleName` was given.

  static constexpr int kListSeparator = 12;
  static constexpr int kDecimalSeparator = 14;
  /// The separator of one of those two kinds.
  char16_t GetLocaleSpecificSeparator(int kind) const;
  /// A number as the filter string has it, with `precision` decimals after a full stop.
  CString PrintLocaleSpecificNumber(double value, int precision, char16_t decimalSeparator) const;

 private:
  friend class CScanEvent;
  friend class CVX_FilterStruct;
  using Kind = SFSourceCIDValid;

  static constexpr double kDefaultMassResolution = 0.01;
  static constexpr int kDefaultMassPrecision = 2;

  void Transfer(Archive& ar) override;
  void ClearStoredForm();

  // These two expect their parallel lists to be of one length.
  void AddPrecursor(double mass, double energy, std::uint32_t word);
  void AddValue(Kind kind, double value);

  Kind KindAt(int position) const { return detail::AtOr(m_valueKinds, position, Kind::NotSet); }
  bool HasEnergyAt(int position) const {
    return (detail::AtOr(m_activations, position, kFilterAnyEnergy) & kFilterAnyEnergy) == 0;
  }
  int NumValues(Kind kind) const;
  void NumValues(Kind kind, int count);
  std::optional<double> Value(Kind kind, int index) const;
  void Value(Kind kind, int index, double value, bool valid);
  int FirstRangeValue() const;
  bool ValuesMatch(Kind kind, SFSourceCIDType type, std::span<const double> values) const;
  bool SourceMatches(const CScanEvent& event) const;
  void TakeValues(Kind kind, SFSourceCIDType type, std::span<const double> values);

  double Limited(double tolerance, const CFilter& other) const;
  double MassTolerance(const CFilter& other) const { return Limited(m_massResolution / 2, other); }
  void MergePrecursors(const CFilter& other);
  bool MergeActivation(int index, const CFilter& other);
  bool KeepsOpenedEntry(int index, bool multiplexed) const;
  void EndBeforeUnnamed();
  bool IsFurtherActivation(int index) const {
    return (PrecursorEnergyIsValidEx(index) & kMultipleActivation) != 0;
  }
  /// Removes the entries from `first` up to `end` of each precursor list, as far as it has them.
  void DropPrecursorEntries(int first, int end);
  void MergeRangesAndSourceFragmentation(const CFilter& other);
  void MergeSourceFragmentation(const CFilter& other);
  bool KeepsSourceFragmentationPlaces() const;

  std::vector<double> TokenValues(Kind kind) const;
  std::optional<double> RangeValue(const CMassRange& range, int position) const;

  Filter m_info;
  // A file gives each list its own count, so one that runs parallel to another may be shorter or
  // longer. An entry that is missing reads as its default.
  std::vector<double> m_masses;
  std::vector<double> m_energies;
  std::vector<std::uint32_t> m_activations;
  std::vector<CMassRange> m_precursorRanges;
  std::vector<SFPrecursorRange> m_precursorRangeMarks;
  std::vector<CMassRange> m_ranges;
  std::vector<double> m_values;
  std::vector<Kind> m_valueKinds;
  std::vector<CMassRange> m_sourceRanges;
  CString m_name;

  CString m_localeName = u"en-US";
  double m_massResolution = kDefaultMassResolution;
  int m_massPrecision = kDefaultMassPrecision;
};

}  // namespace Vexmoor

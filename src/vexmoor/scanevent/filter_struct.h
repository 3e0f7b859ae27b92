/*
 * Declares the editable form of a filter string, with parsing on one side and accessors on the
 * other. Both work on the same `m_parsed`, so a caller can parse a text, change single settings
 * and then call `ToCFilter` to write the outcome to a filter. The accessors store what they are
 * given without checking it, and related settings, values and "given" flags are set separately, so
 * keeping them consistent is up to the caller. `m_limits` holds the number limits that each parse
 * is given.
 */
#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"
#include "vexmoor/scanevent/parse_state.h"
#include "vexmoor/scanevent/parser/parsed_filter.h"

namespace Vexmoor {

// A declaration is enough, because this header uses `CFilter` only through pointers and
// references.
class CFilter;

/// Parses filter strings, whole or while they are typed, and holds the result for editing.
/// docs/filters.md describes the grammar.
///
///     CVX_FilterStruct parsed;
///     CFilter filter;
///     if (parsed.FilterInRng(u"FTMS + Full ms2 445.12@hcd35")) parsed.ToCFilter(&filter);
///
/// Precursors and ranges have indexes from 0 to 99; any other throws `std::invalid_argument`.
class CVX_FilterStruct {
 public:
  // Unlike `SFDep` and `SFWideband`, these two have `On` first.
  enum class eDependentType : std::int32_t { On, Off, Any };
  // `On` is 0 and `Off` is 1 here, so these values must pass through `Swapped`. A plain cast to
  // `SFWideband` would exchange the two meanings.
  enum class eWidebandType : std::int32_t { On, Off, Any };
  using ePolarity = SFPolarity;
  using eCPAny = SFScanData;
  using eFilterScanType = SFScanType;
  using eIonizationMode = SFIonizationMode;
  using eMassAnalyzer = SFMassAnalyzer;
  using eAccurateMassType = SFAccurateMass;
  using eSectorScan = SFSectorScan;
  using eFreeRegion = SFFreeRegion;
  using eTurboScan = SFTurboScan;
  using eCorona = SFCorona;
  using ePhotoIonization = SFPhotoIonization;
  using eLock = SFLock;
  using eUltra = SFUltra;
  using eEnhanced = SFEnhanced;
  using eDetector = SFDetector;
  using eMultiPhotonDissociation = SFMultiPhotonDissociation;
  using eElectronCaptureDissociation = SFElectronCaptureDissociation;
  using ePulsedQDissociation = SFPulsedQDissociation;
  using eElectronTransferDissociation = SFElectronTransferDissociation;
  using eHigherenergyCiD = SFHigherenergyCiD;
  using eSupplementalActivation = SFSupplementalActivation;
  using eMultiStateActivation = SFMultiStateActivation;
  using eMultiplex = SFMultiplex;
  using eParam_A = SFParam_A;
  using eParam_B = SFParam_B;
  using eParam_F = SFParam_F;
  using eParam_K = SFParam_K;
  using eParam_R = SFParam_R;
  using eParam_V = SFParam_V;
  using eFilterSource = SFSourceCID;
  using eSourceCIDType = SFSourceCIDType;
  using eCompensationVoltage = SFCompensationVoltage;
  using eCompensationVoltageType = SFCompensationVoltageType;
  using ePrecursorEnergy = SFPrecursorEnergy;
  using eFilterSourceLowVal = ValueGiven;
  using eFilterSourceHighVal = ValueGiven;
  using eCompensationVoltageLowVal = ValueGiven;
  using eCompensationVoltageHighVal = ValueGiven;
  using eSegmentScanEvent = ValueGiven;
  using eSIMSourceCIDEnergy = ValueGiven;
  using eSIMCompensationVoltageEnergy = ValueGiven;

  // Passing this to `SetMetaFilter` changes nothing, since bits are only added there; it serves
  // for comparing with `GetMetaFilters`.
  static constexpr std::uint32_t cNoMetaFilter = 0;
  static constexpr std::uint32_t cHcdMetaFilter = kHcdMetaFilter;
  static constexpr std::uint32_t cEtdMetaFilter = kEtdMetaFilter;
  static constexpr std::uint32_t cCidMetaFilter = kCidMetaFilter;

  /// The limits on typed numbers: digits in all, decimals of masses, and decimals of energies and
  /// voltages.
  explicit CVX_FilterStruct(UINT maxDigits = 9, UINT massPrecision = 2, UINT energyPrecision = 2);

  // `ToCFilter` also hands this number to the filter as its mass precision.
  int MassPrecision() const { return m_limits.massDecimals; }
  // Takes effect from the next parse. Negative numbers are stored as they come; only
  // `ParseFilterStructString` filters them out.
  void MassPrecision(int decimals) { m_limits.massDecimals = decimals; }
  // Matters for parsing only: unlike the mass precision, it is not passed on by `ToCFilter`.
  int EnergyPrecision() const { return m_limits.energyDecimals; }
  void EnergyPrecision(int decimals) { m_limits.energyDecimals = decimals; }

  /// A strict parse asks whether `text` is a whole filter, and leaves the settings describing it.
  /// A lenient one asks whether it is acceptable so far; only its result has a meaning.
  ParseState ParseFilter(const CString& text, int strict);
  /// 1 unless a lenient parse finds an error. `text` already holds the key.
  int FilterSyntaxOK(UINT key, const CString& text);
  /// 1 unless a strict parse finds an error.
  int FilterInRng(const CString& text);
  /// The same, after making `massPrecision` the structure's unless it is negative.
  int ParseFilterStructString(const CString& text, int massPrecision);
  /// 1 for backspace and for the characters that filter strings are made of.
  static int FilterCharOK(UINT key);

  /// Replaces the settings, precursors, scan mass ranges, values and mass precision of `filter`.
  /// Returns 1, or 0 for null.
  int ToCFilter(CFilter* filter) const;

  /// Adds `bits` to those already set.
  void SetMetaFilter(std::uint32_t bits) { m_parsed.settings.metaFilters |= bits; }
  // After `cHcdMetaFilter` and then `cEtdMetaFilter` have been set, this returns both bits.
  // `SetMetaFilter` cannot remove one.
  std::uint32_t GetMetaFilters() const { return m_parsed.settings.metaFilters; }

  /// While multiplexing is named, the count is left alone.
  void SetMsOrderAndNumPrecMasses(int order, int count) { m_parsed.SetOrder(order, count); }
  /// Until the first strict parse the order is -10 and the counts are -1.
  int GetMsOrder() const { return m_parsed.settings.msOrder; }
  // Entries at or past this count can be written and read, but `ToCFilter` passes over them.
  int GetNumPrecMasses() const { return m_parsed.precursorCount; }
  // `SetMassRangeN` does not raise this count, so a range written past it is not copied to a
  // filter.
  int GetNumMassRanges() const { return m_parsed.rangeCount; }

  // Changes the mass alone; the count must cover `index`, through a parse or
  // `SetMsOrderAndNumPrecMasses`, for the mass to reach a filter. Extras of this precursor are
  // copied with the new mass.
  void SetPrecursorMassN(int index, double mass);
  double GetPrecursorMassN(int index) const;
  // Also marks the energy as given, so a precursor that accepted any energy now asks for this one.
  // Its extras keep their own energies.
  void SetPrecursorEnergyN(int index, double energy);
  // Reduces the activation word to the one bit that says whether any energy will do. `energy` is
  // filled in either case, so look at the result before using it.
  ePrecursorEnergy GetPrecursorEnergyN(int index, double& energy) const;
  /// Returns the activation word.
  std::uint32_t GetPrecursorEnergyEx(int index, double& energy) const;
  // Tests a bit of the precursor's own word and does not look at the table of extras.
  int IsMultipleActivation(int index) const;

  // Further activations of a precursor are kept apart, in a table of extras.
  /// Returns the activation word; past the end of the table, one that gives nothing.
  std::uint32_t GetPrecursorEnergyExtra(int extra, double& energy) const;
  /// The number of precursors and extras.
  int GetTotalNumberActivations() const;
  // Counts the extras only, not the precursor's own activation. `precursor` is compared and not
  // used as an index, so an unknown one gives 0 and does not throw.
  int MultipleActivationsForMsnOrder(int precursor) const;
  /// The precursor's first extra after `previous` (start with -1), or -1.
  int NextMultipleActivationForOrder(int precursor, int previous) const;

  // Replaces both masses and keeps the value that the range may carry. The order of `low` and
  // `high` is not checked.
  void SetMassRangeN(int index, double low, double high);
  /// Returns 1 when the low mass is above 1.
  int GetMassRangeN(int index, double& low, double& high) const;
  /// Gives a range a value of its own, which makes both value types `PerRange`.
  void SetSIMSourceCIDN(int index, double value) { m_parsed.SetRangeValue(index, value); }
  // `value` receives the range's number even if that belongs to the other kind, so only the result
  // tells whether it is a source fragmentation energy.
  eSIMSourceCIDEnergy GetSIMSourceCIDN(int index, double& value) const;
  // The counterpart for compensation voltage; it reads the same number and differs only in the
  // kind it asks for.
  eSIMCompensationVoltageEnergy GetSIMCompensationVoltageN(int index, double& value) const;
  /// 1 once a range has a value.
  int GetMustBeSIMScanType() const { return m_parsed.hasRangeValues; }

  // This setter and the plain ones below write directly into the record that `ToCFilter` copies,
  // so they should follow the parse whose result they adjust.
  void SetPolarity(ePolarity value) { m_parsed.settings.polarity = value; }
  ePolarity GetPolarity() const { return m_parsed.settings.polarity; }
  void SetScanDataType(eCPAny value) { m_parsed.settings.scanData = value; }
  eCPAny GetScanDataType() const { return m_parsed.settings.scanData; }
  void SetScanType(eFilterScanType value) { m_parsed.settings.scanType = value; }
  eFilterScanType GetScanType() const { return m_parsed.settings.scanType; }
  void SetIonizationmode(eIonizationMode value) { m_parsed.settings.ionizationMode = value; }
  eIonizationMode GetIonizationMode() const { return m_parsed.settings.ionizationMode; }
  // Read back with `GetMassAnalyser`, whose name is spelled differently.
  void SetMassAnalyzerType(eMassAnalyzer value) { m_parsed.settings.massAnalyzer = value; }
  eMassAnalyzer GetMassAnalyser() const { return m_parsed.settings.massAnalyzer; }
  void SetAccurateMass(eAccurateMassType value) { m_parsed.settings.accurateMass = value; }
  eAccurateMassType GetAccurateMass() const { return m_parsed.settings.accurateMass; }
  // The matching getter is `GetSectorScan`; both use the `sectorScan` setting.
  void SetEMScanType(eSectorScan value) { m_parsed.settings.sectorScan = value; }
  eSectorScan GetSectorScan() const { return m_parsed.settings.sectorScan; }
  void SetLockType(eLock value) { m_parsed.settings.lock = value; }
  eLock GetLockType() const { return m_parsed.settings.lock; }
  void SetFreeRegion(eFreeRegion value) { m_parsed.settings.freeRegion = value; }
  eFreeRegion GetFreeRegion() const { return m_parsed.settings.freeRegion; }
  // `Off` reaches the filter as `Off` from here, whereas `CFilter::ScanEventToFilter` turns it
  // into `Any`. The same holds for the lock, ultra and enhanced settings.
  void SetTurboScan(eTurboScan value) { m_parsed.settings.turboScan = value; }
  eTurboScan GetTurboScan() const { return m_parsed.settings.turboScan; }
  void SetCorona(eCorona value) { m_parsed.settings.corona = value; }
  eCorona GetCorona() const { return m_parsed.settings.corona; }
  void SetPhotoIonization(ePhotoIonization value) { m_parsed.settings.photoIonization = value; }
  ePhotoIonization GetPhotoIonization() const { return m_parsed.settings.photoIonization; }
  void SetUltra(eUltra value) { m_parsed.settings.ultra = value; }
  eUltra GetUltra() const { return m_parsed.settings.ultra; }
  void SetEnhanced(eEnhanced value) { m_parsed.settings.enhanced = value; }
  eEnhanced GetEnhanced() const { return m_parsed.settings.enhanced; }
  // Kept apart from the activation words of the precursors, which this call does not change.
  void SetSupplementalActivation(eSupplementalActivation value) {
    m_parsed.settings.supplementalActivation = value;
  }
  eSupplementalActivation GetSupplementalActivation() const {
    return m_parsed.settings.supplementalActivation;
  }
  void SetMultiStateActivation(eMultiStateActivation value) {
    m_parsed.settings.multiStateActivation = value;
  }
  eMultiStateActivation GetMultiStateActivation() const {
    return m_parsed.settings.multiStateActivation;
  }
  // `On` arrives as 0 and is stored as 1. A number other than 0, 1 or 2 is stored too, but
  // `ToCFilter` then keeps the filter's earlier setting.
  void SetDependent(eDependentType value) { m_parsed.settings.dependent = Swapped<SFDep>(value); }
  // Swapping a second time undoes the first, so this returns what `SetDependent` was given.
  eDependentType GetDependent() const {
    return Swapped<eDependentType>(m_parsed.settings.dependent);
  }
  // Follows the same rules as `SetDependent`, including the fallback in `ToCFilter`.
  void SetWideband(eWidebandType value) { m_parsed.settings.wideband = Swapped<SFWideband>(value); }
  eWidebandType GetWideband() const { return Swapped<eWidebandType>(m_parsed.settings.wideband); }

  // Only `On` lets the detector value through: for `Off` and `Any`, `ToCFilter` writes 0 as the
  // value.
  void SetDetectorSet(eDetector value) { m_parsed.settings.detector = value; }
  eDetector GetDetectorSet() const { return m_parsed.settings.detector; }
  // Does not switch the detector on. The two calls may come in either order, because they are only
  // combined in `ToCFilter`.
  void SetDetectorValue(double value) { m_parsed.settings.detectorValue = value; }
  double GetDetectorValue() const { return m_parsed.settings.detectorValue; }
  // Setting and value are independent here, and `ToCFilter` copies both as they are. Unlike the
  // detector value, this one is not cleared when the setting is not `On`.
  void SetMultiPhotonDissociation(eMultiPhotonDissociation value) {
    m_parsed.settings.multiPhotonDissociation = value;
  }
  eMultiPhotonDissociation GetMultiPhotonDissociation() const {
    return m_parsed.settings.multiPhotonDissociation;
  }
  void SetMultiPhotonDissociationValue(double value) {
    m_parsed.settings.multiPhotonDissociationValue = value;
  }
  double GetMultiPhotonDissociationValue() const {
    return m_parsed.settings.multiPhotonDissociationValue;
  }
  void SetElectronCaptureDissociation(eElectronCaptureDissociation value) {
    m_parsed.settings.electronCaptureDissociation = value;
  }
  eElectronCaptureDissociation GetElectronCaptureDissociation() const {
    return m_parsed.settings.electronCaptureDissociation;
  }
  // Stored even while the setting itself is `Any` or `Off`; set both to describe a condition with
  // a value.
  void SetElectronCaptureDissociationValue(double value) {
    m_parsed.settings.electronCaptureDissociationValue = value;
  }
  double GetElectronCaptureDissociationValue() const {
    return m_parsed.settings.electronCaptureDissociationValue;
  }
  // `detail::CopySettings` does not fill this setting, nor the electron transfer and higher-energy
  // ones that follow, so in a filter made from an event they are not taken from the event.
  void SetPulsedQDissociation(ePulsedQDissociation value) {
    m_parsed.settings.pulsedQDissociation = value;
  }
  ePulsedQDissociation GetPulsedQDissociation() const {
    return m_parsed.settings.pulsedQDissociation;
  }
  void SetPulsedQDissociationValue(double value) {
    m_parsed.settings.pulsedQDissociationValue = value;
  }
  double GetPulsedQDissociationValue() const { return m_parsed.settings.pulsedQDissociationValue; }
  void SetElectronTransferDissociation(eElectronTransferDissociation value) {
    m_parsed.settings.electronTransferDissociation = value;
  }
  eElectronTransferDissociation GetElectronTransferDissociation() const {
    return m_parsed.settings.electronTransferDissociation;
  }
  void SetElectronTransferDissociationValue(double value) {
    m_parsed.settings.electronTransferDissociationValue = value;
  }
  double GetElectronTransferDissociationValue() const {
    return m_parsed.settings.electronTransferDissociationValue;
  }
  void SetHigherenergyCiD(eHigherenergyCiD value) { m_parsed.settings.higherenergyCiD = value; }
  eHigherenergyCiD GetHigherenergyCiD() const { return m_parsed.settings.higherenergyCiD; }
  // Separate from the energies of the precursors, which `SetPrecursorEnergyN` changes.
  void SetHigherenergyCiDValue(double value) { m_parsed.settings.higherenergyCiDValue = value; }
  double GetHigherenergyCiDValue() const { return m_parsed.settings.higherenergyCiDValue; }

  // The flags beside these settings tell whether the last text named them.
  void SetMultiplex(eMultiplex value) { m_parsed.settings.multiplex = value; }
  eMultiplex GetMultiplex() const { return m_parsed.settings.multiplex; }
  // The flag is kept outside the settings, so `ToCFilter` does not copy it. `SetMultiplex` leaves
  // it alone, and a caller who wants both changed must make both calls.
  void IsMultiplexSet(int named) { m_parsed.named.multiplex = named; }
  int IsMultiplexSet() const { return m_parsed.named.multiplex; }
  // The six parameters work like multiplexing: a setting that goes into the filter, and a flag
  // that stays in this structure.
  void SetParam_A(eParam_A value) { m_parsed.settings.paramA = value; }
  eParam_A GetParam_A() const { return m_parsed.settings.paramA; }
  void IsParam_A_Set(int named) { m_parsed.named.paramA = named; }
  int IsParam_A_Set() const { return m_parsed.named.paramA; }
  void SetParam_B(eParam_B value) { m_parsed.settings.paramB = value; }
  eParam_B GetParam_B() const { return m_parsed.settings.paramB; }
  void IsParam_B_Set(int named) { m_parsed.named.paramB = named; }
  int IsParam_B_Set() const { return m_parsed.named.paramB; }
  void SetParam_F(eParam_F value) { m_parsed.settings.paramF = value; }
  eParam_F GetParam_F() const { return m_parsed.settings.paramF; }
  void IsParam_F_Set(int named) { m_parsed.named.paramF = named; }
  int IsParam_F_Set() const { return m_parsed.named.paramF; }
  void SetParam_K(eParam_K value) { m_parsed.settings.paramK = value; }
  eParam_K GetParam_K() const { return m_parsed.settings.paramK; }
  void IsParam_K_Set(int named) { m_parsed.named.paramK = named; }
  int IsParam_K_Set() const { return m_parsed.named.paramK; }
  void SetParam_R(eParam_R value) { m_parsed.settings.paramR = value; }
  eParam_R GetParam_R() const { return m_parsed.settings.paramR; }
  void IsParam_R_Set(int named) { m_parsed.named.paramR = named; }
  int IsParam_R_Set() const { return m_parsed.named.paramR; }
  void SetParam_V(eParam_V value) { m_parsed.settings.paramV = value; }
  eParam_V GetParam_V() const { return m_parsed.settings.paramV; }
  void IsParam_V_Set(int named) { m_parsed.named.paramV = named; }
  int IsParam_V_Set() const { return m_parsed.named.paramV; }

  // Changes the mode alone. Which values a filter receives depends on the type set by
  // `SetSourceCIDType`, so the two have to agree.
  void SetSourceCID(eFilterSource value) { m_parsed.settings.sourceFragmentation = value; }
  eFilterSource GetSourceCID() const { return m_parsed.settings.sourceFragmentation; }
  // Decides how many of the values `ToCFilter` adds: none, the low one, or the low and the high
  // one. With `PerRange` the values come from the ranges instead.
  void SetSourceCIDType(eSourceCIDType value) { m_parsed.settings.sourceFragmentationType = value; }
  eSourceCIDType GetSourceCIDType() const { return m_parsed.settings.sourceFragmentationType; }
  // Has no effect on a filter until the type calls for at least one value.
  void SetSourceCIDLowValue(double value) { m_parsed.sid.low = value; }
  double GetSourceCIDLowValue() const { return m_parsed.sid.low; }
  // Recorded for callers that ask; `ToCFilter` goes by the type and does not read it.
  void SetSourceCIDLowValueSet(eFilterSourceLowVal value) { m_parsed.sid.lowGiven = value; }
  eFilterSourceLowVal GetSourceCIDLowValueSet() const { return m_parsed.sid.lowGiven; }
  // Used only with a type that calls for two values. It is not compared with the low value.
  void SetSourceCIDHighValue(double value) { m_parsed.sid.high = value; }
  double GetSourceCIDHighValue() const { return m_parsed.sid.high; }
  void SetSourceCIDHighValueSet(eFilterSourceHighVal value) { m_parsed.sid.highGiven = value; }
  eFilterSourceHighVal GetSourceCIDHighValueSet() const { return m_parsed.sid.highGiven; }

  // Compensation voltage has its own mode, type, values and flags, which follow the same rules as
  // those of source fragmentation.
  void SetCompensationVoltage(eCompensationVoltage value) {
    m_parsed.settings.compensationVoltage = value;
  }
  eCompensationVoltage GetCompensationVoltage() const {
    return m_parsed.settings.compensationVoltage;
  }
  // May be `PerRange` together with the source fragmentation type; each range's own kind then
  // decides where its number goes.
  void SetCompensationVoltageType(eCompensationVoltageType value) {
    m_parsed.settings.compensationVoltageType = value;
  }
  eCompensationVoltageType GetCompensationVoltageType() const {
    return m_parsed.settings.compensationVoltageType;
  }
  // In the filter's list these values stand before those of source fragmentation.
  void SetCompensationVoltageLowValue(double value) { m_parsed.cv.low = value; }
  double GetCompensationVoltageLowValue() const { return m_parsed.cv.low; }
  void SetCompensationVoltageLowValueSet(eCompensationVoltageLowVal value) {
    m_parsed.cv.lowGiven = value;
  }
  eCompensationVoltageLowVal GetCompensationVoltageLowValueSet() const {
    return m_parsed.cv.lowGiven;
  }
  void SetCompensationVoltageHighValue(double value) { m_parsed.cv.high = value; }
  double GetCompensationVoltageHighValue() const { return m_parsed.cv.high; }
  void SetCompensationVoltageHighValueSet(eCompensationVoltageHighVal value) {
    m_parsed.cv.highGiven = value;
  }
  eCompensationVoltageHighVal GetCompensationVoltageHighValueSet() const {
    return m_parsed.cv.highGiven;
  }

  // Must be `Given` for segment and scan event to count. Otherwise `ToCFilter` writes
  // `kNoScanTypeIndex`, whatever numbers are stored.
  void SetSegmentScanEventSet(eSegmentScanEvent value) { m_parsed.segmentGiven = value; }
  eSegmentScanEvent GetSegmentScanEventSet() const { return m_parsed.segmentGiven; }
  // Does not set the flag above, so call `SetSegmentScanEventSet` as well.
  void SetScanSegment(int value) { m_parsed.segment = value; }
  int GetScanSegment() const { return m_parsed.segment; }
  // Packed together with the segment into a single index by `ToCFilter`, so both numbers should be
  // set.
  void SetScanScanEvent(int value) { m_parsed.event = value; }
  int GetScanScanEvent() const { return m_parsed.event; }

 private:
  /// Translates between two enumerations whose 0 and 1 have changed places.
  template <class To, class From>
  static constexpr To Swapped(From value) {
    // 0 becomes 1, 1 becomes 0, and other numbers such as 2 for `Any` stay the same. Because of
    // this symmetry one function serves both directions.
    const auto number = static_cast<std::int32_t>(value);
    return static_cast<To>(number == 0 || number == 1 ? 1 - number : number);
  }

  // Empties the filter's precursors before adding, so calling it again does not double them.
  void CopyPrecursors(CFilter& filter) const;
  // Reads the ranges of `m_parsed` and not those of the filter, so it does not depend on when
  // `ToCFilter` copies the ranges.
  void CopyValues(CFilter& filter) const;

  // Outlives the single parse: changes made through the precision setters hold until the next
  // change.
  detail::NumberLimits m_limits;
  // The only copy of the parsed state. After a lenient parse its contents should not be passed to
  // `ToCFilter`; run a strict parse first.
  detail::ParsedFilter m_parsed;
};

}  // namespace Vexmoor

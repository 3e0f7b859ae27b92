#include <algorithm>

#include "vexmoor/scanevent/comparison.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {

using detail::AllWithin;
using detail::At;
using detail::CloserThan;
using detail::Count;
using detail::kValueTolerance;
using detail::SameIn;
using detail::Within;

namespace {

using F = Filter;

/// The settings in which filters must agree to match.
bool SameScanSettings(const F& a, const F& b) {
  return SameIn(a, b, &F::scanData, &F::polarity, &F::msOrder, &F::dependent, &F::multiplex,
                &F::paramA, &F::paramB, &F::paramF, &F::paramK, &F::paramR, &F::paramV,
                &F::sourceFragmentation, &F::compensationVoltage, &F::scanType, &F::wideband,
                &F::supplementalActivation, &F::multiStateActivation, &F::accurateMass,
                &F::turboScan, &F::corona, &F::scanTypeIndex, &F::massAnalyzer, &F::sectorScan,
                &F::lock, &F::freeRegion, &F::ultra, &F::enhanced, &F::multiPhotonDissociation,
                &F::electronCaptureDissociation, &F::photoIonization);
}

/// The settings in which they must agree to be equal.
bool SameSettings(const F& a, const F& b) {
  return SameScanSettings(a, b) &&
         SameIn(a, b, &F::ionizationMode, &F::detector, &F::sourceFragmentationType);
}

bool SameMpdValue(const F& a, const F& b) {
  return Within(a.multiPhotonDissociationValue, b.multiPhotonDissociationValue, kValueTolerance);
}

bool SameEcdValue(const F& a, const F& b) {
  return Within(a.electronCaptureDissociationValue, b.electronCaptureDissociationValue,
                kValueTolerance);
}

/// Equal lengths, and `agree(index, mine, theirs)` for every pair.
template <class Agree>
bool AllPairs(const std::vector<double>& a, const std::vector<double>& b, Agree agree) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < Count(a); ++i) {
    if (!agree(i, At(a, i), At(b, i))) return false;
  }
  return true;
}

/// Each of the settings that differ takes the value that passes every scan.
template <class... Members>
void Widen(F& merged, const F& other, Members F::*... members) {
  static constexpr F kAny;
  ((merged.*members = merged.*members == other.*members ? merged.*members : kAny.*members), ...);
}

}  // namespace

int CFilter::AllScansPass() const {
  static constexpr F kAny;
  return SameSettings(m_info, kAny) &&
         SameIn(m_info, kAny, &F::compensationVoltageType, &F::metaFilters) && m_ranges.empty();
}

bool CFilter::SelectsExactlyAs(const CFilter& other) const {
  using C = CFilter;
  return m_masses == other.m_masses && SameBytes(m_info, other.m_info) &&
         SameIn(*this, other, &C::m_energies, &C::m_activations, &C::m_ranges, &C::m_values,
                &C::m_valueKinds, &C::m_massResolution);
}

bool CFilter::operator==(const CFilter& other) const {
  if (this == &other) return true;
  const double tolerance = MassTolerance(other);
  const auto sameValue = [&](int i, double mine, double theirs) {
    return KindAt(i) != other.KindAt(i) || CloserThan(mine, theirs, kValueTolerance);
  };
  return SameSettings(m_info, other.m_info) &&
         CloserThan(DetectorValue(), other.DetectorValue(), kValueTolerance) &&
         SameMpdValue(m_info, other.m_info) && SameEcdValue(m_info, other.m_info) &&
         AllWithin(m_masses, other.m_masses, tolerance) && m_activations == other.m_activations &&
         detail::AllCloserThan(m_energies, other.m_energies, kValueTolerance) &&
         AllWithin(m_ranges, other.m_ranges, tolerance / 2) &&
         AllPairs(m_values, other.m_values, sameValue);
}

int CFilter::Compare(const CFilter& other) const {
  const double tolerance = MassTolerance(other);
  detail::Ordering order(m_info, other.m_info);
  order.By(&F::scanData, &F::msOrder, &F::multiplex, &F::paramA, &F::paramB, &F::paramF, &F::paramK,
           &F::paramR, &F::paramV, &F::polarity, &F::dependent);
  order.ByValued<SFDetector>(&F::detector, &F::detectorValue, kValueTolerance);
  order.By(&F::sourceFragmentation, &F::compensationVoltage, &F::scanType, &F::wideband,
           &F::supplementalActivation, &F::multiStateActivation, &F::accurateMass,
           &F::ionizationMode, &F::corona);
  order.ByList(m_masses, other.m_masses,
               [&](std::size_t i) { order.ByKey(m_masses[i], other.m_masses[i], tolerance); });
  if (order.Result() != 0) return order.Result();  // most filters differ by now

  order.ByRanges(m_ranges, other.m_ranges, tolerance);
  order.ByKey(m_activations.size(), other.m_activations.size());
  order.ByList(m_energies, other.m_energies, [&](std::size_t i) {
    const int at = static_cast<int>(i);
    if (!HasEnergyAt(at) || !other.HasEnergyAt(at)) return;
    order.ByKey(m_energies[i], other.m_energies[i], kValueTolerance);
  });
  order.By(&F::sourceFragmentationType, &F::compensationVoltageType);
  order.ByList(m_values, other.m_values, [&](std::size_t i) {
    const int at = static_cast<int>(i);
    if (KindAt(at) != Kind::SourceFragmentation || other.KindAt(at) != KindAt(at)) return;
    order.ByKey(m_values[i], other.m_values[i], kValueTolerance);
  });
  order.By(&F::massAnalyzer, &F::sectorScan, &F::lock, &F::freeRegion, &F::ultra, &F::enhanced);
  order.ByValued<SFMultiPhotonDissociation>(&F::multiPhotonDissociation,
                                            &F::multiPhotonDissociationValue, kValueTolerance);
  order.ByValued<SFElectronCaptureDissociation>(
      &F::electronCaptureDissociation, &F::electronCaptureDissociationValue, kValueTolerance);
  order.ByValued<SFPulsedQDissociation>(&F::pulsedQDissociation, &F::pulsedQDissociationValue);
  order.ByValued<SFElectronTransferDissociation>(&F::electronTransferDissociation,
                                                 &F::electronTransferDissociationValue);
  order.ByValued<SFHigherenergyCiD>(&F::higherenergyCiD, &F::higherenergyCiDValue);
  order.By(&F::photoIonization, &F::scanTypeIndex);
  return order.Result();
}

int CFilter::PassFilter(const CFilter& other, double massTolerance, double energyTolerance) const {
  constexpr double kLeastMassTolerance = 0.00001;
  if (this == &other) return 1;
  if (massTolerance < kLeastMassTolerance) massTolerance = MassTolerance(other);
  const auto sameEnergy = [&](int i, double mine, double theirs) {
    return !HasEnergyAt(i) || Within(mine, theirs, energyTolerance);
  };
  const auto sameValue = [&](int i, double mine, double theirs) {
    const bool set =
        KindAt(i) == Kind::SourceFragmentation || KindAt(i) == Kind::CompensationVoltage;
    return !set || Within(mine, theirs, energyTolerance);
  };
  const bool mpdOn = MultiPhotonDissociation() == SFMultiPhotonDissociation::On;
  const bool ecdOn = ElectronCaptureDissociation() == SFElectronCaptureDissociation::On;
  return SameScanSettings(m_info, other.m_info) && (!mpdOn || SameMpdValue(m_info, other.m_info)) &&
         (!ecdOn || SameEcdValue(m_info, other.m_info)) &&
         m_activations.size() == other.m_activations.size() &&
         m_valueKinds.size() == other.m_valueKinds.size() &&
         AllPairs(m_energies, other.m_energies, sameEnergy) &&
         AllPairs(m_values, other.m_values, sameValue) &&
         AllWithin(m_masses, other.m_masses, massTolerance / 2) &&
         (m_ranges.empty() || AllWithin(m_ranges, other.m_ranges, massTolerance / 2));
}

int CFilter::SameParentMass(const CFilter* other) const {
  if (other == this) return 1;
  if (!other || m_masses.empty()) return 0;
  const double tolerance = MassTolerance(*other);
  return AllPairs(m_masses, other->m_masses, [&](int i, double mine, double theirs) {
    return Within(mine, theirs, tolerance) &&
           (!other->HasEnergyAt(i) ||
            Within(PrecursorEnergy(i), other->PrecursorEnergy(i), kValueTolerance));
  });
}

CFilter& CFilter::operator+=(const CFilter& other) {
  if (this == &other) return *this;
  MergePrecursors(other);  // first, since its tolerance depends on a setting that is merged below
  MergeRangesAndSourceFragmentation(other);
  Widen(m_info, other.m_info, &F::scanData, &F::polarity, &F::msOrder, &F::multiplex, &F::paramA,
        &F::paramB, &F::paramF, &F::paramK, &F::paramR, &F::paramV, &F::dependent, &F::wideband,
        &F::supplementalActivation, &F::multiStateActivation, &F::accurateMass, &F::scanType,
        &F::turboScan, &F::ionizationMode, &F::corona, &F::detector, &F::massAnalyzer,
        &F::sectorScan, &F::lock, &F::freeRegion, &F::ultra, &F::enhanced,
        &F::multiPhotonDissociation, &F::electronCaptureDissociation, &F::photoIonization);
  if (DetectorValue() == 0.0 && other.DetectorValue() != 0.0) Detector(SFDetector::Any);
  // A scan is held against these values whenever its setting is the filter's, so where the values
  // differ the setting accepts any.
  if (!SameMpdValue(m_info, other.m_info)) {
    MultiPhotonDissociation(SFMultiPhotonDissociation::Any);
    MultiPhotonDissociationValue(0.0);
  }
  if (!SameEcdValue(m_info, other.m_info)) {
    ElectronCaptureDissociation(SFElectronCaptureDissociation::Any);
    ElectronCaptureDissociationValue(0.0);
  }
  return *this;
}

/// Each entry keeps its activation and its energy where both filters agree on them, and accepts any
/// where they do not, so that the result passes every scan that either filter passed. The energies
/// themselves stay. Only conditions that the filter string can hold are kept, so that its text
/// reads back to the same filter: none where the MS order is opened, since a text without an order
/// has no precursors, none after an activation that is opened (see `MergeActivation`), and no more
/// bare precursors than the text may name (see `EndBeforeUnnamed`).
void CFilter::MergePrecursors(const CFilter& other) {
  if (MSOrder() != other.MSOrder() ||
      !AllWithin(m_masses, other.m_masses, Limited(m_massResolution, other))) {
    return NumMasses(0);
  }
  for (int i = 0; i < NumMasses(); ++i) {
    // Where one filter has a precursor and the other a further activation, no chain is common.
    if (IsFurtherActivation(i) != other.IsFurtherActivation(i)) return NumMasses(0);
  }
  const int held = NumMasses();
  const bool firstTakesAny =
      held > 0 && (ActivationOf(PrecursorEnergyIsValidEx(0)) == SFActivation::Any ||
                   ActivationOf(other.PrecursorEnergyIsValidEx(0)) == SFActivation::Any);
  std::vector<int> opened;
  for (int i = 0; i < NumMasses(); ++i) {
    if (MergeActivation(i, other)) opened.push_back(i);
  }
  const bool multiplexOpened = Multiplex() != other.Multiplex();
  const bool multiplexNamed = !multiplexOpened && Multiplex() != SFMultiplex::Any;
  const bool multiplexed = !multiplexOpened && Multiplex() == SFMultiplex::On;
  // From the last, so that the places of those before stay.
  std::ranges::reverse(opened);
  for (const int i : opened) {
    int end = i + 1;
    while (end < NumMasses() && IsFurtherActivation(end)) ++end;
    DropPrecursorEntries(KeepsOpenedEntry(i, multiplexed) ? i + 1 : i, end);
  }
  if (!multiplexNamed && (multiplexOpened || !opened.empty())) EndBeforeUnnamed();
  // A lone precursor that accepts any activation is held to its energy, which the test of a longer
  // chain never asked for: it then accepts any.
  const std::uint32_t lone = NumMasses() == 1 ? PrecursorEnergyIsValidEx(0) : kFilterAnyEnergy;
  if (held > 1 && firstTakesAny && (lone & kFilterAnyEnergy) == 0) {
    PrecursorEnergyIsValidEx(0, lone | kFilterAnyEnergy);
  }
}

/// Whether entry `index`, whose activation a merge opened, stays. A precursor does. A further
/// activation reads back as a precursor of the same mass, which asks only for a reaction of that
/// mass: in a multiplexed scan its precursor already asks for that, elsewhere it moves the chain
/// on.
bool CFilter::KeepsOpenedEntry(int index, bool multiplexed) const {
  if (!IsFurtherActivation(index)) return true;
  int precursor = index;
  while (precursor > 0 && IsFurtherActivation(precursor)) --precursor;
  return multiplexed && At(m_masses, precursor) == At(m_masses, index);
}

/// A text without "msx" or "!msx" names no more precursors without an activation than its MS order
/// has, so the chain ends before the first beyond those: a shorter chain passes more scans. A
/// further activation that accepts any would be written as a bare mass too, and read back as a
/// precursor; a test asks nothing of it or of the rest of its group, so those go.
void CFilter::EndBeforeUnnamed() {
  if (MSOrder() <= 0) return;  // the text of these orders names one precursor at most
  int unnamed = 0;
  for (int i = 0; i < NumMasses(); ++i) {
    if (ActivationOf(PrecursorEnergyIsValidEx(i)) != SFActivation::Any) continue;
    if (IsFurtherActivation(i)) {
      int end = i + 1;
      while (end < NumMasses() && IsFurtherActivation(end)) ++end;
      DropPrecursorEntries(i--, end);
      continue;
    }
    if (++unnamed > PrecursorsOfOrder(MSOrder())) return DropPrecursorEntries(i, NumMasses());
  }
}

/// Merges the word of entry `index`; returns whether its activation is opened. A test asks nothing
/// more of a precursor's group once it reaches an entry that accepts any activation, and in an MSn
/// chain the text of such an entry is its mass alone: written as a further activation it would
/// read back as a precursor of its own. So the rest of its group goes, and so does the entry where
/// it is a further activation (but see `KeepsOpenedEntry`); a precursor's own entry in an MSn
/// chain then also accepts any energy, as its text does when a scan has a single reaction.
bool CFilter::MergeActivation(int index, const CFilter& other) {
  const std::uint32_t kept = PrecursorEnergyIsValidEx(index);
  std::uint32_t word = kept;
  const bool opened = ActivationOf(word) != ActivationOf(other.PrecursorEnergyIsValidEx(index));
  if (opened) word = (word & ~kActivationCode) | ActivationBits(SFActivation::Any);
  const bool sameEnergy = HasEnergyAt(index) && other.HasEnergyAt(index) &&
                          PrecursorEnergy(index) == other.PrecursorEnergy(index);
  // The text of a precursor with any activation gives its energy only in orders below MS1.
  if ((opened && MSOrder() > 0) || !sameEnergy) word |= kFilterAnyEnergy;
  // Only a changed word is written, since writing one fills out a short list of words.
  if (word != kept) PrecursorEnergyIsValidEx(index, word);
  return opened;
}

void CFilter::MergeRangesAndSourceFragmentation(const CFilter& other) {
  // A range list with values marks both types as per range, and the test then holds scans only to
  // the type of the setting that is on. Where the merge ends that, the other type stays open.
  const auto voltageOpenedByRanges = [&] {
    return SourceFragmentation() == SFSourceCID::On &&
           CompensationVoltage() != SFCompensationVoltage::On &&
           SourceFragmentationType() == SFSourceCIDType::PerRange &&
           CompensationVoltageType() == SFSourceCIDType::PerRange;
  };
  const bool voltageOpen = voltageOpenedByRanges();
  const bool rangesEnd = !m_ranges.empty() && m_ranges != other.m_ranges;
  const std::vector<Kind> kinds = m_valueKinds;
  MergeSourceFragmentation(other);
  // Values for each range are tested only while there are ranges, and no text says "per range"
  // without them, nor for ranges of which none has a value left.
  const bool voltagePerRange = CompensationVoltageType() == SFSourceCIDType::PerRange;
  const bool valuesDropped = m_valueKinds != kinds;
  const bool voltageValueLeft =
      std::ranges::find(m_valueKinds, Kind::CompensationVoltage) != m_valueKinds.end();
  if ((voltageOpen && !voltageOpenedByRanges()) || (rangesEnd && voltagePerRange) ||
      (valuesDropped && voltagePerRange && !voltageValueLeft)) {
    CompensationVoltageType(SFSourceCIDType::Any);
  }
}

/// Whether each range has an entry of its own in the list of values, so that a test moves on to
/// the next range at an entry that is not set.
bool CFilter::KeepsSourceFragmentationPlaces() const {
  return SourceFragmentationType() == SFSourceCIDType::PerRange &&
         Count(m_values) - FirstRangeValue() == NumMassRanges();
}

void CFilter::MergeSourceFragmentation(const CFilter& other) {
  if (m_ranges != other.m_ranges) {
    m_ranges.clear();
    SourceFragmentation(SFSourceCID::Any);
    SourceFragmentationType(SFSourceCIDType::Any);
    NumSourceFragmentationValues(0);
    return;
  }
  // The values agree when each entry is of the same kind in both, and each that is tested for
  // source fragmentation holds the same value. An entry that is not set is tested for nothing, so
  // where each range keeps its place, this filter's open range may stand against a value of the
  // other's: the other passes fewer scans there. Elsewhere an entry that is not set moves no test
  // on, and the entries after it would be held against other values.
  bool same = SameIn(m_info, other.m_info, &F::sourceFragmentation, &F::sourceFragmentationType) &&
              m_values.size() == other.m_values.size();
  const bool placesKept =
      same && KeepsSourceFragmentationPlaces() && other.KeepsSourceFragmentationPlaces();
  for (int i = 0; same && i < Count(m_values); ++i) {
    const Kind kind = KindAt(i);
    const Kind theirs = other.KindAt(i);
    same = (kind == theirs &&
            (kind != Kind::SourceFragmentation || At(m_values, i) == At(other.m_values, i))) ||
           (placesKept && kind == Kind::NotSet && theirs == Kind::SourceFragmentation);
  }
  Widen(m_info, other.m_info, &F::sourceFragmentation, &F::sourceFragmentationType);
  if (same || NumSourceFragmentationValues() == 0) return;
  // With no value left to test, the setting accepts scans of every type, as its text does when it
  // is read back: no text says "one value, but any".
  std::ranges::replace(m_valueKinds, Kind::SourceFragmentation, Kind::NotSet);
  SourceFragmentationType(SFSourceCIDType::Any);
}

}  // namespace Vexmoor

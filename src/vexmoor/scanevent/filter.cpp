/*
 * Holds the contents of a scan filter, reads and writes them through an archive, and gives access
 * by index. Besides a block of settings there are lists that run in parallel: precursor masses
 * with energies and activation words, values with their kinds, and precursor ranges with their
 * marks. Older files lack some of the companion lists, so getters fall back to a default and
 * setters lengthen the list first. One value list serves source fragmentation, compensation
 * voltage and range values, so an entry is found by counting those of its kind. Changes to a
 * list's length must reach its companions.
 */
#include "vexmoor/scanevent/filter.h"

#include <algorithm>
#include <array>

namespace Vexmoor {

using detail::At;
using detail::AtOr;
using detail::CheckIndex;
using detail::Count;
using detail::Holds;
using detail::Resize;

namespace {

/// An entry of a list that runs parallel to another, supplied if the file had left it out.
template <class T>
T& Parallel(std::vector<T>& list, int index, T missing) {
  // Any gap before `index` is filled with `missing` too. The returned reference holds only until
  // the list next changes its length.
  if (!Holds(list, index)) Resize(list, index + 1, missing);
  return At(list, index);
}

}  // namespace

int CFilter::OnCreate() {
  // Only the meta filters carry over; the other settings return to their defaults.
  m_info = {.metaFilters = m_info.metaFilters};
  m_massResolution = kDefaultMassResolution;
  m_massPrecision = kDefaultMassPrecision;
  m_ranges.clear();
  m_sourceRanges.clear();
  NumPrecursorMassRanges(0);
  NumSourceFragmentationValues(0);
  NumCompensationVoltageValues(0);
  m_name.Empty();
  return 1;
}

void CFilter::ClearStoredForm() {
  // The locale name and the two mass settings survive because Transfer does not read them, so a
  // fresh filter would lose them for good.
  CFilter fresh;
  fresh.m_localeName = m_localeName;
  fresh.m_massResolution = m_massResolution;
  fresh.m_massPrecision = m_massPrecision;
  *this = std::move(fresh);
}

void CFilter::Transfer(Archive& ar) {
  // Clearing first keeps entries of an earlier filter from surviving in lists that an older or
  // stream form does not contain.
  if (ar.Reading()) ClearStoredForm();
  ar.Block(m_info,
           {{14, 28}, {25, 32}, {31, 56}, {48, 64}, {54, 72}, {62, 136}, {63, 176}, {65, 192}});
  // These two began as padding.
  if (ar.Before(51)) m_info.accurateMass = SFAccurateMass::Any;
  if (ar.Before(62)) m_info.pulsedQDissociation = SFPulsedQDissociation::Any;
  if (ar.IsStream()) return;  // the form in a compound stream has no lists

  ar.List(m_masses);
  ar.List(m_ranges);
  if (ar.Since(25)) {
    ar.List(m_values);
    ar.List(m_sourceRanges);
  }
  if (ar.Since(31)) {
    ar.List(m_energies);
    ar.List(m_activations);
    ar.List(m_valueKinds);
  } else {
    // Setting the count to itself is not idle: it brings energies and activation words to the
    // length of the masses just read, with kFilterAnyEnergy as the word.
    NumMasses(NumMasses());
    // Forms before 31 store no kinds, so every value read counts as source fragmentation.
    m_valueKinds.assign(m_values.size(), Kind::SourceFragmentation);
  }
  if (ar.Since(65)) {
    ar.String(m_name);
    ar.List(m_precursorRanges);
    ar.List(m_precursorRangeMarks);
  }
}

void CFilter::FilterMassPrecision(int precision) {
  static constexpr std::array kResolutions = {1.0, 0.1, 0.01, 0.001, 0.0001, 0.00005};
  // `precision` is a position in the table, so 2 means 0.01. One outside it leaves both members
  // untouched.
  if (!Holds(kResolutions, precision)) return;
  m_massPrecision = precision;
  m_massResolution = At(kResolutions, precision);
}

void CFilter::ApplyMassPrecision(int useMassPrecision, int precision) {
  if (useMassPrecision != 0 && Dependent() != SFDep::On) {
    FilterMassPrecision(precision);
  } else {
    // A dependent filter gets the fixed resolution even when a precision is asked for.
    // m_massPrecision keeps its former value here.
    m_massResolution = kDependentMassResolution;
  }
}

void CFilter::Zoom(int on) {
  const bool zooming = ScanType() == SFScanType::Zoom;
  // Acts only on a change of state. Switching zoom on discards the mass ranges, and switching it
  // off does not bring them back.
  if (on != 0 && !zooming) {
    Dependent(SFDep::On);
    ScanType(SFScanType::Zoom);
    m_ranges.clear();
  } else if (on == 0 && zooming) {
    Dependent(SFDep::Off);
    ScanType(SFScanType::Full);
  }
}

void CFilter::CreateTestFilter() {
  const double shift = MassTolerance(*this);
  for (CMassRange& range : m_ranges) range = {range.LowMass() + shift, range.HighMass() + shift};
}

/// Where either filter is data-dependent, masses are never further apart than such scans resolve.
double CFilter::Limited(double tolerance, const CFilter& other) const {
  const bool dependent = Dependent() == SFDep::On || other.Dependent() == SFDep::On;
  return dependent ? std::min(tolerance, kDependentMassResolution / 2) : tolerance;
}

// Keeps the three precursor lists equally long.
void CFilter::NumMasses(int count) {
  Resize(m_masses, count);
  Resize(m_energies, count);
  Resize(m_activations, count, kFilterAnyEnergy);
}

void CFilter::DropPrecursorEntries(int first, int end) {
  const auto drop = [=](auto& list) {
    // The range is half open and cut to each list's own size, since energies and words can be
    // fewer than masses. `first` must not exceed `end`.
    const auto size = static_cast<int>(list.size());
    list.erase(list.begin() + std::min(first, size), list.begin() + std::min(end, size));
  };
  drop(m_masses);
  drop(m_energies);
  drop(m_activations);
}

// Entries that carry the kMultipleActivation bit are not counted as precursors of their own. Three
// entries with the second marked make two.
int CFilter::NumMassesEx() const {
  int precursors = 0;
  for (int i = 0; i < NumMasses(); ++i) {
    if ((PrecursorEnergyIsValidEx(i) & kMultipleActivation) == 0) ++precursors;
  }
  return precursors;
}

// Turns a precursor number into an entry index by the same count. In that example precursor 1 is
// at entry 2, as entry 1 is marked. A number past the last precursor gives NumMasses().
int CFilter::Index2MultiActivationIndex(int precursor) const {
  int reached = -1;
  for (int i = 0; i < NumMasses(); ++i) {
    if ((PrecursorEnergyIsValidEx(i) & kMultipleActivation) == 0) ++reached;
    if (reached >= precursor) return i;
  }
  return NumMasses();
}

double CFilter::PrecursorEnergy(int index) const {
  return AtOr(m_energies, CheckIndex(index, Count(m_masses)), 0.0);
}

void CFilter::PrecursorEnergy(int index, double energy) {
  Parallel(m_energies, CheckIndex(index, Count(m_masses)), 0.0) = energy;
}

SFPrecursorEnergy CFilter::PrecursorEnergyIsValid(int index) const {
  return HasEnergyAt(CheckIndex(index, Count(m_masses))) ? SFPrecursorEnergy::Given
                                                         : SFPrecursorEnergy::Any;
}

void CFilter::PrecursorEnergyIsValid(int index, SFPrecursorEnergy valid) {
  // Of the old word only this bit is kept; the rest comes from `valid`.
  const std::uint32_t kept = PrecursorEnergyIsValidEx(index) & kActivationWithoutEnergyBit;
  PrecursorEnergyIsValidEx(index, kept | static_cast<std::uint32_t>(valid));
}

std::uint32_t CFilter::PrecursorEnergyIsValidEx(int index) const {
  return AtOr(m_activations, CheckIndex(index, Count(m_masses)), kFilterAnyEnergy);
}

void CFilter::PrecursorEnergyIsValidEx(int index, std::uint32_t word) {
  Parallel(m_activations, CheckIndex(index, Count(m_masses)), kFilterAnyEnergy) = word;
}

void CFilter::NumPrecursorMassRanges(int count) {
  Resize(m_precursorRanges, count);
  Resize(m_precursorRangeMarks, count);
}

SFPrecursorRange CFilter::PrecursorMassRangeIsValid(int index) const {
  return AtOr(m_precursorRangeMarks, CheckIndex(index, Count(m_precursorRanges)),
              SFPrecursorRange::NotSet);
}

SFPrecursorRange& CFilter::PrecursorMassRangeIsValid(int index) {
  // The caller may write through this reference, so a missing mark has to be created and not
  // merely defaulted.
  return Parallel(m_precursorRangeMarks, CheckIndex(index, Count(m_precursorRanges)),
                  SFPrecursorRange::NotSet);
}

int CFilter::NumValues(Kind kind) const {
  int count = 0;
  for (int i = 0; i < Count(m_values); ++i) count += KindAt(i) == kind ? 1 : 0;
  return count;
}

void CFilter::NumValues(Kind kind, int count) {
  const int held = NumValues(kind);
  // A list is either cleared of a kind or grown. A smaller count other than 0 is ignored, because
  // it would not say which values to drop.
  if (count == held || (count != 0 && count < held)) return;
  // Kinds can be fewer than values, and the loop below writes to both.
  m_valueKinds.resize(m_values.size(), Kind::NotSet);

  int length = 0;
  if (count == 0) {
    // Closes the gaps in place: `length` never passes `i`, so no entry is overwritten before it is
    // read. The other kinds keep their order.
    for (int i = 0; i < Count(m_values); ++i) {
      if (KindAt(i) == kind) continue;
      At(m_values, length) = At(m_values, i);
      At(m_valueKinds, length++) = KindAt(i);
    }
  } else {
    const bool fragmentation = kind == Kind::SourceFragmentation;
    // The new length makes room for the other kind as well. With one value of each kind held,
    // asking for three of one gives 3 + 1 = 4 entries, the last two NotSet until Value claims
    // them.
    length =
        count + NumValues(fragmentation ? Kind::CompensationVoltage : Kind::SourceFragmentation);
  }
  Resize(m_values, length);
  Resize(m_valueKinds, length, Kind::NotSet);
}

std::optional<double> CFilter::Value(Kind kind, int index) const {
  for (int i = 0, seen = 0; i < Count(m_values); ++i) {
    // `seen` advances only on entries of this kind, so `index` counts within the kind. A negative
    // index or one past the last finds nothing.
    if (KindAt(i) == kind && seen++ == index) return At(m_values, i);
  }
  return std::nullopt;
}

void CFilter::Value(Kind kind, int index, double value, bool valid) {
  for (int i = 0, seen = 0; i < Count(m_values); ++i) {
    // Unlike the getter, this counts NotSet entries as well, which is how the slots added by
    // NumValues are filled. An index beyond them stores nothing.
    if ((KindAt(i) == kind || KindAt(i) == Kind::NotSet) && seen++ == index) {
      At(m_values, i) = value;
      // With `valid` false the number is stored but the entry gives up its kind, so the getter
      // passes over it and later values of the kind move down by one.
      Parallel(m_valueKinds, i, Kind::NotSet) = valid ? kind : Kind::NotSet;
      return;
    }
  }
}

/// The position of the first range's value, which follows any that belong to "sid=" or "cv=".
int CFilter::FirstRangeValue() const {
  // An entry belongs to a token only if the token's type takes values. With both types taking one
  // and kinds of fragmentation, voltage and NotSet, the result is 2. The loop has no bound of its
  // own and relies on KindAt giving another kind past the end.
  const auto inToken = [&](Kind kind) {
    return (kind == Kind::SourceFragmentation && ValueCount(SourceFragmentationType(), 0) > 0) ||
           (kind == Kind::CompensationVoltage && ValueCount(CompensationVoltageType(), 0) > 0);
  };
  int position = 0;
  while (inToken(KindAt(position))) ++position;
  return position;
}

void CFilter::NumMassRanges(int count) { detail::Resize(m_ranges, count); }

void CFilter::NumSourceFragmentationMassRanges(int count) { detail::Resize(m_sourceRanges, count); }

// Shares its list with the source fragmentation ranges, so the count set last holds for both.
void CFilter::NumCompensationVoltageMassRanges(int count) { detail::Resize(m_sourceRanges, count); }

// The new entry lines up only if the three lists are equally long beforehand, which NumMasses
// ensures.
void CFilter::AddPrecursor(double mass, double energy, std::uint32_t word) {
  m_masses.push_back(mass);
  m_energies.push_back(energy);
  m_activations.push_back(word);
}

// Likewise needs as many kinds as values, or the kind would land on an earlier value.
void CFilter::AddValue(Kind kind, double value) {
  m_values.push_back(value);
  m_valueKinds.push_back(kind);
}

}  // namespace Vexmoor

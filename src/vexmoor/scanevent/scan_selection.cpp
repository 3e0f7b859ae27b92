// Whether a scan event passes a filter.

#include <algorithm>
#include <cmath>

#include "vexmoor/scanevent/comparison.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

using detail::At;
using detail::Count;
using detail::kValueTolerance;

namespace {

/// Unlike the comparisons of events, a test lets nothing match a NaN.
bool Matches(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

template <class Enum>
bool Passes(Enum event, Enum filter) {
  return event == filter || event == Enum::Any || filter == Enum::Any;
}

template <class Enum>
bool Passes(Enum event, double eventValue, Enum filter, double filterValue) {
  return event == Enum::Any || filter == Enum::Any ||
         (event == filter && Matches(eventValue, filterValue, kValueTolerance));
}

bool Passes(SEAccurateMass event, SFAccurateMass filter) {
  switch (filter) {
    case SFAccurateMass::Any: return true;
    case SFAccurateMass::Off: return event == SEAccurateMass::Off;
    case SFAccurateMass::Internal: return event == SEAccurateMass::Internal;
    case SFAccurateMass::External: return event == SEAccurateMass::External;
    case SFAccurateMass::On:
      return event == SEAccurateMass::Internal || event == SEAccurateMass::External;
  }
  return false;
}

bool ScanTypePasses(SFScanType event, SFScanType filter) {
  const bool quadrupole = event == SFScanType::Q1MS || event == SFScanType::Q3MS;
  return Passes(event, filter) || (filter == SFScanType::Full && quadrupole);
}

bool OrderPasses(const CScanEvent& e, const CFilter& f) {
  return Passes(e.MSOrder(), static_cast<SFMSOrder>(f.MSOrder())) &&
         (f.Multiplex() != SFMultiplex::On || CanBeMultiplexed(static_cast<int>(e.MSOrder())));
}

bool SettingsPass(const CScanEvent& e, const CFilter& f) {
  return OrderPasses(e, f) && Passes(e.Polarity(), f.Polarity()) &&
         Passes(e.MassAnalyzer(), f.MassAnalyzer()) && ScanTypePasses(e.ScanType(), f.ScanType()) &&
         (e.ScanTypeIndex() == f.ScanTypeIndex() || e.ScanTypeIndex() == kNoScanTypeIndex ||
          f.ScanTypeIndex() == kNoScanTypeIndex) &&
         Passes(e.DepDataFlag(), f.Dependent()) && Passes(e.DataType(), f.ScanData()) &&
         Passes(e.SupplementalActivation(), f.SupplementalActivation()) &&
         Passes(e.MultiStateActivation(), f.MultiStateActivation()) &&
         Passes(e.Wideband(), f.Wideband()) && Passes(e.IonizationMode(), f.IonizationMode()) &&
         Passes(e.AccurateMass(), f.AccurateMass()) && Passes(e.Corona(), f.Corona()) &&
         Passes(e.Lock(), f.Lock()) && Passes(e.FreeRegion(), f.FreeRegion()) &&
         Passes(e.Ultra(), f.Ultra()) && Passes(e.Enhanced(), f.Enhanced()) &&
         Passes(e.Param_A(), f.Param_A()) && Passes(e.Param_B(), f.Param_B()) &&
         Passes(e.Param_F(), f.Param_F()) && Passes(e.Param_K(), f.Param_K()) &&
         Passes(e.Param_R(), f.Param_R()) && Passes(e.Param_V(), f.Param_V()) &&
         Passes(e.PhotoIonization(), f.PhotoIonization()) &&
         Passes(e.SectorScan(), f.SectorScan()) && Passes(e.TurboScanMode(), f.TurboScan()) &&
         Passes(e.Multiplex(), f.Multiplex()) &&
         Passes(e.Detector(), e.DetectorValue(), f.Detector(), f.DetectorValue()) &&
         Passes(e.MultiPhotonDissociation(), e.MultiPhotonDissociationValue(),
                f.MultiPhotonDissociation(), f.MultiPhotonDissociationValue()) &&
         Passes(e.ElectronCaptureDissociation(), e.ElectronCaptureDissociationValue(),
                f.ElectronCaptureDissociation(), f.ElectronCaptureDissociationValue());
}

/// The activation as tests see it, which is without the highest bit of its code.
SFActivation TestedActivation(std::uint32_t word) { return ActivationOf(word & 0xFF); }

bool IsActivationSetForAnyReaction(const CScanEvent& event, SFActivation activation) {
  return std::ranges::any_of(event.Reactions(), [=](const CMSReaction& reaction) {
    return TestedActivation(reaction.CollisionEnergyValidEx()) == activation;
  });
}

bool MetaFiltersPass(const CScanEvent& event, std::uint32_t metaFilters) {
  const auto selects = [&](std::uint32_t bit, SFActivation activation) {
    return (metaFilters & bit) != 0 && IsActivationSetForAnyReaction(event, activation);
  };
  return event.MSOrder() >= SFMSOrder::MS2 &&
         (selects(kHcdMetaFilter, SFActivation::HCD) ||
          selects(kEtdMetaFilter, SFActivation::ETD) || selects(kCidMetaFilter, SFActivation::CID));
}

bool IsCoarse(const CScanEvent& event, const CFilter& filter) {
  return filter.FilterMassResolution() == kDependentMassResolution ||
         filter.Dependent() == SFDep::On || event.ScanType() == SFScanType::Zoom;
}

bool RangesPass(const CScanEvent& event, const CFilter& filter) {
  // A bound that lies exactly half-way must still match the text that it was rounded to.
  constexpr double kRoundingMargin = 1.001;
  const double tolerance =
      (IsCoarse(event, filter) ? kDependentMassResolution
                               : filter.FilterMassResolution() * kRoundingMargin) /
      2;
  const auto low = [=](const CMassRange& a, const CMassRange& b) {
    return Matches(a.LowMass(), b.LowMass(), tolerance);
  };
  const auto high = [=](const CMassRange& a, const CMassRange& b) {
    return Matches(a.HighMass(), b.HighMass(), tolerance);
  };

  if (filter.NumMassRanges() == event.NumMassRanges()) {
    return std::ranges::equal(filter.Ranges(), event.Ranges(), low) &&
           std::ranges::equal(filter.Ranges(), event.Ranges(), high);
  }
  return std::ranges::all_of(filter.Ranges(), [&](const CMassRange& wanted) {
    return std::ranges::any_of(event.Ranges(), [&](const CMassRange& scanned) {
      return low(wanted, scanned) || high(wanted, scanned);
    });
  });
}

/// Holds a filter's precursor entries against an event's reactions. A group is a precursor's entry
/// together with those of its further activations.
class PrecursorTest {
 public:
  PrecursorTest(const CScanEvent& event, const CFilter& filter)
      : m_event(event),
        m_filter(filter),
        m_tolerance(
            (IsCoarse(event, filter) ? kDependentMassResolution : filter.FilterMassResolution()) /
            2) {}

  bool Passes() const {
    if (m_filter.MSOrder() == 1 || m_filter.NumMasses() == 0) return true;
    const bool multiplexed = Multiplexed();
    if (multiplexed ? !CanBeMultiplexed(m_filter.MSOrder())
                    : m_filter.NumMassesEx() > Reactions()) {
      return false;
    }
    if (!LonePrecursorMatches()) return false;
    int unused = 0;  // the first reaction that no precursor of the chain has taken
    for (int entry = 0; entry < m_filter.NumMasses(); ++entry) {
      if (IsFurtherActivation(entry)) continue;
      if (!(multiplexed ? MultiplexPrecursorConditionsMatch(entry)
                        : PrecursorConditionsMatch(entry, unused))) {
        return false;
      }
    }
    return true;
  }

 private:
  int Reactions() const { return m_event.NumReactions(); }

  bool Multiplexed() const {
    const SFMultiplex event = m_event.Multiplex();
    const SFMultiplex filter = m_filter.Multiplex();
    return (filter == SFMultiplex::On && event != SFMultiplex::Off) ||
           (event == SFMultiplex::On && filter != SFMultiplex::Off);
  }

  bool IsFurtherActivation(int entry) const {
    return (m_filter.PrecursorEnergyIsValidEx(entry) & kMultipleActivation) != 0;
  }

  bool MassMatches(int entry, int reaction) const {
    return Matches(m_filter[entry], m_event.Reaction(reaction).PrecursorMass(), m_tolerance);
  }

  bool EnergyMatches(int entry, const CMSReaction& reaction) const {
    return m_filter.PrecursorEnergyIsValid(entry) == SFPrecursorEnergy::Any ||
           reaction.CollisionEnergyValid() == 0 ||
           Matches(m_filter.PrecursorEnergy(entry), reaction.CollisionEnergy(), kValueTolerance);
  }

  /// Only between one entry and one reaction is an energy tested that comes without an activation.
  bool LonePrecursorMatches() const {
    if (m_filter.NumMasses() != 1 || IsFurtherActivation(0) || Reactions() != 1) return true;
    return MassMatches(0, 0) && EnergyMatches(0, m_event.Reaction(0));
  }

  /// Whether reaction `first`, or one of the further activations after it, is what `entry` asks
  /// for.
  bool ActivationMatches(int entry, int first) const {
    const SFActivation wanted = TestedActivation(m_filter.PrecursorEnergyIsValidEx(entry));
    for (int i = first; i < Reactions(); ++i) {
      const CMSReaction& reaction = m_event.Reaction(i);
      if (i > first && reaction.MultipleActivation() == 0) break;
      if (TestedActivation(reaction.CollisionEnergyValidEx()) == wanted &&
          EnergyMatches(entry, reaction)) {
        return true;
      }
    }
    return false;
  }

  /// Whether the group of entries from `entry` on finds its activations among the reactions of the
  /// group that starts at `firstReaction`. An entry that accepts any activation passes the rest.
  bool MatchGroup(int entry, int firstReaction) const {
    do {
      if (ActivationOf(m_filter.PrecursorEnergyIsValidEx(entry)) == SFActivation::Any) return true;
      if (!ActivationMatches(entry, firstReaction)) return false;
    } while (++entry < m_filter.NumMasses() && IsFurtherActivation(entry));
    return true;
  }

  /// The reaction after the group that starts at `first`.
  int GroupEnd(int first) const {
    int end = first + 1;
    while (end < Reactions() && m_event.Reaction(end).MultipleActivation() != 0) ++end;
    return end;
  }

  /// In an MSn chain a precursor must stand where the filter has it: it is the group of reactions
  /// that starts at `unused`, the first that no precursor before it took, which must have its mass
  /// and its activations. That group is then taken, so that the precursors keep their order, none
  /// uses the reactions of a later one, and no reaction serves two of them. The place of a reaction
  /// need not be that of the filter's entry, since either may list more further activations.
  bool PrecursorConditionsMatch(int entry, int& unused) const {
    if (unused >= Reactions() || !MassMatches(entry, unused)) return false;
    if (!MatchGroup(entry, unused)) return false;
    unused = GroupEnd(unused);
    return true;
  }

  /// In a multiplexed scan it may stand anywhere.
  bool MultiplexPrecursorConditionsMatch(int entry) const {
    for (int reaction = 0; reaction < Reactions(); ++reaction) {
      if (MassMatches(entry, reaction)) return MatchGroup(entry, reaction);
    }
    return false;
  }

  const CScanEvent& m_event;
  const CFilter& m_filter;
  double m_tolerance;
};

}  // namespace

/// Whether the values of a kind that `type` calls for match an event's, as far as both have them.
bool CFilter::ValuesMatch(Kind kind, SFSourceCIDType type, std::span<const double> values) const {
  const int count = std::min(ValueCount(type, NumMassRanges()), Count(values));
  // Where every range has an entry, one that is not set stands for a range that was given no value.
  const bool keepsPlaces =
      type == SFSourceCIDType::PerRange && Count(m_values) - FirstRangeValue() == NumMassRanges();
  for (int i = 0, place = 0; place < count && i < Count(m_values); ++i) {
    if (KindAt(i) == kind) {
      if (!Matches(At(m_values, i), At(values, place++), kValueTolerance)) return false;
    } else if (keepsPlaces && KindAt(i) == Kind::NotSet) {
      ++place;
    }
  }
  return true;
}

/// Source fragmentation and compensation voltage, with their values.
bool CFilter::SourceMatches(const CScanEvent& e) const {
  SFSourceCIDType sid = SourceFragmentationType();
  SFSourceCIDType cv = CompensationVoltageType();
  if (sid == SFSourceCIDType::PerRange && cv == SFSourceCIDType::PerRange) {
    // Values in a typed range list mark both types, but belong to the setting that the text names.
    const bool sidOn = SourceFragmentation() == SFSourceCID::On;
    const bool cvOn = CompensationVoltage() == SFCompensationVoltage::On;
    if (sidOn != cvOn) (sidOn ? cv : sid) = SFSourceCIDType::Any;
  }
  return Passes(e.SourceFragmentation(), SourceFragmentation()) &&
         Passes(e.CompensationVoltage(), CompensationVoltage()) &&
         Passes(e.SourceFragmentationType(), sid) && Passes(e.CompensationVoltageType(), cv) &&
         ValuesMatch(Kind::SourceFragmentation, sid, e.SourceValues()) &&
         ValuesMatch(Kind::CompensationVoltage, cv, e.SourceValues());
}

int CScanEvent::TestScan(const CFilter* filter) const {
  if (!filter || filter->AllScansPass() != 0) return 1;
  if (filter->MetaFilters() != 0) return MetaFiltersPass(*this, filter->MetaFilters());
  return SettingsPass(*this, *filter) && filter->SourceMatches(*this) &&
         PrecursorTest(*this, *filter).Passes() && RangesPass(*this, *filter);
}

}  // namespace Vexmoor

/*
 * Compares two scan events for equality and for sorting, and looks an event's name up in a list.
 * Equality tests the settings first and then the lists, stopping at the first mismatch. `Compare`
 * feeds one `Ordering` a fixed sequence of keys, and that sequence is the sort order: it begins
 * with settings and reactions and ends with the name. The two do not cover the same fields, so
 * `Compare` can tell equal events apart, and it can return 0 for events that differ only in
 * isolation width.
 */
#include <algorithm>

#include "vexmoor/scanevent/comparison.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

using detail::AllCloserThan;
using detail::AllWithin;
using detail::CloserThan;
using detail::kValueTolerance;
using detail::Within;

namespace {

using E = scaneventinfo;

/// For masses, widths, collision energies and calibrators.
constexpr double kFineTolerance = 0.000001;

// A field counts towards equality only if it is named here, so one added to `scaneventinfo` is
// ignored until it is listed. The dissociation values are compared even when their settings are
// off, so a leftover number makes two events unequal.
bool SameSettings(const E& a, const E& b) {
  return detail::SameIn(a, b, &E::dataType, &E::polarity, &E::msOrder, &E::depDataFlag,
                        &E::multiplex, &E::paramA, &E::paramB, &E::paramF, &E::paramK, &E::paramR,
                        &E::paramV, &E::sourceFragmentation, &E::compensationVoltage, &E::scanType,
                        &E::wideband, &E::supplementalActivation, &E::multiStateActivation,
                        &E::accurateMass, &E::turboScanMode, &E::scanTypeIndex, &E::ionizationMode,
                        &E::corona, &E::detector, &E::sourceFragmentationType, &E::massAnalyzer,
                        &E::sectorScan, &E::lock, &E::freeRegion, &E::ultra, &E::enhanced,
                        &E::multiPhotonDissociation, &E::electronCaptureDissociation,
                        &E::photoIonization) &&
         CloserThan(a.detectorValue, b.detectorValue, kValueTolerance) &&
         Within(a.multiPhotonDissociationValue, b.multiPhotonDissociationValue, kValueTolerance) &&
         Within(a.electronCaptureDissociationValue, b.electronCaptureDissociationValue,
                kValueTolerance);
}

// The `CollisionEnergyValidEx` words must match exactly, whereas `Compare` sorts by a masked part
// of them. Masses 0.0000005 apart count as the same, and masses 0.000002 apart do not.
bool SameReaction(const CMSReaction& a, const CMSReaction& b) {
  return CloserThan(a.PrecursorMass(), b.PrecursorMass(), kFineTolerance) &&
         CloserThan(a.IsolationWidth(), b.IsolationWidth(), kFineTolerance) &&
         CloserThan(a.CollisionEnergy(), b.CollisionEnergy(), kFineTolerance) &&
         a.CollisionEnergyValidEx() == b.CollisionEnergyValidEx();
}

// A reaction without a valid energy gets 0 whatever its other bits hold, so such reactions tie on
// this key in `Compare`.
std::uint32_t ActivationKey(const CMSReaction& reaction) {
  if (reaction.CollisionEnergyValid() == 0) return 0;
  return reaction.CollisionEnergyValidEx() & kActivationWithoutEnergyBit;
}

// Values closer than the tolerance add no key, so the next place in the list decides. The lambda
// indexes both lists, and so relies on `ByList` to pass only places that both have.
void ByValues(detail::Ordering<E>& order, const std::vector<double>& a,
              const std::vector<double>& b) {
  order.ByList(a, b, [&](std::size_t i) {
    if (!CloserThan(a[i], b[i], kValueTolerance)) order.ByKey(a[i], b[i]);
  });
}

}  // namespace

bool CScanEvent::operator==(const CScanEvent& other) const {
  // Reactions must agree in number and place, so the same ones in another order make the events
  // unequal. Ranges get half the fine tolerance, 0.0000005. Calibrators are held to
  // `kFineTolerance` here but to `kValueTolerance` in `Compare`.
  return SameSettings(m_info, other.m_info) &&
         std::ranges::equal(m_reactions, other.m_reactions, SameReaction) &&
         AllWithin(m_ranges, other.m_ranges, kFineTolerance / 2) &&
         AllWithin(m_sourceRanges, other.m_sourceRanges, kFineTolerance / 2) &&
         AllCloserThan(m_sourceValues, other.m_sourceValues, kValueTolerance) &&
         AllCloserThan(m_calibrators, other.m_calibrators, kFineTolerance);
}

int CScanEvent::Compare(const CScanEvent& other) const {
  detail::Ordering order(m_info, other.m_info);
  order.By(&E::dataType, &E::msOrder, &E::polarity, &E::depDataFlag, &E::multiplex, &E::paramA,
           &E::paramB, &E::paramF, &E::paramK, &E::paramR, &E::paramV);
  order.ByValued<SFDetector>(&E::detector, &E::detectorValue);
  order.By(&E::sourceFragmentation, &E::compensationVoltage, &E::scanType, &E::wideband,
           &E::supplementalActivation, &E::multiStateActivation, &E::accurateMass,
           &E::ionizationMode, &E::corona);
  // At each place mass goes before energy, and energy before activation: with first masses of 400
  // and 500, the energies do not matter.
  order.ByList(m_reactions, other.m_reactions, [&](std::size_t i) {
    const CMSReaction& mine = m_reactions[i];
    const CMSReaction& theirs = other.m_reactions[i];
    order.ByKey(mine.PrecursorMass(), theirs.PrecursorMass());
    order.ByKey(mine.CollisionEnergy(), theirs.CollisionEnergy());
    order.ByKey(ActivationKey(mine), ActivationKey(theirs));
  });
  // Leaving early keeps the answer, as later keys only break ties. A key that must outrank the
  // ranges belongs above this line.
  if (order.Result() != 0) return order.Result();  // most events differ by now

  order.ByRanges(m_ranges, other.m_ranges);
  order.ByRanges(m_sourceRanges, other.m_sourceRanges);
  ByValues(order, m_calibrators, other.m_calibrators);
  order.By(&E::sourceFragmentationType, &E::compensationVoltageType);
  ByValues(order, m_sourceValues, other.m_sourceValues);
  order.By(&E::massAnalyzer, &E::sectorScan, &E::lock, &E::freeRegion, &E::ultra, &E::enhanced,
           &E::turboScanMode);
  order.ByValued<SFMultiPhotonDissociation>(&E::multiPhotonDissociation,
                                            &E::multiPhotonDissociationValue);
  order.ByValued<SFElectronCaptureDissociation>(&E::electronCaptureDissociation,
                                                &E::electronCaptureDissociationValue);
  order.ByValued<SFPulsedQDissociation>(&E::pulsedQDissociation, &E::pulsedQDissociationValue);
  order.ByValued<SFElectronTransferDissociation>(&E::electronTransferDissociation,
                                                 &E::electronTransferDissociationValue);
  order.ByValued<SFHigherenergyCiD>(&E::higherenergyCiD, &E::higherenergyCiDValue);
  order.By(&E::photoIonization, &E::scanTypeIndex);
  // Equality ignores the name, so equal events with different names can still sort apart.
  return order.Result() != 0 ? order.Result() : m_name.Compare(other.m_name);
}

// The whole name must match, not a part of it. An empty list gives false.
bool CScanEvent::TestCompoundNames(const CStringArray& names) const {
  return std::ranges::any_of(names,
                             [&](const CString& name) { return m_name.CompareNoCase(name) == 0; });
}

}  // namespace Vexmoor

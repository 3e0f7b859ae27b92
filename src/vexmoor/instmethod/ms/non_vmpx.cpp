/*
 * Loads and saves a segment-based MS method and keeps its masses within 50 to 2000. Reading fills
 * the settings block, then the two mass lists and the segments, and ends with the range check.
 * That check trims the lists before it judges the scan events, because an event may ask for a rank
 * that the shortened parent list no longer has.
 */
#include "vexmoor/instmethod/ms/non_vmpx.h"

#include <algorithm>

namespace Vexmoor {

namespace {

constexpr double kMinRunTime = 0.1;
constexpr double kLowestMass = 50.0;
constexpr double kHighestMass = 2000.0;

bool IsOutOfRange(double mass) { return mass < kLowestMass || mass > kHighestMass; }

bool NamesMassOutOfRange(const CMSScanEvent& event) {
  for (const CMassRange& range : event.Ranges()) {
    if (range.LowMass() < kLowestMass || range.HighMass() > kHighestMass) return true;
  }
  return std::ranges::any_of(event.Reactions(), [](const CMSReaction& reaction) {
    return IsOutOfRange(reaction.PrecursorMass());
  });
}

void DropMassesOutOfRange(QdraArray<double>& masses) {
  // remove_if moves the masses that stay to the front, in their order, and SetSize cuts off the
  // rest: 40, 50, 2000 becomes 50, 2000.
  masses.SetSize(std::remove_if(masses.begin(), masses.end(), IsOutOfRange) - masses.begin());
}

/// How long the parent list must be for this event.
int ParentsRequired(const CMSScanEvent& event) {
  const bool usesList =
      event.DepDataFlag() && event.DepData().Mode() == ModeLargest::FromParentList;
  return usesList ? event.DepData().Largest() : 0;
}

}  // namespace

int CNonVMPX::OnCreate() {
  m_block = {};
  NumSegments(1);
  return 1;
}

int CNonVMPX::ForceMassesInRange() {
  DropMassesOutOfRange(m_precursors);
  DropMassesOutOfRange(m_rejects);
  int replaced = 0;
  for (CMSSegment& segment : m_segments) {
    for (CMSScanEvent& event : segment) {
      if (NamesMassOutOfRange(event)) {
        event = CMSScanEvent::Substitute();
        replaced = 1;
      } else if (ParentsRequired(event) > NumMassPrecursors()) {
        // With three parents left, an event that asks for the fifth lands here. This change alone
        // leaves the result at 0.
        event.DepData().Mode(ModeLargest::FromScan);
        event.DepData().Largest(1);
      }
    }
  }
  return replaced;
}

int CNonVMPX::NumMassPrecursorsRequired() const {
  int required = 0;
  for (const CMSSegment& segment : m_segments) {
    for (const CMSScanEvent& event : segment) required = std::max(required, ParentsRequired(event));
  }
  return required;
}

void CNonVMPX::Transfer(Archive& ar) {
  if (ar.IsStream()) {
    ar.Block(m_block);
  } else {
    // Before revision 9 the stored block ends at byte 64, so the reset is what gives the isolation
    // width its default of 2.0.
    if (ar.Before(9)) m_block = {};
    ar.Block(m_block, {{9, 64}});
  }
  ar.List(m_rejects);
  ar.List(m_precursors);
  ar.List(m_segments);
  if (!ar.Reading()) return;

  if (TotalAcqTime() < kMinRunTime) TotalAcqTime(kMinRunTime);
  if (ar.Before(7)) {
    m_block.totalAcqTime = 0.0;
    // Needs the segments, so this must stay below the reading of the lists.
    for (const CMSSegment& segment : m_segments) m_block.totalAcqTime += segment.AcquisitionTime();
  }
  ForceMassesInRange();
}

}  // namespace Vexmoor

// Scan events, from an old scan header and from the events of an old method.
#include <algorithm>
#include <cmath>

#include "vexmoor/raw/legacy/old_records.h"

namespace Vexmoor::detail {
namespace {

// Source CID energies up to this size, of either sign, count as switched off.
constexpr double kLeastSourceCIDEnergy = 0.001;
constexpr std::uint8_t kTurboCode = 3;

/// The scan kinds come in tens: first the fixed ones, then the data-dependent ones.
SFDep DependenceOf(const _kv_trailer& scan) {
  // Whole division drops the last digit, so kinds 0 to 9 give Off, 10 to 19 give On and 20 upwards
  // give Any. Kind 3 is thus a fixed zoom scan, and kind 15 a data-dependent one.
  switch (scan.scanKind / 10) {
    case 0: return SFDep::Off;
    case 1: return SFDep::On;
    default: return SFDep::Any;
  }
}

// An order below 1 has no monitoring type. Order 1 gives SIM, 2 gives SRM, and 3 or more gives
// CRM.
SFScanType MonitoringOfOrder(int order) {
  if (order < 1) return SFScanType::Any;
  if (order == 1) return SFScanType::SIM;
  return order == 2 ? SFScanType::SRM : SFScanType::CRM;
}

SFScanType ScanTypeOf(const _kv_trailer& scan) {
  constexpr std::array kFullKinds = {1, 10, 11, 12, 14};
  constexpr std::array kZoomKinds = {3, 15, 16};
  constexpr int kMonitoringKind = 2;
  // A kind is in one list at most, so the order of the tests is free. Kinds in neither list that
  // are not monitoring, such as 0 or 13, come out as Any.
  if (std::ranges::count(kFullKinds, scan.scanKind) > 0) return SFScanType::Full;
  if (std::ranges::count(kZoomKinds, scan.scanKind) > 0) return SFScanType::Zoom;
  return scan.scanKind == kMonitoringKind ? MonitoringOfOrder(scan.msOrder) : SFScanType::Any;
}

SFMSOrder OrderOf(const _kv_trailer& scan) {
  // The flags come before the number: a scan with one of them set reports that special order
  // whatever its msOrder says. If several are set, parent wins over neutral gain, and neutral gain
  // over neutral loss.
  if (scan.orderFlags & _kv_trailer::kParentScan) return SFMSOrder::Parent;
  if (scan.orderFlags & _kv_trailer::kNeutralGain) return SFMSOrder::NeutralGain;
  if (scan.orderFlags & _kv_trailer::kNeutralLoss) return SFMSOrder::NeutralLoss;
  return static_cast<SFMSOrder>(scan.msOrder);
}

SFScanType ScanTypeOf(const CMSScanEvent& old) {
  switch (old.ScanType()) {
    case scanType::Full: return SFScanType::Full;
    case scanType::SIM: return SFScanType::SIM;
    case scanType::Zoom: return SFScanType::Zoom;
    // The old method has one type for both, so the mode tells them apart: SRM under MSMS, CRM
    // under any other mode.
    case scanType::SRM: return old.ScanMode() == scanMode::MSMS ? SFScanType::SRM : SFScanType::CRM;
    default: return SFScanType::Any;
  }
}

SFMSOrder OrderOf(const CMSScanEvent& old) {
  // MSMS is MS2 without a look at the reactions. Only MSn counts them: three reactions make order
  // 4. An order above kMaxMSOrder becomes Any, which leaves the finished event marked as not
  // valid.
  if (old.ScanMode() == scanMode::MSMS) return SFMSOrder::MS2;
  if (old.ScanMode() != scanMode::MSn) return SFMSOrder::MS1;
  const int order = old.NumReactions() + 1;
  return order <= kMaxMSOrder ? static_cast<SFMSOrder>(order) : SFMSOrder::Any;
}

void AddReaction(CScanEvent& event, double mass, double width, double energy) {
  // The count must grow first, because the slot to fill is the last one of the new count. Calls
  // therefore append, and the order of the calls is the order of the reactions.
  event.NumReactions(event.NumReactions() + 1);
  CMSReaction& reaction = event.Reaction(event.NumReactions() - 1);
  reaction.PrecursorMass(mass);
  reaction.IsolationWidth(width);
  reaction.CollisionEnergy(energy);
}

void AddRange(CScanEvent& event, double low, double high) {
  event.NumMassRanges(event.NumMassRanges() + 1);
  event.Range(event.NumMassRanges() - 1) = CMassRange(low, high);
}

}  // namespace

CScanEvent OldZTRMakeTrailerScanEvent(const _kv_trailer& scan) {
  const bool positive = scan.polarityFlags & _kv_trailer::kPositive;
  const bool profile = scan.dataFlags & _kv_trailer::kProfile;
  // The sign is dropped, so an energy of -10 counts as on just as 10 does.
  const bool sourceCID = std::abs(double{scan.sourceCIDEnergy}) > kLeastSourceCIDEnergy;

  CScanEvent event;
  event.Polarity(positive ? SFPolarity::Positive : SFPolarity::Negative);
  event.DataType(profile ? SFScanData::Profile : SFScanData::Centroid);
  event.SourceFragmentation(sourceCID ? SFSourceCID::On : SFSourceCID::Off);
  event.TurboScanMode(scan.turboCode == kTurboCode ? SFTurboScan::On : SFTurboScan::Off);
  event.DepDataFlag(DependenceOf(scan));
  event.ScanType(ScanTypeOf(scan));
  event.MSOrder(OrderOf(scan));

  // The clamp keeps the loop inside the ten-element arrays. An msOrder of 0 or less becomes 1 and
  // gives no reactions, 3 gives two, and 50 becomes 11 and gives ten.
  const int reactions = std::clamp(scan.msOrder, 1, _kv_trailer::kReactions + 1) - 1;
  for (std::size_t i = 0; i < static_cast<std::size_t>(reactions); ++i)
    AddReaction(event, scan.precursorMass[i], scan.isolationWidth[i], scan.collisionEnergy[i]);
  AddRange(event, scan.lowMass, scan.highMass);
  // A scan that was recorded is marked valid even if its type came out as Any, unlike an event
  // from a method.
  event.IsValid(1);
  return event;
}

CScanEvent OldZTRMakeMethodScanEvent(const CMSScanEvent& old) {
  CScanEvent event;
  event.Polarity(static_cast<SFPolarity>(old.Polarity()));
  event.MSOrder(OrderOf(old));
  event.ScanType(ScanTypeOf(old));
  event.SourceFragmentation(old.UseSourceCID() ? SFSourceCID::On : SFSourceCID::Off);
  event.TurboScanMode(old.TurboScanMode() ? SFTurboScan::On : SFTurboScan::Off);
  event.DepDataFlag(old.DepDataFlag() ? SFDep::On : SFDep::Off);
  for (const CMSReaction& step : old.Reactions())
    AddReaction(event, step.PrecursorMass(), step.IsolationWidth(), step.CollisionEnergy());
  for (const CMassRange& range : old.Ranges()) AddRange(event, range.LowMass(), range.HighMass());
  // An event whose order or type could not be told is still returned with its reactions and
  // ranges, but marked as not valid.
  event.IsValid(event.MSOrder() != SFMSOrder::Any && event.ScanType() != SFScanType::Any);
  return event;
}

}  // namespace Vexmoor::detail

/*
 * Turns a scan event into the contents of a filter. The `CFilter` constructor fetches the event of
 * an index entry from a device and passes it to `ScanEventToFilter`. That method copies the
 * settings as they are and then loosens them, so that a feature the event has switched off becomes
 * `Any` instead of a demand for `Off`. Precursors and ranges are rebuilt from nothing, while the
 * source values depend on the mode and type that the event gives.
 */
#include "vexmoor/scanevent/filter_from_event.h"

#include <algorithm>

#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/scan_event_source.h"

namespace Vexmoor {
namespace {

// Matches by name and not by number, so the two enumerations may number their members differently.
// Whatever is neither `Internal` nor `External` ends as `Any`.
SFAccurateMass FilterAccurateMass(SEAccurateMass accurateMass) {
  switch (accurateMass) {
    case SEAccurateMass::Internal: return SFAccurateMass::Internal;
    case SEAccurateMass::External: return SFAccurateMass::External;
    default: return SFAccurateMass::Any;
  }
}

// The fold visits the settings one by one, and each may have its own enumeration, as long as that
// has both `Off` and `Any`.
template <class... Enums>
void OffToAny(Enums&... settings) {
  ((settings = settings == Enums::Off ? Enums::Any : settings), ...);
}

// `kFilterAnyEnergy` is the bit that `CVX_FilterStruct::GetPrecursorEnergyN` reads. It is set when
// the reaction's energy is not valid, so that the number stored beside the word is not taken as a
// condition.
std::uint32_t FilterActivationWord(const CMSReaction& reaction) {
  const std::uint32_t word = reaction.CollisionEnergyValidEx();
  return reaction.CollisionEnergyValid() != 0 ? word & kActivationWithoutEnergyBit
                                              : word | kFilterAnyEnergy;
}

}  // namespace

// `isComplete`, `metaFilters`, and the `pulsedQDissociation`, `electronTransferDissociation` and
// `higherenergyCiD` settings with their values are not written, so a filter that is used again
// keeps its old ones.
void detail::CopySettings(const CScanEvent& event, Filter& filter) {
  filter.scanData = event.DataType();
  filter.polarity = event.Polarity();
  filter.msOrder = static_cast<int>(event.MSOrder());
  filter.dependent = event.DepDataFlag();
  filter.scanType = event.ScanType();
  filter.turboScan = event.TurboScanMode();
  filter.ionizationMode = event.IonizationMode();
  filter.corona = event.Corona();
  filter.detector = event.Detector();
  filter.detectorValue = event.DetectorValue();
  filter.scanTypeIndex = event.ScanTypeIndex();
  filter.wideband = event.Wideband();
  filter.accurateMass = FilterAccurateMass(event.AccurateMass());
  filter.massAnalyzer = event.MassAnalyzer();
  filter.sectorScan = event.SectorScan();
  filter.lock = event.Lock();
  filter.freeRegion = event.FreeRegion();
  filter.ultra = event.Ultra();
  filter.enhanced = event.Enhanced();
  filter.multiPhotonDissociation = event.MultiPhotonDissociation();
  filter.multiPhotonDissociationValue = event.MultiPhotonDissociationValue();
  filter.electronCaptureDissociation = event.ElectronCaptureDissociation();
  filter.electronCaptureDissociationValue = event.ElectronCaptureDissociationValue();
  filter.photoIonization = event.PhotoIonization();
  filter.supplementalActivation = event.SupplementalActivation();
  filter.multiStateActivation = event.MultiStateActivation();
  filter.sourceFragmentation = event.SourceFragmentation();
  filter.sourceFragmentationType = event.SourceFragmentationType();
  filter.compensationVoltage = event.CompensationVoltage();
  filter.compensationVoltageType = event.CompensationVoltageType();
  filter.multiplex = event.Multiplex();
  filter.paramA = event.Param_A();
  filter.paramB = event.Param_B();
  filter.paramF = event.Param_F();
  filter.paramK = event.Param_K();
  filter.paramR = event.Param_R();
  filter.paramV = event.Param_V();
}

CFilter::CFilter(const _kv_scan_index* index, const ScanEventSource* device) {
  if (!index || !device) return;
  const CScanEvent event = device->GetScanEvent(*index);
  // An invalid event is still converted below; `CopySettings` does not write `isComplete`.
  if (event.IsValid() == 0) IsComplete(0);
  m_massPrecision = device->FilterMassPrecision();
  ScanEventToFilter(&event);
}

// Returns 0 for null and leaves the filter untouched; otherwise 1.
int CFilter::ScanEventToFilter(const CScanEvent* event) {
  if (!event) return 0;
  // Taken before `CopySettings` overwrites the types, because `takeSource` may have to put an old
  // one back.
  const Filter before = m_info;
  Filter& f = m_info;
  detail::CopySettings(*event, f);
  // Only the upper end is limited; lower orders, negative ones included, pass through unchanged.
  f.msOrder = std::min(f.msOrder, kMaxMSOrder);
  OffToAny(f.dependent, f.wideband, f.supplementalActivation, f.multiStateActivation, f.detector,
           f.turboScan, f.lock, f.ultra, f.enhanced, f.multiplex, f.paramA, f.paramB, f.paramF,
           f.paramK, f.paramR, f.paramV, f.multiPhotonDissociation, f.electronCaptureDissociation);

  // The mode must be tested before the type: with the mode off or no values, the type has nothing
  // to describe and becomes `Any` too. A type outside `NoValue` to `Any` is replaced by the
  // filter's earlier one, and the stored values are then left alone.
  const auto takeSource = [&]<class Mode>(Kind kind, Mode& mode, SFSourceCIDType Filter::*type) {
    if (mode == Mode::Off || event->SourceValues().empty()) {
      mode = Mode::Any;
      f.*type = SFSourceCIDType::Any;
    } else if (f.*type < SFSourceCIDType::NoValue || f.*type > SFSourceCIDType::Any) {
      f.*type = before.*type;
    } else {
      TakeValues(kind, f.*type, event->SourceValues());
    }
  };
  takeSource(Kind::SourceFragmentation, f.sourceFragmentation, &Filter::sourceFragmentationType);
  takeSource(Kind::CompensationVoltage, f.compensationVoltage, &Filter::compensationVoltageType);

  // Without this the event's reactions would be added after the precursors that the filter already
  // had.
  NumMasses(0);
  for (const CMSReaction& reaction : event->Reactions()) {
    AddPrecursor(reaction.PrecursorMass(), reaction.CollisionEnergy(),
                 FilterActivationWord(reaction));
  }
  m_ranges.assign(event->Ranges().begin(), event->Ranges().end());
  return 1;
}

/// Replaces the values of one kind with as many of `values` as `type` calls for.
void CFilter::TakeValues(Kind kind, SFSourceCIDType type, std::span<const double> values) {
  // The type may call for more values than the event has. If it calls for 2 and the list holds 1,
  // the count is 1, which keeps `first` below within the list.
  const int count = std::min(ValueCount(type, detail::Count(values)), detail::Count(values));
  NumValues(kind, 0);
  if (count == 0) return;
  // Entries that are not set, as a merge leaves them, would take the places of the new values.
  NumValues(Kind::NotSet, 0);
  // The two lists run in parallel, one kind for each value, so they must have equal lengths before
  // `AddValue` extends them.
  m_valueKinds.resize(m_values.size());
  for (const double value : values.first(static_cast<std::size_t>(count))) AddValue(kind, value);
}

}  // namespace Vexmoor

// A component's defaults and stored form.
#include "vexmoor/procmethod/component/component.h"

#include <tuple>

namespace Vexmoor {

// Returns the caller's own `text`, so the call can stand inside an expression. An unknown type
// empties it.
CString& TranslateComponentTypeToString(component_type type, CString& text) {
  switch (type) {
    case component_type::All: return text = LoadString(StringId::kComponentAllTypes);
    case component_type::Target: return text = LoadString(StringId::kComponentTargetComponent);
    case component_type::InternalStandard:
      return text = LoadString(StringId::kComponentInternalStandard);
    case component_type::RTReference: return text = LoadString(StringId::kComponentRTReference);
    case component_type::Surrogate: return text = LoadString(StringId::kRoleSurrogate);
    default: return text = CString();
  }
}

CString& TranslatePeakDetIndexToString(peak_det_index index, CString& text) {
  return detail::LoadLabel(text, index, StringId::kIdentificationSpectralFit,
                           StringId::kIdentificationNearestRT);
}

int CComponentIO::OnCreate() {
  ResetCounters();
  // Resets the whole block but carries the detector type over; the old value is read before the
  // assignment replaces it. Filter, lists and events are left alone.
  m_block = {.detectorType = m_block.detectorType};
  // Must follow the reset, which would otherwise put the plain default back.
  detail::SetConfiguredMassTolerance(m_block);
  m_componentName = LoadString(StringId::kNew);
  m_rtReference = m_istdReference = m_keys = CString();
  m_istdUnits = m_calibrationUnits = m_reportUnits = CString();
  return 1;
}

bool CComponentIO::operator==(const CComponentIO& other) const {
  // The tie holds references, so nothing is copied. A new member takes part in comparison only
  // once it is added to this list.
  const auto compared = [](const CComponentIO& c) {
    return std::tie(c.m_filter, c.m_componentName, c.m_rtReference, c.m_istdUnits,
                    c.m_calibrationUnits, c.m_reportUnits, c.m_keys, c.m_massRanges,
                    c.m_massRanges2, c.m_pairs, c.m_calLevels, c.m_qcLevels, c.m_surrogateLevels,
                    c.m_ionRatioTests, c.m_events);
  };
  return SameBytes(m_block, other.m_block) && compared(*this) == compared(other);
}

void CComponentIO::Transfer(Archive& ar) {
  // The block goes first because the component type inside it decides which of the later parts
  // follow.
  ar.Block(m_block, {{25, 168}, {35, 448}, {38, 504}, {43, 544}, {55, 568}});
  ar.Record(m_filter);
  ar.String(m_componentName);
  ar.String(m_rtReference);
  ar.String(m_istdUnits);
  ar.List(m_massRanges);
  // Internal standards carry this part from revision 47 on. The condition must give the same
  // answer when writing and when reading, or all later members would shift.
  if (IsQuantified() || (TypeIndex() == component_type::InternalStandard && ar.Since(47))) {
    ar.String(m_calibrationUnits);
    ar.String(m_reportUnits);
    ar.String(m_istdReference);
    ar.List(m_calLevels);
    ar.List(m_qcLevels);
  }
  ar.List(m_pairs);
  if (ar.Since(25)) {
    ar.String(m_keys);
    ar.List(m_ionRatioTests);
    ar.List(m_ionRatios);
    ar.List(m_massRanges2);
    if (TypeIndex() == component_type::Surrogate) ar.List(m_surrogateLevels);
  }
  if (ar.Since(40)) ar.Record(m_events);

  if (ar.Reading()) {
    // The gaps are filled first, so that the corrections also see restored values. Both wait until
    // everything is read, since changing the type earlier would alter the layout being followed.
    FillWhatOldRevisionsLack(ar);
    NormaliseAfterReading();
  }
}

void CComponentIO::FillWhatOldRevisionsLack(const Archive& ar) {
  using Info = component_info;
  using detail::RestoreDefaults;
  if (ar.Before(25)) {
    // The two calls pass over the detector type, which `OnCreate` keeps as well.
    RestoreDefaults(m_block, offsetof(Info, trace1Type), offsetof(Info, detectorType));
    RestoreDefaults(m_block, offsetof(Info, detectorDelay), offsetof(Info, resThreshold));
    // Follows the restore above, which would overwrite it.
    if (!m_massRanges.IsEmpty()) Trace1Type(ChroTraceTypes::MassRange);
    m_keys.Empty();
  }
  if (ar.Before(35)) {
    PeakDetectionAlgorithm(ePeakDetectionAlgorithm::Origo);
    RestoreDefaults(m_block, offsetof(Info, noiseType), offsetof(Info, enableDetection));
  }
  if (ar.Before(38)) {
    RestoreDefaults(m_block, offsetof(Info, enableDetection), offsetof(Info, limitWaveRange));
    RestoreDefaults(m_block, offsetof(Info, waveRangeLow), offsetof(Info, massPrecision));
  }
  if (ar.Before(43)) detail::SetOldMassTolerance(m_block);
  // Revision 55 has room for the noise region, but its values do not count.
  if (ar.Before(56)) RestoreDefaults(m_block, offsetof(Info, manualRegionDetection));
}

void CComponentIO::NormaliseAfterReading() {
  ResetCounters();
  // Takes the default from a fresh block, so the stored method does not survive reading.
  IonRatioMethod(component_info{}.ionRatioMethod);
  if (PeakDetectionIndex() > peak_det_index::NearestRT)
    PeakDetectionIndex(peak_det_index::HighestPeak);
  // A surrogate's own levels replace its calibration levels, and from then on it is an ordinary
  // target. The copy comes before the change of type, and the surrogate list itself is not
  // emptied.
  if (TypeIndex() == component_type::Surrogate) {
    m_calLevels = m_surrogateLevels;
    TypeIndex(component_type::Target);
  }
  // A stored zero becomes one point.
  if (SmoothingPoints() == 0) SmoothingPoints(1);
}

}  // namespace Vexmoor

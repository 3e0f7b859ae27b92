#include "vexmoor/procmethod/detection/peak_detection.h"

namespace Vexmoor {

CString PeakDetectionString(ePeakDetectionAlgorithm algorithm) {
  switch (algorithm) {
    case ePeakDetectionAlgorithm::Origo: return u"Origo";
    case ePeakDetectionAlgorithm::TRIX: return u"TRIX";
    case ePeakDetectionAlgorithm::Morrow: return u"Morrow";
    case ePeakDetectionAlgorithm::Parameterless: return u"Parameterless";
  }
  return {};
}

int CPeakDetection::OnCreate() {
  m_block = {};
  detail::SetConfiguredMassTolerance(m_block);
  m_component.Empty();
  m_massRanges.SetSize(1);
  return 1;
}

bool CPeakDetection::operator==(const CPeakDetection& other) const {
  return SameBytes(m_block, other.m_block) && m_component == other.m_component &&
         m_filter == other.m_filter && m_massRanges == other.m_massRanges &&
         m_massRanges2 == other.m_massRanges2 && m_events == other.m_events;
}

void CPeakDetection::Transfer(Archive& ar) {
  ar.Block(m_block, {{12, 160}, {25, 176}, {35, 224}, {43, 280}, {51, 304}, {53, 336}});
  ar.Record(m_filter);
  ar.String(m_component);
  ar.List(m_massRanges);
  if (ar.Since(25)) ar.List(m_massRanges2);
  if (ar.Since(40)) ar.Record(m_events);
  if (!ar.Reading()) return;

  FillWhatOldRevisionsLack(ar);
  TranslateOldTrace(ar);
  if (m_block.smoothingPoints == 0) m_block.smoothingPoints = 1;
  if (DetectorType() != VirtualDeviceType::MS && DetectorType() != VirtualDeviceType::PDA) {
    m_block.massRequired = 1;  // such a detector has no spectra to test
    m_block.percentMassesFound = 0.0;
  }
}

void CPeakDetection::FillWhatOldRevisionsLack(const Archive& ar) {
  using Info = PeakDetectionInfo;
  if (ar.Before(25)) m_block.relPeakEnabled = 1;
  if (ar.Before(35)) {
    m_block.peakDetectionAlgorithm = ePeakDetectionAlgorithm::Origo;
    detail::RestoreDefaults(m_block, offsetof(Info, noiseType), offsetof(Info, massPrecision));
  }
  if (ar.Before(43)) detail::SetOldMassTolerance(m_block);
  if (ar.Before(51)) detail::RestoreDefaults(m_block, offsetof(Info, manualRegionDetection));
  if (ar.Before(53)) detail::RestoreDefaults(m_block, offsetof(Info, noiseLoIntensityRange));
}

void CPeakDetection::TranslateOldTrace(const Archive& ar) {
  if (ar.Before(12)) {
    TraceDelay(0.0);
    Trace1Type(m_massRanges.IsEmpty() ? ChroTraceTypes::TIC : ChroTraceTypes::MassRange);
  } else if (ar.Before(25)) {
    // The analog channels followed directly on the three MS traces.
    constexpr int kOldAnalog1 = 3;
    constexpr int kOldAnalog4 = 6;
    const int stored = static_cast<int>(Trace1Type());
    if (stored > kOldAnalog4) {
      Trace1Type(ChroTraceTypes::TIC);
      DetectorType(VirtualDeviceType::MS);
    } else if (stored >= kOldAnalog1) {
      Trace1Type(ChroTraceTypes{static_cast<int>(ChroTraceTypes::Analog1) + stored - kOldAnalog1});
      DetectorType(VirtualDeviceType::MSAnalog);
    }
  }
}

}  // namespace Vexmoor

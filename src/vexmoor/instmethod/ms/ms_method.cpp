#include "vexmoor/instmethod/ms/ms_method.h"

#include <algorithm>
#include <cmath>

#include "vexmoor/platform/numeric.h"

namespace Vexmoor {

namespace {

/// The instrument's rule of thumb: more for a wide range, fewer for a high one.
int FullScanWaveforms(const CMassRange& range) {
  constexpr double kFullScale = 2000.0;
  constexpr int kMost = 4;
  const double low = range.LowMass();
  const double high = range.HighMass();
  const double estimate = 1.2 + 4.5 * (high - low) / kFullScale - (high + low) / (2 * kFullScale);
  return std::clamp(SaturatingCast<int>(std::floor(estimate + 0.5)), 1, kMost);
}

int Waveforms(const CMSScanEvent& event) {
  if (event.DepDataFlag()) return 1;
  if (event.ScanMode() != scanMode::MS) {
    return event.NumReactions() + (event.ScanType() == scanType::Zoom ? 2 : 1);
  }
  if (event.ScanType() != scanType::Full) return 2 * event.NumMassRanges();
  return FullScanWaveforms(detail::EntryOrDefault(event.Ranges(), 0));
}

}  // namespace

int CMSMethod::CountWaveforms() const {
  int count = 0;
  for (const CMSSegment& segment : m_nonVmpx) {
    for (const CMSScanEvent& event : segment) count += Waveforms(event);
  }
  return count;
}

int CMSMethod::CheckTuneMethods() {
  SourceType common = SourceType::Unknown;
  for (CMSSegment& segment : m_nonVmpx) {
    const SourceType source = segment.GetSourceType();
    if (source == SourceType::Unknown) continue;
    if (common != SourceType::Unknown && source != common) return 0;
    common = source;
  }
  return 1;
}

void CMSMethod::Transfer(Archive& ar) {
  ar.Block(m_methodType);
  ar.Record(m_dumpValve);
  if (ar.IsStream() || ar.Since(11)) ar.Record(m_fractionCollector);
  if (m_methodType == MSType::VMPX) {
    ar.Record(m_vmpx);
  } else {
    ar.Record(m_nonVmpx);
  }
}

}  // namespace Vexmoor

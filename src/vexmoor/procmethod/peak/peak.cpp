/*
 * Carries a peak's values between clients and archives, and reports changes of the apex time to
 * the peak's watcher. Operations that replace the apex note the old time, make the change and then
 * call `ApexTimeWas`, so the watcher finds the new value in place. Flags are bit fields within one
 * word, reached through masks.
 */
#include "vexmoor/procmethod/peak/peak.h"

#include <bit>
#include <cmath>

namespace Vexmoor {

void CPeak::ApexTimeWas(double before) const {
  const double now = m_info->apex.time;
  // NaN never equals itself, so without the second test a time that stays NaN would be reported as
  // changed.
  if (now != before && !(std::isnan(now) && std::isnan(before))) ApexTimeMayChange();
}

CString& TranslateEdgeTypeToString(EdgeType edge, CString& text) {
  return detail::LoadLabel(text, edge, StringId::kEdgeBaseline, StringId::kEdgeError);
}

CString& TranslatePeakMethodToString(PeakMethod method, CString& text) {
  return detail::LoadLabel(text, method, StringId::kDetectionSpectralFit,
                           StringId::kDetectionUserDefined);
}

CPeak& CPeak::operator=(const CPeak& other) {
  if (this == &other) return *this;
  const double before = m_info->apex.time;
  *m_info = *other.m_info;
  ApexTimeWas(before);
  m_keyName = other.m_keyName;
  m_hits = other.m_hits;
  return *this;
}

void CPeak::Apex(_peak_point value) {
  const double before = m_info->apex.time;
  m_info->apex = value;
  ApexTimeWas(before);
}

int CPeak::OnCreate() {
  const double before = m_info->apex.time;
  *m_info = {};
  ApexTimeWas(before);
  m_keyName.Empty();
  return 1;
}

double CPeak::SignalToNoise() const {
  const double noise = Noise();
  if (noise == 1.0) return -1.0;
  if (noise == 0.0) return -2.0;
  return noise < 0.0 ? noise : Apex().signal / noise;
}

void CPeak::pPeakInfo(_peak_info* info) {
  if (&detail::Pointee(info) == m_info.get()) {
    // The time may have been written through this pointer before, unseen.
    ApexTimeMayChange();
    return;
  }
  const double before = m_info->apex.time;
  m_info.reset(info);
  ApexTimeWas(before);
}

UINT CPeak::Flag(FlagMask mask) const {
  return (m_info->flags & mask) >> std::countr_zero<DWORD>(mask);
}

void CPeak::Flag(FlagMask mask, UINT value) {
  // The shift aligns the value with its field and the mask cuts the excess: `RightEdge(9)` gives 9
  // << 3 = 72, and 72 & 56 = 8, which reads back as 1.
  m_info->flags = (m_info->flags & ~mask) | (value << std::countr_zero<DWORD>(mask) & mask);
}

void CPeak::Transfer(Archive& ar) {
  if (ar.Reading()) {
    ApexTimeMayChange();  // before the first byte, since reading may fail part way
    *m_info = {};
  }
  ar.Block(*m_info, {{25, 192}, {40, 246}, {51, 248}, {53, 272}});
  // The flags lie within the 192 bytes that such archives hold, so these two bits may arrive set
  // and are cleared.
  if (ar.Before(25)) {
    IsAcceptanceOK(0);
    IsSurrogateRecoveryOK(0);
  }
  if (ar.Before(8)) {  // areas were integrated over minutes then
    Area(Area() * kSecondsPerMinute);
    // With an `ISTDResponse` of 1 the response is still in area units, so it needs the same
    // factor.
    if (ISTDResponse() == 1.0) Response(Response() * kSecondsPerMinute);
  }
  ar.String(m_keyName);
  if (ar.Since(25)) ar.List(m_hits);
}

}  // namespace Vexmoor

/*
 * Builds the eight default traces of a chromatogram view, resets the view by assigning a newly
 * constructed object, and passes its settings to the archive.
 */
#include "vexmoor/scan/display/real_time_chro.h"

#include "vexmoor/resources/string_ids.h"

namespace Vexmoor {

CRealTimeChro::CRealTimeChro()
    : m_xAxis(StringId::kAxisTime, 0.2), m_yAxis(StringId::kAxisRelativeAbundance, 1.0) {
  using namespace Color;
  for (const COLORREF color :
       {kBlack, kDarkRed, kDarkGreen, kDarkBlue, kOlive, kPurple, kTeal, kGrey}) {
    CChroTrace trace;
    // The list is empty only on the first pass, so black gets the TIC and the other seven colours
    // get MassRange.
    trace.TraceType(m_traces.IsEmpty() ? ChroTraceTypes::TIC : ChroTraceTypes::MassRange);
    trace.TraceColor(color);
    m_traces.Add(std::move(trace));
  }
}

int CRealTimeChro::OnCreate() {
  *this = {};
  return 1;
}

// This order is the stored layout; moving a line would misread records stored earlier.
void CRealTimeChro::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.Record(m_xAxis);
  ar.Record(m_yAxis);
  ar.Record(m_norm);
  ar.Record(m_label);
  ar.Record(m_other);
  ar.Record(m_style);
  ar.List(m_traces);
}

}  // namespace Vexmoor

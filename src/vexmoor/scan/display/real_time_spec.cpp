/*
 * Sets up the three axes of a spectrum view, resets it by assigning a newly constructed object,
 * and passes its settings to the archive.
 */
#include "vexmoor/scan/display/real_time_spec.h"

#include "vexmoor/resources/string_ids.h"

namespace Vexmoor {

CRealTimeSpec::CRealTimeSpec()
    : m_xAxis(StringId::kAxisMass, 0.2),
      m_yAxis(StringId::kAxisRelativeAbundance, 1.0),
      m_zAxis(StringId::kAxisScan, 0.2) {}

int CRealTimeSpec::OnCreate() {
  *this = {};
  return 1;
}

// This order is the stored layout; moving a line would misread records stored earlier.
void CRealTimeSpec::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.Record(m_xAxis);
  ar.Record(m_yAxis);
  ar.Record(m_zAxis);
  ar.Record(m_filter);
  ar.Record(m_norm);
  ar.Record(m_color);
  ar.Record(m_label);
  ar.Record(m_other);
  ar.Record(m_ranges);
}

}  // namespace Vexmoor

#include "vexmoor/results/quan/quan_info.h"

#include <algorithm>

#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

int CQuanInfo::OnCreate() {
  const QuanInfo before = m_block;
  m_block = {.reserved0 = before.reserved0,
             .reserved36 = before.reserved36,
             .enabledReports = before.enabledReports,
             .rrSortFirstDescending = before.rrSortFirstDescending};
  std::ranges::copy(before.reserved100, m_block.reserved100);
  m_componentName.Empty();
  return 1;
}

void CQuanInfo::Transfer(Archive& ar) {
  if (ar.Before(61)) m_block = {};
  ar.Block(m_block, {{16, 120}, {61, 208}});
  // Revision 16 has room for the axes, but not yet their values. The word beside the first flag
  // is no axis, and stays as stored.
  if (ar.Before(17)) {
    detail::RestoreDefaults(m_block, offsetof(QuanInfo, peakXScalingIsValid),
                            offsetof(QuanInfo, padding124));
    detail::RestoreDefaults(m_block, offsetof(QuanInfo, peakScalingTimeMin));
  }
  ar.String(m_componentName);
}

}  // namespace Vexmoor

#include "vexmoor/procmethod/calibration/average_rf.h"

#include "vexmoor/platform/format.h"

namespace Vexmoor {

CAverageRF::CAverageRF(CComponentIO& component) : CCaliCurve(component) {
  if (!OK()) return;
  double sum = 0.0;
  for (const detail::CurveLevel& level : IncludedLevels(component)) {
    for (const detail::CurvePoint& point : level.replicates) {
      if (point.x < detail::kNegligible) {
        Fail();
        return;
      }
      m_points.push_back(point);
      sum += point.y / point.x;
    }
  }
  if (m_points.empty() || !std::isfinite(sum)) {
    Fail();
    return;
  }
  m_factor = sum / static_cast<double>(m_points.size());
  SetEquation(Format(u"Average Response Factor = %g", m_factor));
}

double CAverageRF::AmountFromResponse(double response) {
  return detail::IsNegligible(m_factor) ? 0.0 : response / m_factor;
}

}  // namespace Vexmoor

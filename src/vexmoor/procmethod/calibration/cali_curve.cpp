#include "vexmoor/procmethod/calibration/cali_curve.h"

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {

detail::CurvePoint detail::MeanOf(std::span<const CurvePoint> points) {
  const CurvePoint first = points.front();
  CurvePoint excess;
  for (const CurvePoint& point : points) {
    excess.x += point.x - first.x;
    excess.y += point.y - first.y;
  }
  const auto count = static_cast<double>(points.size());
  return {first.x + excess.x / count, first.y + excess.y / count};
}

CCaliCurve::CCaliCurve(const CComponentIO& component) {
  const int levels = component.NumCalLevels();
  if (levels > 0) {
    m_firstLevelAmount = component.GetCalLevel(0).BaseAmount();
    m_lastLevelAmount = component.GetCalLevel(levels - 1).BaseAmount();
  }
  int included = 0;
  int excluded = 0;
  component.CountCalReplicates(&included, &excluded);
  m_ok = included + excluded > 0 && m_lastLevelAmount >= detail::kNegligible;
}

std::vector<detail::CurveLevel> CCaliCurve::IncludedLevels(CComponentIO& component) {
  std::vector<detail::CurveLevel> levels;
  double levelAmount = 0.0;
  detail::CurvePoint point;
  component.ResetCounters();
  while (component.CalGetIncluded(&levelAmount, &point.x, &point.y)) {
    if (levels.empty() || levels.back().amount != levelAmount) levels.push_back({levelAmount, {}});
    levels.back().replicates.push_back(point);
  }
  return levels;
}

void CCaliCurve::PrepPlotData(_kv_data_peak* points, int count, int useEndAmount,
                              double endAmount) {
  if (!points || count < 2) {
    Fail();
    return;
  }
  const int last = count - 1;
  const double end = useEndAmount ? endAmount : m_lastLevelAmount;
  const double step = end / last;
  for (int i = 0; i <= last; ++i) {
    points[i].mass = i < last ? i * step : end;
    points[i].intensity = ResponseFromAmount(points[i].mass);
  }
}

}  // namespace Vexmoor

// From a component's replicates to its calibration curve.
#include "vexmoor/procmethod/calibration/average_rf.h"
#include "vexmoor/procmethod/calibration/loess.h"
#include "vexmoor/procmethod/calibration/regression.h"
#include "vexmoor/procmethod/calibration/spline.h"
#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {

CCaliCurve* CComponentIO::BuildCaliCurve() {
  const bool calibratedStandard =
      TypeIndex() == component_type::InternalStandard && NumCalLevels() > 0;
  if (!IsQuantified() && !calibratedStandard) return nullptr;
  try {
    switch (CurveIndex()) {
      case curve_index::Linear:
      case curve_index::Quadratic: return new CSimpleRegression(*this);
      case curve_index::LinearLogLog:
      case curve_index::QuadraticLogLog: return new CLogLogRegression(*this);
      case curve_index::AverageRF: return new CAverageRF(*this);
      case curve_index::PointToPoint: return new CPointToPoint(*this);
      case curve_index::CubicSpline: return new CCubicSpline(*this);
      case curve_index::LocallyWeighted: return new CLoessRegression(*this);
      default: return nullptr;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CComponentIO::CountCalReplicates(int* included, int* excluded) const {
  detail::Pointee(included) = detail::Pointee(excluded) = 0;
  for (const CLevel& level : m_calLevels) level.CountReplicates(included, excluded);
}

int CComponentIO::CalGet(double* levelAmount, double* amount, double* ratio, int* excluded) {
  return NextReplicate(levelAmount, amount, ratio, excluded) != nullptr;
}

int CComponentIO::CalGetIncluded(double* levelAmount, double* amount, double* ratio) {
  for (int excluded = 0; CalGet(levelAmount, amount, ratio, &excluded);) {
    if (!excluded) return 1;
  }
  return 0;
}

int CComponentIO::CalGetExcluded(double* levelAmount, double* amount, double* ratio) {
  for (int excluded = 0; CalGet(levelAmount, amount, ratio, &excluded);) {
    if (excluded) return 1;
  }
  return 0;
}

CReplicate* CComponentIO::GetCalReplicate(CString& resultFile, CString& levelName, double* amount,
                                          double* ratio, int* excluded) {
  CReplicate* replicate = NextReplicate(nullptr, amount, ratio, excluded);
  if (replicate) {
    resultFile = replicate->ResultFileName();
    levelName = m_calLevels[m_own.levelCursor].LevelName();
  }
  return replicate;
}

double CComponentIO::ResponseOf(const CReplicate& replicate) const {
  return ResponseIndex() == response_index::Area ? replicate.AreaRatio() : replicate.HeightRatio();
}

CReplicate* CComponentIO::NextReplicate(double* levelAmount, double* amount, double* ratio,
                                        int* excluded) {
  for (; m_own.levelCursor < NumCalLevels(); ++m_own.levelCursor, m_own.replicateCursor = 0) {
    CLevel& level = m_calLevels[m_own.levelCursor];
    if (m_own.replicateCursor >= level.NumReplicates()) continue;
    CReplicate& replicate = level[m_own.replicateCursor++];
    if (levelAmount) *levelAmount = level.BaseAmount();
    if (amount) *amount = replicate.Amount();
    if (ratio) *ratio = ResponseOf(replicate);
    if (excluded) *excluded = replicate.ExcludeFromCalibration();
    return &replicate;
  }
  return nullptr;
}

}  // namespace Vexmoor

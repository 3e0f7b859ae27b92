#pragma once

#include <optional>
#include <vector>

#include "vexmoor/procmethod/calibration/cali_curve.h"

namespace Vexmoor {

/// A curve through the mean of each level's included replicates. Beyond its ends it follows the
/// chord of the nearest interval. Amounts are found as if responses rose with them.
class CSpline : public CCaliCurve {
 protected:
  /// Gathers the points, and clears `OK` when they are fewer than two.
  CSpline(CComponentIO& component, const CString& name);
};

/// Straight segments. One of zero width answers 0 and leaves `OK` unchanged.
class CPointToPoint final : public CSpline {
 public:
  double ResponseFromAmount(double amount) override;
  double AmountFromResponse(double response) override;

 private:
  friend class CComponentIO;
  explicit CPointToPoint(CComponentIO& component);
};

/// A natural cubic spline. It fails where neighbouring points have one amount and two responses,
/// as a forced origin and a blank with some signal do.
class CCubicSpline final : public CSpline {
 public:
  double ResponseFromAmount(double amount) override;
  double AmountFromResponse(double response) override;

 private:
  friend class CComponentIO;
  explicit CCubicSpline(CComponentIO& component);

  /// These look for the amount of `response`, which lies between the responses of `a` and `b`.
  std::optional<double> SearchBySecants(double response, detail::CurvePoint a,
                                        detail::CurvePoint b);
  double SearchByHalves(double response, detail::CurvePoint a, detail::CurvePoint b);

  /// At each point; empty when the construction failed.
  std::vector<double> m_secondDerivatives;
};

}  // namespace Vexmoor

#pragma once

#include <array>
#include <optional>
#include <span>

#include "vexmoor/procmethod/calibration/cali_curve.h"

namespace Vexmoor::detail {

/// y = a[0] + a[1] x + a[2] x^2
struct Polynomial {
  std::array<double, 3> a{};

  double operator()(double x) const { return a[0] + a[1] * x + a[2] * x * x; }

  /// The x at which the value is `y`: of two, the one nearer to [`low`, `high`], and of two that
  /// are equally near, the smaller. Nothing when there is none or the polynomial is constant.
  std::optional<double> Solve(double y, double low, double high) const;
};

struct LeastSquaresFit {
  Polynomial curve;
  /// Of the normal equations.
  double determinant = 1.0;
  /// Weighted sums of the squared distances of the responses from the curve and from their mean.
  double residualSquares = 0.0;
  double totalSquares = 0.0;
};

/// Fits a polynomial of `degree` 1 or 2, without its constant term when `throughOrigin`. There is
/// a weight for each point; weights may be negative, and they sum to the number of points.
/// Nothing when the points have too few distinct amounts or the result is not finite.
std::optional<LeastSquaresFit> FitPolynomial(std::span<const CurvePoint> points,
                                             std::span<const double> weights, int degree,
                                             bool throughOrigin);

}  // namespace Vexmoor::detail

// The normal equations lose every digit when the amounts lie close together, so they are never
// formed. The fit builds polynomials that are orthogonal over the weighted points (modified
// Gram-Schmidt) and takes each one's share out of the responses. Nothing is normalised: with
// negative weights a squared norm may be negative.
#include "vexmoor/procmethod/calibration/least_squares.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Vexmoor::detail {
namespace {

/// Values at the points, and the polynomial that has been added to them so far.
struct Column {
  std::vector<double> values;
  Polynomial polynomial;
};

double InnerProduct(const Column& u, const Column& v, std::span<const double> weights) {
  double sum = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * u.values[i] * v.values[i];
  return sum;
}

/// The second sweep removes what rounding left of the first.
void Orthogonalise(Column& column, std::span<const Column> basis, std::span<const double> weights) {
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (const Column& axis : basis) {
      const double share = InnerProduct(column, axis, weights) / InnerProduct(axis, axis, weights);
      for (std::size_t i = 0; i < weights.size(); ++i) column.values[i] -= share * axis.values[i];
      for (std::size_t k = 0; k < axis.polynomial.a.size(); ++k) {
        column.polynomial.a[k] -= share * axis.polynomial.a[k];
      }
    }
  }
}

Column TimesX(Column column, std::span<const CurvePoint> points) {
  for (std::size_t i = 0; i < points.size(); ++i) column.values[i] *= points[i].x;
  column.polynomial = {{0.0, column.polynomial.a[0], column.polynomial.a[1]}};
  return column;
}

/// The responses less `level`.
Column Responses(std::span<const CurvePoint> points, double level) {
  Column column{{}, {{-level, 0.0, 0.0}}};
  for (const CurvePoint& point : points) column.values.push_back(point.y - level);
  return column;
}

bool HasDistinctAmounts(std::span<const CurvePoint> points, std::size_t needed, bool ignoreZero) {
  std::set<double> amounts;
  for (const CurvePoint& point : points) {
    if (!std::isnan(point.x) && !(ignoreZero && point.x == 0.0)) amounts.insert(point.x);
    if (amounts.size() >= needed) return true;
  }
  return false;
}

bool IsFinite(const LeastSquaresFit& fit) {
  const auto& [a0, a1, a2] = fit.curve.a;
  return std::ranges::all_of(std::array{a0, a1, a2, fit.residualSquares, fit.totalSquares},
                             [](double value) { return std::isfinite(value); });
}

}  // namespace

std::optional<LeastSquaresFit> FitPolynomial(std::span<const CurvePoint> points,
                                             std::span<const double> weights, int degree,
                                             bool throughOrigin) {
  const auto parameters = static_cast<std::size_t>(throughOrigin ? degree : degree + 1);
  if (!HasDistinctAmounts(points, parameters, throughOrigin)) return std::nullopt;

  LeastSquaresFit fit;
  const Column ones{std::vector<double>(points.size(), 1.0), {{1.0, 0.0, 0.0}}};
  std::vector<Column> basis{throughOrigin ? TimesX(ones, points) : ones};
  while (basis.size() < parameters) {
    Column next = TimesX(basis.back(), points);
    Orthogonalise(next, basis, weights);
    basis.push_back(std::move(next));
  }
  for (const Column& axis : basis) fit.determinant *= InnerProduct(axis, axis, weights);

  // Measured from one of their own, responses that are all alike leave no rounding error.
  const auto heaviest = std::ranges::max_element(weights, {}, [](double w) { return std::abs(w); });
  const double level = points[static_cast<std::size_t>(heaviest - weights.begin())].y;

  Column residuals = Responses(points, throughOrigin ? 0.0 : level);
  Orthogonalise(residuals, basis, weights);
  fit.residualSquares = InnerProduct(residuals, residuals, weights);
  for (std::size_t k = 0; k < fit.curve.a.size(); ++k) {
    fit.curve.a[k] = 0.0 - residuals.polynomial.a[k];  // not negated: "-0" would be printed
  }

  Column deviations = Responses(points, level);
  Orthogonalise(deviations, {&ones, 1}, weights);
  fit.totalSquares = InnerProduct(deviations, deviations, weights);

  return IsFinite(fit) ? std::optional(fit) : std::nullopt;
}

std::optional<double> Polynomial::Solve(double y, double low, double high) const {
  if (IsNegligible(a[2])) {
    return IsNegligible(a[1]) ? std::nullopt : std::optional((y - a[0]) / a[1]);
  }
  const double discriminant = a[1] * a[1] - 4.0 * a[2] * (a[0] - y);
  if (!(discriminant >= 0.0)) return std::nullopt;

  // The textbook formula cancels to nothing when the curve is nearly straight.
  const double root = std::sqrt(discriminant);
  const double q = -(a[1] + (a[1] < 0.0 ? -root : root)) / 2.0;
  if (q == 0.0) return 0.0;
  // Adding 0 keeps the amount of a blank from being reported as "-0".
  const auto [smaller, larger] = std::minmax({q / a[2], (a[0] - y) / q + 0.0});

  const auto distance = [&](double x) { return x < low ? low - x : std::max(x - high, 0.0); };
  return distance(larger) < distance(smaller) ? larger : smaller;
}

}  // namespace Vexmoor::detail

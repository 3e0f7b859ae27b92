/*
 * Fits straight lines and parabolas to the replicates, or to their logarithms, and words the
 * resulting equations. The base constructor gathers the points; a derived constructor then
 * prepares points or weights and calls Fit, which must succeed before the equation is written from
 * its coefficients. Weights belong to points by index, so both follow the same order, with an
 * included origin in front. Later queries evaluate or invert the stored polynomial alone.
 */
#include "vexmoor/procmethod/calibration/regression.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {
namespace {

using detail::CurveLevel;
using detail::CurvePoint;
using detail::IsNegligible;
using detail::kNegligible;

// Counts the constant term, so the degree is one less.
int ParameterCount(curve_index curve) {
  return curve == curve_index::Quadratic || curve == curve_index::QuadraticLogLog ? 3 : 2;
}

/// A zero has no reciprocal, and keeps the weight 1. A negative value keeps its sign.
double Reciprocal(double value, bool squared) {
  // A value of 4 weighs 0.25, or 0.0625 when squared.
  return IsNegligible(value) ? 1.0 : 1.0 / (squared ? value * value : value);
}

/// Not finite, which fails the fit, for a single replicate and for responses that are all alike.
double ReciprocalVariance(std::span<const CurvePoint> replicates) {
  const double mean = detail::MeanOf(replicates).y;
  double squares = 0.0;
  for (const CurvePoint& point : replicates) squares += (point.y - mean) * (point.y - mean);
  // Divides by one less than the count, as for a sample: responses 1, 2 and 3 have squares of 2, a
  // variance of 1 and so the weight 1.
  return squares > 0.0 ? static_cast<double>(replicates.size() - 1) / squares
                       : std::numeric_limits<double>::quiet_NaN();
}

void ScaleToMeanOne(std::vector<double>& weights) {
  // Weights 1, 0.5 and 0.5 sum to 2 and become 1.5, 0.75 and 0.75. Negative weights may cancel to
  // a sum of 0, which cannot be scaled. A NaN spreads to every weight here and makes the fit fail.
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  if (sum == 0.0) return;
  const double scale = static_cast<double>(weights.size()) / sum;
  for (double& weight : weights) weight *= scale;
}

double Exp10(double exponent) { return std::pow(10.0, exponent); }

}  // namespace

CRegression::CRegression(CComponentIO& component, int parameters)
    : CCaliCurve(component),
      m_degree(parameters - 1),
      m_throughOrigin(component.OriginIndex() == origin_index::Force) {
  if (!OK()) return;
  // The origin goes in first because the variance weighting skips one leading weight for it, and
  // because the last point must remain one of the last level's.
  if (component.OriginIndex() == origin_index::Include) m_points.push_back({0.0, 0.0});
  for (const CurveLevel& level : IncludedLevels(component)) {
    m_points.insert(m_points.end(), level.replicates.begin(), level.replicates.end());
  }
  // A forced origin saves one point: a line then needs 1 and a parabola 2.
  if (std::ssize(m_points) < (m_throughOrigin ? parameters - 1 : parameters)) Fail();
}

bool CRegression::Fit(std::span<const double> weights) {
  auto fit = detail::FitPolynomial(m_points, weights, m_degree, m_throughOrigin);
  // The determinant is a product of squared norms, so it vanishes when one of the basis
  // polynomials is zero at the weighted points.
  if (fit && IsNegligible(fit->determinant)) {
    Fail();
    if (m_degree > 1 || !m_throughOrigin) return false;
    // A forced line over vanishing amounts still shows its equation, with the slope 0.
    fit->curve = {};
    fit->residualSquares = 0.0;
    // Against a curve that is 0 everywhere, each residual is the response itself.
    for (std::size_t i = 0; i < weights.size(); ++i) {
      fit->residualSquares += weights[i] * m_points[i].y * m_points[i].y;
    }
  }
  // Responses that do not vary have no R squared unless the curve meets them all.
  const bool level = fit && IsNegligible(fit->totalSquares);
  // A lone point, which only a forced line can have, skips the residual test and gets an R squared
  // of 1.
  if (!fit || (level && m_points.size() > 1 && !IsNegligible(fit->residualSquares))) {
    Fail();
    return false;
  }
  m_curve = fit->curve;
  // Residual squares of 2 against total squares of 50 give 0.96. A forced line can fit worse than
  // the mean, which makes this negative.
  m_rSquared = level ? 1.0 : 1.0 - fit->residualSquares / fit->totalSquares;
  return true;
}

CString CRegression::RSquaredText() const {
  constexpr double kOneWithRounding = 1.0000000001;
  // Rounding may lift a perfect fit slightly above 1, and that still prints as 1.0000.
  if (m_rSquared < 0.0 || m_rSquared >= kOneWithRounding) return u"   R^2 = N/A";
  return Format(u"   R^2 = %5.4f", m_rSquared);
}

CSimpleRegression::CSimpleRegression(CComponentIO& component)
    : CRegression(component, ParameterCount(component.CurveIndex())) {
  if (!OK() || !Fit(Weights(component))) return;

  const auto& [a0, a1, a2] = m_curve.a;
  // The sign comes from the format: 2 and -3 print as "Y = 2-3*X". A constant of exactly 0, as a
  // forced origin leaves, is dropped.
  CString equation = a0 != 0.0 ? Format(u"Y = %g%+g*X", a0, a1) : Format(u"Y = %g*X", a1);
  if (a2 != 0.0) equation += Format(u"%+g*X^2", a2);
  CString weighting;
  TranslateWeightingIndexToString(component.WeightingIndex(), weighting);
  SetEquation(equation + RSquaredText(), u"   W: " + weighting);
}

std::vector<double> CSimpleRegression::Weights(CComponentIO& component) {
  std::vector<double> weights(m_points.size(), 1.0);
  const auto weighBy = [&](double CurvePoint::*value, bool squared) {
    std::ranges::transform(m_points, weights.begin(), [&](const CurvePoint& point) {
      return Reciprocal(point.*value, squared);
    });
  };
  switch (component.WeightingIndex()) {
    case weighting_index::Equal: break;
    case weighting_index::OneOverX: weighBy(&CurvePoint::x, false); break;
    case weighting_index::OneOverXSquared: weighBy(&CurvePoint::x, true); break;
    case weighting_index::OneOverY: weighBy(&CurvePoint::y, false); break;
    case weighting_index::OneOverYSquared: weighBy(&CurvePoint::y, true); break;
    case weighting_index::OneOverSSquared: {
      // The origin belongs to no level and has no variance, so it keeps the weight 1 until the
      // scaling.
      auto next = weights.begin() + (component.OriginIndex() == origin_index::Include ? 1 : 0);
      for (const CurveLevel& level : IncludedLevels(component)) {
        // Each replicate gets its level's weight, and the returned position is where the next
        // level starts. This relies on the levels coming in the order in which the constructor
        // gathered them.
        next = std::fill_n(next, level.replicates.size(), ReciprocalVariance(level.replicates));
      }
      break;
    }
    // The weights stay equal and the fit still runs, but OK remains cleared.
    default: Fail();
  }
  ScaleToMeanOne(weights);
  return weights;
}

double CSimpleRegression::AmountFromResponse(double response) {
  // The range only chooses between a parabola's two roots; a straight line answers outside it too.
  const auto amount = m_curve.Solve(response, 0.0, m_lastLevelAmount);
  return amount ? *amount : Fail();
}

CLogLogRegression::CLogLogRegression(CComponentIO& component)
    : CRegression(component, ParameterCount(component.CurveIndex())) {
  if (!OK()) return;
  for (CurvePoint& point : m_points) {
    // Zero and negative values have no logarithm and are raised to 1e-20 first, so an included
    // origin becomes the point (-20, -20).
    point.x = std::log10(std::max(point.x, kNegligible));
    point.y = std::log10(std::max(point.y, kNegligible));
  }
  if (!Fit(std::vector<double>(m_points.size(), 1.0))) return;

  const auto& [a0, a1, a2] = m_curve.a;
  CString equation = Format(u"log(Y) = %g%+g*log(X)", a0, a1);
  if (a2 != 0.0) equation += Format(u"%+g*(log(X))^2", a2);
  SetEquation(equation + RSquaredText());
}

double CLogLogRegression::ResponseFromAmount(double amount) {
  return amount > kNegligible ? Exp10(m_curve(std::log10(amount))) : Fail();
}

double CLogLogRegression::AmountFromResponse(double response) {
  if (!(response > kNegligible)) return Fail();
  // The range reaches down at least to amount 1, whose logarithm is 0: a first level of 0.01 gives
  // -2, one of 10 gives 0.
  const double low = m_firstLevelAmount > 0.0 ? std::min(0.0, std::log10(m_firstLevelAmount)) : 0.0;
  const auto logAmount = m_curve.Solve(std::log10(response), low, std::log10(m_lastLevelAmount));
  return logAmount ? Exp10(*logAmount) : Fail();
}

void CLogLogRegression::PrepPlotData(_kv_data_peak* points, int count, int useEndAmount,
                                     double endAmount) {
  if (count < 2) return;
  // A first level of 0 has no logarithm to start from.
  if (!points || m_firstLevelAmount < kNegligible) {
    Fail();
    return;
  }
  const int last = count - 1;
  const double end = useEndAmount && endAmount > m_lastLevelAmount ? endAmount : m_lastLevelAmount;
  double logAmount = std::log10(m_firstLevelAmount);
  // Three points from 1 to 100 have logarithms 0, 1 and 2, and so amounts 1, 10 and 100.
  const double step = (std::log10(end) - logAmount) / last;
  for (int i = 0; i <= last; ++i) {
    // The last amount is set directly, so the rounding of the added steps does not show in it.
    points[i].mass = i < last ? Exp10(logAmount) : end;
    points[i].intensity = Exp10(m_curve(logAmount));
    logAmount += step;
  }
}

}  // namespace Vexmoor

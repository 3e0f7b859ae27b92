/*
 * Answers each query with a line fitted afresh around the amount in question. LineAt does the
 * fitting, and the response is that line's value at the amount. The inverse has no closed form, so
 * AmountFromResponse calls LineAt repeatedly and follows its slope until the response matches.
 * Construction only gathers and checks the points.
 */
#include "vexmoor/procmethod/calibration/loess.h"

#include <algorithm>

#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {
namespace {

using detail::CurvePoint;
using detail::IsNegligible;

constexpr int kMinLevels = 4;
constexpr int kMaxPasses = 100;
constexpr double kAbsoluteTolerance = 1e-10;
constexpr double kRelativeTolerance = 1e-13;

// The sign of the distance does not matter: 0.5 and -0.5 both weigh 0.875 cubed, about 0.67, and
// from 1 on the weight is 0.
double Tricube(double distance) {
  const double t = 1.0 - std::abs(distance * distance * distance);
  return t > 0.0 ? t * t * t : 0.0;
}

}  // namespace

CLoessRegression::CLoessRegression(CComponentIO& component) : CRegression(component, kMinLevels) {
  // The base class counts points, which four replicates of a single level would satisfy, so the
  // levels are counted here.
  if (component.NumCalLevels() < kMinLevels) {
    Fail();
    return;
  }
  SetEquation(u"Locally Weighted Regression");
  if (!std::ranges::all_of(m_points, &CurvePoint::IsFinite)) Fail();
}

std::optional<CLoessRegression::LocalLine> CLoessRegression::LineAt(double amount) const {
  const double span = m_lastLevelAmount - m_firstLevelAmount;
  if (IsNegligible(span)) return std::nullopt;

  // Running means and sums of squares about them, which do not cancel as raw moments would.
  double totalWeight = 0.0;
  CurvePoint mean;
  double sxx = 0.0;
  double sxy = 0.0;
  for (const CurvePoint& point : m_points) {
    const double weight = Tricube((amount - point.x) / span);
    // Without this a leading point of weight 0 would make the share 0/0 and spoil every sum after
    // it.
    if (weight == 0.0) continue;
    const double share = weight / (totalWeight + weight);
    const double dx = point.x - mean.x;
    const double dy = point.y - mean.y;
    // The sums need the mean and total weight from before this point, so they are updated first.
    // Amounts 2 and 4 of weight 1 give share 0.5 and sxx 1 * 0.5 * 2 * 2 = 2, about the mean 3.
    sxx += totalWeight * share * dx * dx;
    sxy += totalWeight * share * dx * dy;
    mean.x += share * dx;
    mean.y += share * dy;
    totalWeight += weight;
  }
  // Points that all lie at one amount leave sxx at 0 and determine no slope.
  if (IsNegligible(totalWeight) || IsNegligible(sxx)) return std::nullopt;
  const double slope = sxy / sxx;
  return LocalLine{mean.y + slope * (amount - mean.x), slope, mean.y};
}

double CLoessRegression::ResponseFromAmount(double amount) {
  const auto line = LineAt(amount);
  return line ? line->response : Fail();
}

double CLoessRegression::AmountFromResponse(double response) {
  if (m_points.empty()) return Fail();
  const double rise = m_points.back().y - m_points.front().y;
  if (IsNegligible(rise)) return Fail();

  // Newton's method from the chord, with the local slope for the derivative.
  const double tolerance = std::max(kAbsoluteTolerance, kRelativeTolerance * std::abs(response));
  double amount = m_firstLevelAmount +
                  (response - m_points.front().y) / rise * (m_lastLevelAmount - m_firstLevelAmount);
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const auto line = LineAt(amount);
    if (!line) break;
    const double excess = line->response - response;
    // A response far below the mean around it carries the mean's rounding error, and may never
    // come within the tolerance.
    const double lastResort = kRelativeTolerance * std::abs(line->meanResponse);
    if (std::abs(excess) <= tolerance || (pass == kMaxPasses && std::abs(excess) <= lastResort)) {
      return amount;
    }
    // A flat line gives no direction for the next step.
    if (IsNegligible(line->slope)) break;
    amount -= excess / line->slope;
  }
  return Fail();
}

}  // namespace Vexmoor

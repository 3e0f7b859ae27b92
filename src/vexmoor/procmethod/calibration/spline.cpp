/*
 * Turns a component's calibration levels into points and reads responses or amounts off the curve
 * through them, by straight segments or by a natural cubic. The shared constructor gathers the
 * points; the cubic then solves once for its second derivatives, and the queries work from these
 * stored results. Both directions use the same helpers, because a `Lookup` says which coordinate
 * is known. The cubic has no direct formula here for an amount, so it brackets the response and
 * searches with repeated forward evaluations.
 */
#include "vexmoor/procmethod/calibration/spline.h"

#include <algorithm>
#include <numeric>

#include "vexmoor/procmethod/component/component.h"

namespace Vexmoor {
namespace {

using detail::CurvePoint;
using detail::IsNegligible;
using detail::kNegligible;
using Points = std::span<const CurvePoint>;

/// Which coordinate of a point is known, and which is wanted.
struct Lookup {
  double CurvePoint::*known;
  double CurvePoint::*wanted;
};
constexpr Lookup kByAmount{&CurvePoint::x, &CurvePoint::y};
constexpr Lookup kByResponse{&CurvePoint::y, &CurvePoint::x};

/// Reads `value` off the line through `a` and `b`; nothing when they do not span it.
std::optional<double> OnChord(const CurvePoint& a, const CurvePoint& b, Lookup by, double value) {
  const double width = b.*by.known - a.*by.known;
  if (IsNegligible(width)) return std::nullopt;
  // With a = (0, 0) and b = (10, 50), the amount 4 gives 0 + 50 * 4 / 10 = 20, and the response 20
  // gives 4 back. Values outside a and b extend the same line.
  return a.*by.wanted + (b.*by.wanted - a.*by.wanted) * (value - a.*by.known) / width;
}

double OnSegments(Points points, Lookup by, double value) {
  // Needs at least two points. The search stops at the last segment, so a value past either end is
  // extrapolated along the first or last one.
  std::size_t i = 1;
  while (i + 1 < points.size() && points[i].*by.known < value) ++i;
  return OnChord(points[i - 1], points[i], by, value).value_or(0.0);
}

bool IsBeyondEnds(Points points, Lookup by, double value) {
  // The ends are the first and last points as stored, not the smallest and largest. NaN compares
  // false and so counts as inside.
  return value < points.front().*by.known || value > points.back().*by.known;
}

std::optional<double> OnEndChord(Points points, Lookup by, double value) {
  return value < points.front().*by.known
             ? OnChord(points[0], points[1], by, value)
             : OnChord(points.back(), points[points.size() - 2], by, value);
}

/// The start of the interval around `value`, which is not beyond the ends. The search starts in
/// the middle, which decides the answer where the points do not rise.
std::size_t IntervalOf(Points points, Lookup by, double value) {
  // For known values 0, 1, 5, 10 and the value 3, the search starts at index 2, steps back to 1
  // and stays there, giving the interval from 1 to 5. Because the value is within the ends,
  // neither loop leaves the array, and the result always has a successor.
  std::size_t i = points.size() / 2;
  while (value > points[i].*by.known) ++i;
  --i;
  while (points[i].*by.known > value) --i;
  return i;
}

// Replaces a tiny divisor by one of the smallest accepted size and keeps its sign; exactly zero
// becomes negative.
double AwayFromZero(double divisor) {
  if (!IsNegligible(divisor)) return divisor;
  return divisor > 0.0 ? kNegligible : -kNegligible;
}

/// No spline passes through such a step: its slope would swamp every other interval.
bool IsVertical(const CurvePoint& a, const CurvePoint& b) {
  // Two points that agree in both coordinates are not vertical and pass.
  return IsNegligible(b.x - a.x) && !IsNegligible(b.y - a.y);
}

/// Solves the tridiagonal system of the spline whose ends are straight.
std::vector<double> NaturalSecondDerivatives(Points points) {
  const std::size_t intervals = points.size() - 1;
  std::vector<double> width(intervals);
  std::vector<double> slope(intervals);
  for (std::size_t i = 0; i < intervals; ++i) {
    width[i] = AwayFromZero(points[i + 1].x - points[i].x);
    slope[i] = (points[i + 1].y - points[i].y) / width[i];
  }
  std::vector<double> diagonal(intervals);
  std::vector<double> right(intervals);
  for (std::size_t i = 1; i < intervals; ++i) {
    // Forward sweep: each row removes the unknown to its left, using the row before it. Entry 0
    // stays unused, since the first second derivative is known to be zero.
    diagonal[i] = 2.0 * (width[i] + width[i - 1]);
    right[i] = 6.0 * (slope[i] - slope[i - 1]);
    if (i > 1) {
      diagonal[i] -= width[i - 1] * width[i - 1] / diagonal[i - 1];
      right[i] -= width[i - 1] * right[i - 1] / diagonal[i - 1];
    }
    diagonal[i] = AwayFromZero(diagonal[i]);
  }
  std::vector<double> second(points.size());
  for (std::size_t i = intervals - 1; i > 0; --i) {
    // Back substitution from the right. Both end entries keep their initial zero, which makes the
    // ends straight. For (0, 0), (1, 1), (2, 0) the slopes are 1 and -1, so the middle entry is
    // -12 / 4 = -3. Two points alone skip both loops and give a straight line.
    second[i] = (right[i] - width[i] * second[i + 1]) / diagonal[i];
  }
  return second;
}

}  // namespace

CSpline::CSpline(CComponentIO& component, const CString& name) : CCaliCurve(component) {
  if (!OK()) return;
  const bool forced = component.OriginIndex() == origin_index::Force;
  SetEquation(forced ? name + u" forced through origin" : name);
  // The origin goes in ahead of the levels, because the lookups treat the first point as the low
  // end.
  if (forced) m_points.push_back({0.0, 0.0});

  const std::vector<detail::CurveLevel> levels = IncludedLevels(component);
  for (const detail::CurveLevel& level : levels) {
    // This compares addresses, so `level` must remain a reference into `levels`, not a copy.
    if (level.amount < 0.0 && &level != &levels.back()) continue;
    m_points.push_back(detail::MeanOf(level.replicates));
  }
  if (m_points.size() < 2 || !std::ranges::all_of(m_points, &CurvePoint::IsFinite)) Fail();
}

CPointToPoint::CPointToPoint(CComponentIO& component) : CSpline(component, u"Point-to-Point") {}

// The count is tested here because `OnSegments` reads two points without checking.
double CPointToPoint::ResponseFromAmount(double amount) {
  return m_points.size() < 2 ? Fail() : OnSegments(m_points, kByAmount, amount);
}

double CPointToPoint::AmountFromResponse(double response) {
  return m_points.size() < 2 ? Fail() : OnSegments(m_points, kByResponse, response);
}

CCubicSpline::CCubicSpline(CComponentIO& component) : CSpline(component, u"CubicSpline") {
  if (std::ranges::adjacent_find(m_points, IsVertical) != m_points.end()) Fail();
  // After a failure the vector stays empty, which is how both queries recognise an unusable
  // spline.
  if (OK()) m_secondDerivatives = NaturalSecondDerivatives(m_points);
}

double CCubicSpline::ResponseFromAmount(double amount) {
  if (m_secondDerivatives.empty()) return Fail();
  if (IsBeyondEnds(m_points, kByAmount, amount)) {
    const auto response = OnEndChord(m_points, kByAmount, amount);
    return response ? *response : Fail();
  }
  const std::size_t i = IntervalOf(m_points, kByAmount, amount);
  const CurvePoint& a = m_points[i];
  const CurvePoint& b = m_points[i + 1];
  const double h = b.x - a.x;
  if (IsNegligible(h)) return Fail();
  const double ma = m_secondDerivatives[i];
  const double mb = m_secondDerivatives[i + 1];
  const double t = amount - a.x;
  const double slope = (b.y - a.y) / h - h * (mb + 2.0 * ma) / 6.0;
  // Horner form of the cubic in t, the distance from a. At t = 0 it gives a.y, and at t = h it
  // gives b.y, so neighbouring intervals meet at their points.
  return a.y + t * (slope + t * (ma / 2.0 + t * (mb - ma) / (6.0 * h)));
}

double CCubicSpline::AmountFromResponse(double response) {
  // NaN fails every ordered comparison, so without this test the searches would close in on some
  // amount and return it as an answer.
  if (m_secondDerivatives.empty() || std::isnan(response)) return Fail();
  if (IsBeyondEnds(m_points, kByResponse, response)) {
    const auto amount = OnEndChord(m_points, kByResponse, response);
    return amount ? *amount : Fail();
  }
  const std::size_t i = IntervalOf(m_points, kByResponse, response);
  const CurvePoint& a = m_points[i];
  const CurvePoint& b = m_points[i + 1];
  if (IsNegligible(response - a.y)) return a.x;
  if (IsNegligible(response - b.y)) return b.x;
  // The secant search can run out of rounds; halving then finishes from the original interval.
  const auto amount = SearchBySecants(response, a, b);
  return amount ? *amount : SearchByHalves(response, a, b);
}

std::optional<double> CCubicSpline::SearchBySecants(double response, CurvePoint a, CurvePoint b) {
  constexpr int kMaxEstimates = 100;
  constexpr double kResolution = 1e-14;
  const auto at = [this](double amount) { return CurvePoint{amount, ResponseFromAmount(amount)}; };

  for (int estimates = 0; estimates <= kMaxEstimates; ++estimates) {
    // Also keeps the division below away from a zero difference in response.
    if (std::abs(a.x - b.x) < kResolution || std::abs(a.y - b.y) < kResolution) return a.x;
    const CurvePoint estimate = at(a.x + (response - a.y) * (b.x - a.x) / (b.y - a.y));
    if (IsNegligible(response - estimate.y)) return estimate.x;

    // The end that is farther from the response gives way.
    const double missA = std::abs(response - a.y);
    const double missB = std::abs(response - b.y);
    if (missB > missA) {
      b = estimate;
    } else if (missA > missB) {
      a = estimate;
    } else {
      b = at((a.x + b.x) / 2.0);
    }
  }
  return std::nullopt;
}

double CCubicSpline::SearchByHalves(double response, CurvePoint a, CurvePoint b) {
  for (;;) {
    // The loop ends when no number lies between the two ends, so the midpoint equals one of them.
    // Only the amounts move; the responses in a and b are not read.
    const double middle = std::midpoint(a.x, b.x);
    if (middle == a.x || middle == b.x) return middle;
    (ResponseFromAmount(middle) < response ? a : b).x = middle;
  }
}

}  // namespace Vexmoor

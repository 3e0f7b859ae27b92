#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/platform/cstring.h"
#include "vexmoor/procmethod/calibration/curve_types.h"

namespace Vexmoor {

class CComponentIO;
struct _kv_data_peak;

namespace detail {

/// The magnitude below which the calibration curves take a number for zero.
inline constexpr double kNegligible = 1e-20;

inline bool IsNegligible(double value) { return std::abs(value) <= kNegligible; }

/// An amount (`x`) and its response (`y`).
struct CurvePoint {
  double x = 0.0;
  double y = 0.0;

  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

/// The included replicates of one level, or of neighbouring levels of the same amount.
struct CurveLevel {
  double amount = 0.0;
  std::vector<CurvePoint> replicates;
};

/// The mean amount and response of `points`, which are not empty; exact where they agree.
CurvePoint MeanOf(std::span<const CurvePoint> points);

}  // namespace detail

/// Relates the amount of a component to its response. `CComponentIO::BuildCaliCurve` fits one to
/// the replicates that are not excluded; afterwards it does not need the component.
///
/// Nothing here throws. A fit that fails clears `OK`, and so, for good, does a query that fails,
/// which returns 0: check `OK` after asking.
class CCaliCurve {
 public:
  CCaliCurve(const CCaliCurve&) = delete;
  CCaliCurve& operator=(const CCaliCurve&) = delete;
  virtual ~CCaliCurve() = default;

  int OK() const { return m_ok; }
  /// The coefficient of determination, about the mean response also when the origin is forced;
  /// 0 for a curve that is no least-squares polynomial.
  double RSquared() const { return m_rSquared; }

  /// The equation with its weighting.
  virtual const CString& FullEquation() const { return m_fullEquation; }
  virtual const CString& Equation() const { return m_equation; }
  virtual const CString& ShortEquation() const { return m_equation; }

  virtual double ResponseFromAmount(double amount) = 0;
  virtual double AmountFromResponse(double response) = 0;

  /// The last point that was fitted (its logarithms on a log-log curve); 0 without points.
  double GetMaxXValue() const { return m_points.empty() ? 0.0 : m_points.back().x; }
  double GetMaxYValue() const { return m_points.empty() ? 0.0 : m_points.back().y; }

  /// Sets the position (amount) and intensity (response) of `count` points, at least 2, evenly
  /// spaced from 0 to `endAmount` or, when `useEndAmount` is 0, to the last level's amount.
  virtual void PrepPlotData(_kv_data_peak* points, int count, int useEndAmount, double endAmount);

  /// Diagnostic hooks that clients call; they produce no output.
  virtual void Trace() {}
  virtual void TraceSentenoArray(const CString& /*label*/, const QdraArray<double>& /*values*/,
                                 int /*count*/) {}
  virtual void TraceDoubleArray(const CString& /*label*/, const double* /*values*/, int /*count*/) {
  }

 protected:
  /// Clears `OK` when the component has no level, no replicate or a last level of amount 0.
  explicit CCaliCurve(const CComponentIO& component);

  /// Walks the component's calibration cursor from start to end.
  static std::vector<detail::CurveLevel> IncludedLevels(CComponentIO& component);

  /// Clears `OK`, and returns what a failed query answers.
  double Fail() {
    m_ok = false;
    return 0.0;
  }
  void SetEquation(const CString& equation, const CString& fullSuffix = {}) {
    m_equation = equation;
    m_fullEquation = equation + fullSuffix;
  }

  std::vector<detail::CurvePoint> m_points;
  double m_firstLevelAmount = 0.0;
  double m_lastLevelAmount = 1.0;
  double m_rSquared = 0.0;

 private:
  bool m_ok = true;
  CString m_equation;
  CString m_fullEquation;
};

}  // namespace Vexmoor

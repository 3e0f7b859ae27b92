#pragma once

#include <span>
#include <vector>

#include "vexmoor/procmethod/calibration/cali_curve.h"
#include "vexmoor/procmethod/calibration/least_squares.h"

namespace Vexmoor {

/// A least-squares curve, to which every included replicate is a point of its own.
class CRegression : public CCaliCurve {
 protected:
  /// Gathers the points, and clears `OK` when they are fewer than `parameters`, which counts the
  /// constant term even where a forced origin drops it.
  CRegression(CComponentIO& component, int parameters);

  /// Fits the polynomial and R squared; false, with `OK` cleared, when the system is singular.
  bool Fit(std::span<const double> weights);
  CString RSquaredText() const;

  detail::Polynomial m_curve;

 private:
  int m_degree;
  bool m_throughOrigin;
};

/// A weighted straight line or parabola.
class CSimpleRegression final : public CRegression {
 public:
  double ResponseFromAmount(double amount) override { return m_curve(amount); }
  /// Of a parabola's two answers, the one in or nearer to the range from 0 to the last level.
  double AmountFromResponse(double response) override;

 private:
  friend class CComponentIO;
  explicit CSimpleRegression(CComponentIO& component);

  std::vector<double> Weights(CComponentIO& component);
};

/// A straight line or parabola through the logarithms of amounts and responses; never weighted.
/// Queries need a positive argument.
class CLogLogRegression final : public CRegression {
 public:
  double ResponseFromAmount(double amount) override;
  double AmountFromResponse(double response) override;

  /// Spaces the points evenly in the logarithm, from the first level to the last, or to
  /// `endAmount` when that is asked for and lies beyond.
  void PrepPlotData(_kv_data_peak* points, int count, int useEndAmount, double endAmount) override;

 private:
  friend class CComponentIO;
  explicit CLogLogRegression(CComponentIO& component);
};

}  // namespace Vexmoor

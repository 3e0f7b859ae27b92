#pragma once

#include <optional>

#include "vexmoor/procmethod/calibration/regression.h"

namespace Vexmoor {

/// Fits a straight line anew around each amount that is asked for, giving less weight to points
/// the farther they are, and none from the span of the levels on. It needs four levels.
class CLoessRegression final : public CRegression {
 public:
  double ResponseFromAmount(double amount) override;
  double AmountFromResponse(double response) override;

 private:
  friend class CComponentIO;
  explicit CLoessRegression(CComponentIO& component);

  struct LocalLine {
    double response;
    double slope;
    double meanResponse;
  };
  std::optional<LocalLine> LineAt(double amount) const;
};

}  // namespace Vexmoor

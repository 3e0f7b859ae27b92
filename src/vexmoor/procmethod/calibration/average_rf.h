#pragma once

#include "vexmoor/procmethod/calibration/cali_curve.h"

namespace Vexmoor {

/// A line through the origin whose slope is the mean of response / amount over the replicates.
class CAverageRF final : public CCaliCurve {
 public:
  double ResponseFromAmount(double amount) override { return m_factor * amount; }
  /// 0, with `OK` unchanged, when the factor is 0.
  double AmountFromResponse(double response) override;

 private:
  friend class CComponentIO;
  explicit CAverageRF(CComponentIO& component);

  double m_factor = 0.0;
};

}  // namespace Vexmoor

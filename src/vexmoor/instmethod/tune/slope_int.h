/*
 * Keeps a slope and an intercept together as one small record that is reset and transferred as a
 * whole.
 */
#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

struct slopeint {
  double slope = 0.0;
  double intercept = 0.0;
};
// Two doubles of eight bytes; another member would change the size of the stored block.
static_assert(sizeof(slopeint) == 16);

/// A calibration line.
class CSlopeInt : public CQDObject {
 public:
  /// Restores the defaults; returns 1.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  double Slope() const { return m_block.slope; }
  void Slope(double value) { m_block.slope = value; }
  double Intercept() const { return m_block.intercept; }
  void Intercept(double value) { m_block.intercept = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  slopeint m_block;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The stored form of a mass range.
struct massrange {
  double lowMass = 50.0;
  double highMass = 2000.0;
};
static_assert(sizeof(massrange) == 16);

/// A low and a high mass. Nothing keeps them in order.
class CMassRange : public CQDObject {
 public:
  CMassRange() = default;
  CMassRange(double low, double high) : m_block{low, high} {}

  /// Restores the defaults; returns 1.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  double LowMass() const { return m_block.lowMass; }
  void LowMass(double value) { m_block.lowMass = value; }
  double HighMass() const { return m_block.highMass; }
  void HighMass(double value) { m_block.highMass = value; }

  /// Compares the stored bytes, so 0.0 and -0.0 differ.
  bool operator==(const CMassRange& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  massrange m_block;
};

}  // namespace Vexmoor

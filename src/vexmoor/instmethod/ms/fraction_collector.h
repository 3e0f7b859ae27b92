#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

enum class fractionCollectorChoice : std::int32_t { BasePeakIntensity, SampleListWeights };

struct fractioncollector {
  fractionCollectorChoice triggerBasedOn = fractionCollectorChoice::BasePeakIntensity;
  std::int32_t trigger = 0;
  double threshold = 100000.0;
};
static_assert(sizeof(fractioncollector) == 16);

/// When the mass spectrometer triggers a fraction collector.
class CFractionCollector : public CQDObject {
 public:
  /// Restores the defaults; returns 1.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  fractionCollectorChoice TriggerBasedOn() const { return m_block.triggerBasedOn; }
  void TriggerBasedOn(fractionCollectorChoice value) { m_block.triggerBasedOn = value; }
  /// 0 when no fractions are collected.
  int Trigger() const { return m_block.trigger; }
  void Trigger(int value) { m_block.trigger = value; }
  /// An intensity in counts.
  double Threshold() const { return m_block.threshold; }
  void Threshold(double value) { m_block.threshold = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  fractioncollector m_block;
};

}  // namespace Vexmoor

#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The values are the clients'.
enum class divertBetweenRuns : std::int32_t {};

struct dumpvalve {
  divertBetweenRuns betweenRuns = divertBetweenRuns{1};
  std::int32_t useDumpValve = 0;
  double startFlowIntoMSTime = 0.0;
  double stopFlowIntoMSTime = 0.0;
};
static_assert(sizeof(dumpvalve) == 24);

/// The divert valve, which keeps the flow from the source outside a stretch of the run.
class CDumpValve : public CQDObject {
 public:
  /// Restores the defaults; returns 1.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  divertBetweenRuns BetweenRuns() const { return m_block.betweenRuns; }
  void BetweenRuns(divertBetweenRuns value) { m_block.betweenRuns = value; }
  /// 0 when the valve is not used during the run.
  int UseDumpValve() const { return m_block.useDumpValve; }
  void UseDumpValve(int value) { m_block.useDumpValve = value; }
  /// In minutes.
  double StartFlowIntoMSTime() const { return m_block.startFlowIntoMSTime; }
  void StartFlowIntoMSTime(double value) { m_block.startFlowIntoMSTime = value; }
  double StopFlowIntoMSTime() const { return m_block.stopFlowIntoMSTime; }
  void StopFlowIntoMSTime(double value) { m_block.stopFlowIntoMSTime = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  dumpvalve m_block;
};

}  // namespace Vexmoor

#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

enum class SyringeMake : std::int32_t { Hamilton, Unimetrics, Other };

struct syringeinfo {
  double flowRate = 3.0;
  double innerDiameter = 0.5;
  double volume = 250.0;
  double clientValue = 2.3;  ///< only the instrument programs know its meaning
  std::int32_t stopAtEndOfRun = 1;
  SyringeMake syringeType = SyringeMake::Unimetrics;
  std::int32_t clientCode = 3;  ///< likewise
  std::int32_t reserved = 0;
};
static_assert(sizeof(syringeinfo) == 48 && offsetof(syringeinfo, stopAtEndOfRun) == 32);

/// The syringe pump.
class CSyringe : public CQDObject {
 public:
  /// Restores the defaults; returns 1.
  int OnCreate() {
    m_block = {};
    return 1;
  }

  /// In microlitres a minute.
  double FlowRate() const { return m_block.flowRate; }
  void FlowRate(double value) { m_block.flowRate = value; }
  /// In mm; it describes a syringe of the type `Other`.
  double InnerDiameter() const { return m_block.innerDiameter; }
  void InnerDiameter(double value) { m_block.innerDiameter = value; }
  /// In microlitres; it describes the syringes of known makes.
  double Volume() const { return m_block.volume; }
  void Volume(double value) { m_block.volume = value; }
  /// 1 stops the pump when the run ends.
  int StopAtEndOfRun() const { return m_block.stopAtEndOfRun; }
  void StopAtEndOfRun(int value) { m_block.stopAtEndOfRun = value; }
  SyringeMake SyringeType() const { return m_block.syringeType; }
  void SyringeType(SyringeMake value) { m_block.syringeType = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  syringeinfo m_block;
};

}  // namespace Vexmoor

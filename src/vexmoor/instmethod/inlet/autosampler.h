/*
 * Keeps the autosampler's settings in one fixed-size block. The accessors read and write its
 * fields in place, and Transfer hands the block over whole. The defaults live in the block's
 * initialisers, which serve both a new object and OnCreate.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

// Seven doubles fill bytes 0 to 55 and four 32-bit integers bytes 56 to 71, so the layout has no
// padding.
struct autosamplerinfo {
  double injectionSpeed = 3.333333;
  double injectionSampleVol = 10.0;
  double injectionAirVol = 0.0;
  double injectionDelayTime = 0.0;
  double injectionHoldTime = 0.0;
  double samplePullupDelay = 0.0;
  double sampleRinseVol = 0.0;
  std::int32_t injectionOnColumn = 0;
  std::int32_t sampleRinseCycles = 0;
  std::int32_t samplePullupCycles = 0;
  std::int32_t solventRinseCycles = 0;
};
// This catches a changed size or a moved start of the integers. Swapping two doubles would still
// compile, yet change what a stored block means, so keep the order.
static_assert(sizeof(autosamplerinfo) == 72 && offsetof(autosamplerinfo, injectionOnColumn) == 56);

/// How the autosampler draws and injects a sample.
class CAutosampler : public CQDObject {
 public:
  /// Restores the default speed and sample volume only; returns 1.
  int OnCreate() {
    // A temporary block supplies the value, so a changed initialiser takes effect here too.
    InjectionSpeed(autosamplerinfo().injectionSpeed);
    InjectionSampleVol(autosamplerinfo().injectionSampleVol);
    return 1;
  }

  // In each pair the overload without an argument reads the field and the other overwrites it.
  // Values are stored as given, and no setter touches a second field.
  double InjectionSpeed() const { return m_block.injectionSpeed; }
  void InjectionSpeed(double value) { m_block.injectionSpeed = value; }
  /// In microlitres.
  double InjectionSampleVol() const { return m_block.injectionSampleVol; }
  void InjectionSampleVol(double value) { m_block.injectionSampleVol = value; }
  double InjectionAirVol() const { return m_block.injectionAirVol; }
  void InjectionAirVol(double value) { m_block.injectionAirVol = value; }
  double InjectionDelayTime() const { return m_block.injectionDelayTime; }
  void InjectionDelayTime(double value) { m_block.injectionDelayTime = value; }
  double InjectionHoldTime() const { return m_block.injectionHoldTime; }
  void InjectionHoldTime(double value) { m_block.injectionHoldTime = value; }
  double SamplePullupDelay() const { return m_block.samplePullupDelay; }
  void SamplePullupDelay(double value) { m_block.samplePullupDelay = value; }
  double SampleRinseVol() const { return m_block.sampleRinseVol; }
  void SampleRinseVol(double value) { m_block.sampleRinseVol = value; }
  int InjectionOnColumn() const { return m_block.injectionOnColumn; }
  void InjectionOnColumn(int value) { m_block.injectionOnColumn = value; }
  int SampleRinseCycles() const { return m_block.sampleRinseCycles; }
  void SampleRinseCycles(int value) { m_block.sampleRinseCycles = value; }
  int SamplePullupCycles() const { return m_block.samplePullupCycles; }
  void SamplePullupCycles(int value) { m_block.samplePullupCycles = value; }
  int SolventRinseCycles() const { return m_block.solventRinseCycles; }
  void SolventRinseCycles(int value) { m_block.solventRinseCycles = value; }

 private:
  // The block is all that is transferred, so a setting kept outside it would need its own call
  // here.
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  autosamplerinfo m_block;
};

}  // namespace Vexmoor

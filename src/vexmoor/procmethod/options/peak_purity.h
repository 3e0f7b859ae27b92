#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

struct peak_purity {
  std::int32_t enableDetection = 0;
  std::int32_t scanThreshold = 3;
  double desiredPeakCoverage = 90.0;
  std::int32_t limitWaveRange = 0;
  std::int32_t padding20 = 0;
  double waveRangeStart = 190.0;
  double waveRangeEnd = 800.0;
};
static_assert(sizeof(peak_purity) == 40);

/// Whether and how the purity of peaks is judged from their absorption spectra.
class CPeakPurity : public CQDObject {
 public:
  /// In nanometres.
  static constexpr double kMinWavelength = peak_purity{}.waveRangeStart;
  static constexpr double kMaxWavelength = peak_purity{}.waveRangeEnd;

  /// Restores the defaults of everything but `LimitWaveRange`.
  int OnCreate() {
    m_block = {.limitWaveRange = m_block.limitWaveRange};
    return 1;
  }

  int EnableDetection() const { return m_block.enableDetection; }
  void EnableDetection(int value) { m_block.enableDetection = value; }
  int ScanThreshold() const { return m_block.scanThreshold; }
  void ScanThreshold(int value) { m_block.scanThreshold = value; }
  double DesiredPeakCoverage() const { return m_block.desiredPeakCoverage; }
  void DesiredPeakCoverage(double value) { m_block.desiredPeakCoverage = value; }
  int LimitWaveRange() const { return m_block.limitWaveRange; }
  void LimitWaveRange(int value) { m_block.limitWaveRange = value; }

  void GetWaveRange(double& start, double& end) const {
    start = m_block.waveRangeStart;
    end = m_block.waveRangeEnd;
  }
  /// Ignores a range that does not rise, and each bound on its own that lies outside the limits.
  void SetWaveRange(double start, double end) {
    if (!(end > start)) return;
    if (start >= kMinWavelength && start <= kMaxWavelength) m_block.waveRangeStart = start;
    if (end >= kMinWavelength && end <= kMaxWavelength) m_block.waveRangeEnd = end;
  }

  bool operator==(const CPeakPurity& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  peak_purity m_block;
};

}  // namespace Vexmoor

/*
 * Holds the settings for background subtraction as one fixed-layout record that is reset, compared
 * and archived whole. Several numbers are doubles in the record but integers in the accessors, so
 * their setters widen the value and their getters narrow it. Reading from an archive has one
 * further step, which makes an odd take even.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class spectrum_options : std::int32_t {};
enum class subtract_method : std::int32_t {};

// The padding fields, set to 0, fill the gaps before the doubles at bytes 24, 48 and 72, so no
// undefined bytes are stored or compared.
struct spec_enhance_options {
  std::int32_t specEnabled = 0;
  spectrum_options spectrumMethod{};
  double windowSize = 6.0;
  std::int32_t noiseThreshold = 3;
  std::int32_t padding20 = 0;
  double take = 4.0;
  double bgScalingFactor = 1.0;
  subtract_method region1Method{};
  std::int32_t padding44 = 0;
  double ptsPkTop = 4.0;
  double previous = 5.0;
  subtract_method region2Method{};
  std::int32_t padding68 = 0;
  double ptsAfterPkTop = 6.0;
  double nextPt = 5.0;
  double cutOffThreshold = 0.0;
};
// Eight four-byte fields, padding included, and eight doubles: 32 + 64 = 96.
static_assert(sizeof(spec_enhance_options) == 96);

/// How the background around a peak is taken out of its spectrum.
class CSpecEnhanceOptions : public CQDObject {
 public:
  int OnCreate() {
    m_block = {};
    return 1;
  }

  int SpecEnabled() const { return m_block.specEnabled; }
  void SpecEnabled(int value) { m_block.specEnabled = value; }
  spectrum_options SpectrumMethod() const { return m_block.spectrumMethod; }
  void SpectrumMethod(spectrum_options value) { m_block.spectrumMethod = value; }
  double WindowSize() const { return m_block.windowSize; }
  void WindowSize(double value) { m_block.windowSize = value; }
  int NoiseThreshold() const { return m_block.noiseThreshold; }
  void NoiseThreshold(int value) { m_block.noiseThreshold = value; }
  // A stored double can lie outside the range of int, where a plain cast would be undefined
  // behaviour.
  int Take() const { return SaturatingCast(m_block.take); }
  // An int fits exactly in a double, so the value comes back as set. An odd one is kept here but
  // becomes even once it has been stored and read again.
  void Take(int value) { m_block.take = value; }
  double BgScalingFactor() const { return m_block.bgScalingFactor; }
  void BgScalingFactor(double value) { m_block.bgScalingFactor = value; }
  subtract_method Region1Method() const { return m_block.region1Method; }
  void Region1Method(subtract_method value) { m_block.region1Method = value; }
  int PtsPkTop() const { return SaturatingCast(m_block.ptsPkTop); }
  void PtsPkTop(int value) { m_block.ptsPkTop = value; }
  int Previous() const { return SaturatingCast(m_block.previous); }
  void Previous(int value) { m_block.previous = value; }
  subtract_method Region2Method() const { return m_block.region2Method; }
  void Region2Method(subtract_method value) { m_block.region2Method = value; }
  int PtsAfterPkTop() const { return SaturatingCast(m_block.ptsAfterPkTop); }
  void PtsAfterPkTop(int value) { m_block.ptsAfterPkTop = value; }
  int NextPt() const { return SaturatingCast(m_block.nextPt); }
  void NextPt(int value) { m_block.nextPt = value; }
  double CutOffThreshold() const { return m_block.cutOffThreshold; }
  void CutOffThreshold(double value) { m_block.cutOffThreshold = value; }

  bool operator==(const CSpecEnhanceOptions& other) const {
    return SameBytes(m_block, other.m_block);
  }

 private:
  void Transfer(Archive& ar) override {
    ar.Block(m_block);
    // Moves an odd value up: 5 becomes 6, 4 stays, -3 becomes -2. Comparing the remainder with 0
    // also catches negative odd values, whose remainder is -1. Adding 1.0 works in double, so
    // 2147483647 gives 2147483648 without overflowing an int.
    if (ar.Reading() && Take() % 2 != 0) m_block.take = Take() + 1.0;
  }

  spec_enhance_options m_block;
};

}  // namespace Vexmoor

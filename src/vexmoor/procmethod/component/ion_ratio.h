#pragma once

#include <array>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The two old percentages are all that was stored below revision 56; they are saved as read.
struct ion_ratio_test {
  double mass = 0.0;
  std::int32_t oldTargetPercent = 0;
  std::int32_t oldWindowPercent = 0;
  double targetPercent = 0.0;
  double windowPercent = 5.0;
};
static_assert(sizeof(ion_ratio_test) == 32);

/// An ion whose share of a component's response confirms the component's identity.
class CIonRatioTest : public CQDObject {
 public:
  int OnCreate() {
    m_block = {};
    return 1;
  }

  double Mass() const { return m_block.mass; }
  void Mass(double value) { m_block.mass = value; }
  double TargetPercent() const { return m_block.targetPercent; }
  void TargetPercent(double value) { m_block.targetPercent = value; }
  double WindowPercent() const { return m_block.windowPercent; }
  void WindowPercent(double value) { m_block.windowPercent = value; }

  bool operator==(const CIonRatioTest& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override;

  ion_ratio_test m_block;
};

inline constexpr int kMaxIonRatios = 5;
using IonRatioValues = std::array<double, kMaxIonRatios>;

constexpr bool IsIonRatioIndex(int index) { return index >= 0 && index < kMaxIonRatios; }

/// The ion ratios that were measured in one file. They come only from reading.
class CIonRatio : public CQDObject {
 public:
  /// 0 for an index outside 0 to 4.
  double operator[](int index) const { return IsIonRatioIndex(index) ? m_ratios[index] : 0.0; }
  const CString& ResultFileName() const { return m_resultFileName; }
  void ResultFileName(const CString& text) { m_resultFileName = text; }

  bool operator==(const CIonRatio& other) const {
    return SameBytes(m_ratios, other.m_ratios) && m_resultFileName == other.m_resultFileName;
  }

 private:
  void Transfer(Archive& ar) override;

  IonRatioValues m_ratios{};
  CString m_resultFileName;
};

}  // namespace Vexmoor

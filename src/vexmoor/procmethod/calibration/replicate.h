#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

struct replicate_info {
  double amount = 0.0;
  double heightRatio = 0.0;
  double areaRatio = 0.0;
  std::int32_t excludeFromCalibration = 0;
  std::int32_t padding28 = 0;
};
static_assert(sizeof(replicate_info) == 32);

/// One measurement of a standard: its amount and the responses that it gave.
class CReplicate : public CQDObject {
 public:
  double Amount() const { return m_block.amount; }
  void Amount(double value) { m_block.amount = value; }
  double HeightRatio() const { return m_block.heightRatio; }
  void HeightRatio(double value) { m_block.heightRatio = value; }
  double AreaRatio() const { return m_block.areaRatio; }
  void AreaRatio(double value) { m_block.areaRatio = value; }
  int ExcludeFromCalibration() const { return m_block.excludeFromCalibration; }
  void ExcludeFromCalibration(int value) { m_block.excludeFromCalibration = value; }
  /// The file in which it was measured.
  const CString& ResultFileName() const { return m_resultFileName; }
  void ResultFileName(const CString& text) { m_resultFileName = text; }

  void SetRatios(double height, double area) {
    m_block.heightRatio = height;
    m_block.areaRatio = area;
  }
  /// Makes up ratios for trying out a method: the area ratio within 15 % of a thirtieth of the
  /// amount, the height ratio within 15 % of 0.8 times that. Draws from `std::rand`.
  void SetFakeRatios();

  /// Adds 1 to one of the counts.
  void CountReplicates(int* included, int* excluded) const;

  bool operator==(const CReplicate& other) const {
    return SameBytes(m_block, other.m_block) && m_resultFileName == other.m_resultFileName;
  }

 private:
  void Transfer(Archive& ar) override;

  replicate_info m_block;
  CString m_resultFileName;
};

}  // namespace Vexmoor

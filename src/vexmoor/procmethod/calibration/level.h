/*
 * Groups the replicates measured at one nominal amount under a level name. The two numbers live in
 * a block that is archived as a unit, while the name and the replicates are stored beside it.
 * Callers edit replicates in place through the index operators and iterators, so a change there
 * changes the level itself.
 */
#pragma once

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/procmethod/calibration/replicate.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {

struct level_info {
  double baseAmount = 0.0;
  double testPercent = 0.0;
};
// Two doubles leave no padding, so comparing the bytes of two blocks compares nothing but their
// values.
static_assert(sizeof(level_info) == 16);

/// A nominal amount at which standards are measured, with their measurements.
class CLevel : public CQDObject {
 public:
  // Far above the 1e-20 that the curves take for zero, so an amount stored by the setter is not
  // mistaken for a missing one.
  static constexpr double kMinBaseAmount = 1e-6;

  const CString& LevelName() const { return m_levelName; }
  void LevelName(const CString& text) { m_levelName = text; }
  /// 0 in a new level; the setter stores at least `kMinBaseAmount`.
  double BaseAmount() const { return m_block.baseAmount; }
  void BaseAmount(double amount) {
    // Zero and negative amounts become 1e-6, and so does NaN, because its comparison is false.
    m_block.baseAmount = amount > kMinBaseAmount ? amount : kMinBaseAmount;
  }
  double TestPercent() const { return m_block.testPercent; }
  void TestPercent(double value) { m_block.testPercent = value; }

  int NumReplicates() const { return m_replicates.GetSize(); }
  void NumReplicates(int count) { m_replicates.SetSize(count); }
  CReplicate& operator[](int index) { return m_replicates[index]; }
  const CReplicate& operator[](int index) const { return m_replicates[index]; }
  auto begin() { return m_replicates.begin(); }
  auto end() { return m_replicates.end(); }
  auto begin() const { return m_replicates.begin(); }
  auto end() const { return m_replicates.end(); }
  /// Appends a copy.
  void AddReplicate(const CReplicate* replicate) { m_replicates.Add(detail::Pointee(replicate)); }
  void DeleteReplicate(int index) { m_replicates.RemoveAt(index); }
  void DeleteAllReplicates() { m_replicates.SetSize(0); }
  /// Adds to the counts, without resetting them.
  void CountReplicates(int* included, int* excluded) const;

  bool operator==(const CLevel& other) const;

 private:
  void Transfer(Archive& ar) override;

  level_info m_block;
  CString m_levelName;
  QdraArray<CReplicate> m_replicates;
};

}  // namespace Vexmoor

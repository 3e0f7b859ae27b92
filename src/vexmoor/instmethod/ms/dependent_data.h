#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// Among which ions a data-dependent scan chooses.
enum class ModeLargest : std::int32_t { FromScan, FromParentList };

struct msdependentdata {
  ModeLargest mode = ModeLargest::FromScan;
  std::int32_t largest = 1;
  double isolationWidth = 1.0;
  // from revision 13
  std::int32_t usePreviousList = 0;
  std::int32_t reserved = 0;
};
static_assert(sizeof(msdependentdata) == 24);

/// How a data-dependent scan event picks its precursor.
class CMSDependentData : public CQDObject {
 public:
  /// Restores the defaults, but keeps `UsePreviousList`; returns 1.
  int OnCreate();

  ModeLargest Mode() const { return m_block.mode; }
  void Mode(ModeLargest value) { m_block.mode = value; }
  /// The rank of the ion by intensity; 1 is the most intense.
  int Largest() const { return m_block.largest; }
  void Largest(int value) { m_block.largest = value; }
  double IsolationWidth() const { return m_block.isolationWidth; }
  void IsolationWidth(double value) { m_block.isolationWidth = value; }
  /// Nonzero when the ions are those that an earlier event chose from.
  int UsePreviousList() const { return m_block.usePreviousList; }
  void UsePreviousList(int value) { m_block.usePreviousList = value; }

 private:
  void Transfer(Archive& ar) override;

  msdependentdata m_block;
};

}  // namespace Vexmoor

#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/instmethod/ms/dependent_data.h"
#include "vexmoor/instmethod/ms_types.h"
#include "vexmoor/scanevent/mass_range.h"
#include "vexmoor/scanevent/reaction.h"

namespace Vexmoor {

struct msscanevent {
  Vexmoor::polarity polarity = Vexmoor::polarity::Positive;
  Vexmoor::scanMode scanMode = Vexmoor::scanMode::MS;
  Vexmoor::scanType scanType = Vexmoor::scanType::Full;
  std::int32_t depDataFlag = 0;
  std::int32_t microScans = 1;
  std::int32_t storeDepData = 1;
  double duration = 20.0;
  std::int32_t useSourceCID = 0;
  std::int32_t turboScanMode = 0;
  double cidPercent = 20.0;
};
static_assert(sizeof(msscanevent) == 48 && offsetof(msscanevent, duration) == 24);

/// A scan that a method has the instrument repeat during a segment. How a scan in a raw file was
/// acquired is a `CScanEvent`.
///
/// An index outside its list throws `std::invalid_argument`.
class CMSScanEvent : public CQDObject {
 public:
  /// Restores the default settings and leaves no reaction and one mass range; returns 1.
  int OnCreate();

  /// True for the default event that `CNonVMPX::ForceMassesInRange` put in another's place. This is
  /// not stored.
  bool IsSubstitute() const { return m_isSubstitute; }
  static CMSScanEvent Substitute();

  polarity Polarity() const { return m_block.polarity; }
  void Polarity(polarity value) { m_block.polarity = value; }
  scanMode ScanMode() const { return m_block.scanMode; }
  void ScanMode(scanMode value) { m_block.scanMode = value; }
  scanType ScanType() const { return m_block.scanType; }
  void ScanType(scanType value) { m_block.scanType = value; }
  /// Nonzero for a data-dependent scan, which `DepData` then describes.
  int DepDataFlag() const { return m_block.depDataFlag; }
  void DepDataFlag(int value) { m_block.depDataFlag = value; }
  int MicroScans() const { return m_block.microScans; }
  void MicroScans(int value) { m_block.microScans = value; }
  int StoreDepData() const { return m_block.storeDepData; }
  void StoreDepData(int value) { m_block.storeDepData = value; }
  double Duration() const { return m_block.duration; }
  void Duration(double value) { m_block.duration = value; }
  int UseSourceCID() const { return m_block.useSourceCID; }
  void UseSourceCID(int value) { m_block.useSourceCID = value; }
  int TurboScanMode() const { return m_block.turboScanMode; }
  void TurboScanMode(int value) { m_block.turboScanMode = value; }
  double CIDPercent() const { return m_block.cidPercent; }
  void CIDPercent(double value) { m_block.cidPercent = value; }

  CMSDependentData& DepData() { return m_depData; }
  const CMSDependentData& DepData() const { return m_depData; }

  int NumReactions() const { return m_reactions.GetSize(); }
  void NumReactions(int count) { m_reactions.SetSize(count); }
  CMSReaction& Reaction(int index) { return m_reactions[index]; }
  const CMSReaction& Reaction(int index) const { return m_reactions[index]; }
  const QdraArray<CMSReaction>& Reactions() const { return m_reactions; }

  int NumMassRanges() const { return m_ranges.GetSize(); }
  void NumMassRanges(int count) { m_ranges.SetSize(count); }
  CMassRange& Range(int index) { return m_ranges[index]; }
  const CMassRange& Range(int index) const { return m_ranges[index]; }
  const QdraArray<CMassRange>& Ranges() const { return m_ranges; }

 private:
  void Transfer(Archive& ar) override;

  msscanevent m_block;
  CMSDependentData m_depData;
  QdraArray<CMSReaction> m_reactions;
  QdraArray<CMassRange> m_ranges = QdraArray<CMassRange>(1);
  bool m_isSubstitute = false;
};

namespace detail {

/// The entry at `index`, or a default one where the list is shorter.
template <class T>
T EntryOrDefault(const QdraArray<T>& list, int index) {
  return index < list.GetSize() ? list[index] : T();
}

}  // namespace detail

}  // namespace Vexmoor

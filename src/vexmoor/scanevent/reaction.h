#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"
#include "vexmoor/scanevent/scan_enums.h"

namespace Vexmoor {

/// The stored form of a reaction.
struct msreaction {
  double precursorMass = 50.0;
  double isolationWidth = 1.0;
  double collisionEnergy = 25.0;
  std::uint32_t flags = kReactionEnergyValid;
  std::int32_t precursorRangeIsValid = 0;
  double firstPrecursorMass = 0.0;
  double lastPrecursorMass = 0.0;
  double isolationWidthOffset = 0.0;
};
static_assert(sizeof(msreaction) == 56 && offsetof(msreaction, firstPrecursorMass) == 32);

/// One precursor reaction of an MSn scan.
class CMSReaction : public CQDObject {
 public:
  /// Restores the defaults; returns 1.
  int OnCreate();

  /// The bytes that a reaction takes in a file of that revision.
  static int StoredBytes(WORD revision);
  int GetObjSizeForOffset(ByteView /*view*/, std::uint64_t /*offset*/, WORD revision) const {
    return StoredBytes(revision);
  }

  msreaction GetReactionData() const { return m_block; }

  double PrecursorMass() const { return m_block.precursorMass; }
  void PrecursorMass(double value) { m_block.precursorMass = value; }
  double IsolationWidth() const { return m_block.isolationWidth; }
  void IsolationWidth(double value) { m_block.isolationWidth = value; }
  double IsolationWidthOffset() const { return m_block.isolationWidthOffset; }
  void IsolationWidthOffset(double value) { m_block.isolationWidthOffset = value; }
  double CollisionEnergy() const { return m_block.collisionEnergy; }
  void CollisionEnergy(double value) { m_block.collisionEnergy = value; }

  /// Nonzero when the first and last precursor mass give a range of precursors.
  int PrecursorRangeIsValid() const { return m_block.precursorRangeIsValid; }
  void PrecursorRangeIsValid(int value) { m_block.precursorRangeIsValid = value; }
  double FirstPrecursorMass() const { return m_block.firstPrecursorMass; }
  void FirstPrecursorMass(double value) { m_block.firstPrecursorMass = value; }
  double LastPrecursorMass() const { return m_block.lastPrecursorMass; }
  void LastPrecursorMass(double value) { m_block.lastPrecursorMass = value; }

  /// The whole activation word, of which the three settings below are parts.
  std::uint32_t CollisionEnergyValidEx() const { return m_block.flags; }
  void CollisionEnergyValidEx(std::uint32_t word) { m_block.flags = word; }
  /// 0 when no energy is known; such a reaction passes every energy test.
  int CollisionEnergyValid() const { return (m_block.flags & kReactionEnergyValid) != 0; }
  void CollisionEnergyValid(int valid) { SetFlag(kReactionEnergyValid, valid != 0); }
  RActivation ActivationType() const { return ActivationOf(m_block.flags); }
  /// Also clears the bits of the word that have no meaning.
  void ActivationType(RActivation activation);
  /// Nonzero when this is a further activation of the previous reaction's precursor.
  int MultipleActivation() const { return static_cast<int>(m_block.flags / kMultipleActivation); }
  void MultipleActivation(int multiple) { SetFlag(kMultipleActivation, multiple != 0); }

 private:
  void Transfer(Archive& ar) override;
  void SetFlag(std::uint32_t flag, bool on) {
    m_block.flags = on ? m_block.flags | flag : m_block.flags & ~flag;
  }

  msreaction m_block;
};

}  // namespace Vexmoor

/*
 * Resets, measures and archives the stored block of a reaction across file revisions.
 */
#include "vexmoor/scanevent/reaction.h"

namespace Vexmoor {
namespace {

constexpr std::initializer_list<StoredSize> kOlderSizes = {{31, 24}, {65, 32}, {66, 48}};

}  // namespace

int CMSReaction::OnCreate() {
  m_block = {};
  return 1;
}

int CMSReaction::StoredBytes(WORD revision) {
  return static_cast<int>(SizeAtRevision(revision, sizeof(msreaction), kOlderSizes));
}

void CMSReaction::ActivationType(RActivation activation) {
  // The old code has to go first: ETD (4) merged into HCD (5) would still read as 5.
  m_block.flags &= kReactionEnergyValid | kMultipleActivation;
  m_block.flags |= ActivationBits(activation);
}

void CMSReaction::Transfer(Archive& ar) {
  // Gives defaults to the fields that older blocks lack.
  if (ar.Before(66)) m_block = {};
  ar.Block(m_block, kOlderSizes);
  if (ar.Before(65)) m_block.precursorRangeIsValid = 0;  // these bytes were padding then
}

}  // namespace Vexmoor

/*
 * Makes up trial ratios for a replicate, tallies it as included or excluded, and archives it.
 */
#include "vexmoor/procmethod/calibration/replicate.h"

#include <cstdlib>

#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor {
namespace {

/// A factor from 0.85 to 1.15, in 15 bits.
double Scatter() {
  constexpr int kLargestDraw = 0x7FFF;
  // The mask keeps the draw in range where RAND_MAX is larger; 0 gives 0.85 and 32767 gives 1.15.
  const int draw = std::rand() & kLargestDraw;
  return 1.0 + 0.3 * (draw / double{kLargestDraw} - 0.5);
}

}  // namespace

void CReplicate::SetFakeRatios() {
  const double centre = m_block.amount / 30.0;
  // Each ratio takes its own draw, so their quotient varies too.
  m_block.heightRatio = 0.8 * centre * Scatter();
  m_block.areaRatio = centre * Scatter();
}

void CReplicate::CountReplicates(int* included, int* excluded) const {
  ++detail::Pointee(m_block.excludeFromCalibration ? excluded : included);
}

void CReplicate::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_resultFileName);
}

}  // namespace Vexmoor

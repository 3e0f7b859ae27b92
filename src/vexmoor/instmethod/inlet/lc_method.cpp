/*
 * Resets the pump program, counts solvents and channels from the lists, and transfers the method.
 */
#include "vexmoor/instmethod/inlet/lc_method.h"

#include <algorithm>
#include <limits>

namespace Vexmoor {

int CLCMethod::OnCreate() {
  m_block = {};
  m_steps = {CLCTable(), CLCTable()};
  // This needs the block reset above: the second step lands at the default 10 minutes, while the
  // first stays at 0.
  m_steps[1].Time(TotalRunTime());
  return 1;
}

int CLCMethod::NumSolvents() const {
  int count = 0;
  for (const CLCTable& step : m_steps) {
    // Starting at the count so far means a step can only raise it: percentages 50, 0, 50, 0 give
    // 3.
    for (int i = count; i < std::min(step.NumStartPercents(), kMaxSolvents); ++i) {
      if (step.StartPercent(i) != 0) count = i + 1;
    }
  }
  return count;
}

int CLCMethod::NumDetectorChannels() const {
  int highest = -1;
  for (const CLCDetector& event : m_detectors) highest = std::max(highest, event.Channel());
  // Channels count from 0, so a highest channel of 2 gives 3 and an empty list gives 0. The
  // largest int is returned unchanged, as adding 1 would overflow.
  return highest == std::numeric_limits<int>::max() ? highest : highest + 1;
}

void CLCMethod::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.List(m_steps);
  ar.List(m_detectors);
  ar.List(m_events);
}

}  // namespace Vexmoor

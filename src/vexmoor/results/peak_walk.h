#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vexmoor/core/owning_map.h"
#include "vexmoor/procmethod/peak/peak.h"

namespace Vexmoor {

/// How the peaks of a results file are walked. Any unlisted value is `ByKey`.
enum class PeakOrder : std::int32_t { ByKey = 0, Ascending = 1, Descending = 2 };

namespace detail {

/// Where a walk through the peaks of one slot stands. It goes on from the last apex time that it
/// returned, so peaks may come and go meanwhile.
class PeakWalk {
 public:
  explicit PeakWalk(PeakOrder order = PeakOrder::ByKey);

  /// `peaks` are those of `slot`.
  CPeak* Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos);

  /// To be called whenever a peak enters or leaves the slot, or any slot.
  void SlotChanged(int slot) {
    if (m_sortedSlot == slot) SlotsChanged();
  }
  void SlotsChanged() { m_sortedSlot.reset(); }

 private:
  struct Entry {
    double time;
    CPeak* peak;
  };

  void Sort(const OwningMap<CPeak>& peaks);
  const Entry* FirstAfter(double time) const;
  const Entry* FirstBefore(double time) const;

  PeakOrder m_order;
  double m_lastTime;
  std::vector<Entry> m_sorted;  // ascending, one entry for each time
  std::optional<int> m_sortedSlot;
};

}  // namespace detail

}  // namespace Vexmoor

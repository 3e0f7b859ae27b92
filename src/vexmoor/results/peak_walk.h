#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "vexmoor/core/owning_map.h"
#include "vexmoor/platform/maybe.h"
#include "vexmoor/procmethod/peak/peak.h"
#include "vexmoor/results/peak_order.h"

namespace Vexmoor {

namespace detail {

/// Where a walk through the peaks of one slot stands. It goes on from the last apex time that it
/// returned, so peaks may come, go and move meanwhile.
///
/// At the first step of every walk, and again after a peak entered or left the slot, it sorts the
/// slot's peaks by apex time. The peaks that it watches tell it when their time may have changed;
/// at the next step it compares the time of each of those with the one that it sorted them by,
/// and moves those that differ, each in log n. A step that follows no change costs log n.
class PeakWalk final : public ApexTimeWatcher {
 public:
  PeakWalk() = default;
  PeakWalk(const PeakWalk&) = delete;
  PeakWalk& operator=(const PeakWalk&) = delete;
  ~PeakWalk() = default;

  /// Starts afresh in `order`.
  void Start(PeakOrder order);

  /// `peaks` are those of `slot`.
  CPeak* Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos);

  /// To be called whenever a peak enters or leaves the slot, or any slot.
  void SlotChanged(int slot) {
    if (m_sortedSlot == slot) SlotsChanged();
  }
  void SlotsChanged() { m_sortedSlot.reset(); }

  /// Notes the peak for the next step, if it is one of the sorted slot's.
  void ApexTimeMayHaveChanged(const CPeak& peak) override;

 private:
  struct Entry {
    double time;  // as sorted
    int order;    // in the map, which decides between equal times
    CPeak* peak;
    mutable bool noted = false;  // since the last step
  };
  /// Numbers ascending, then NaN; equal numbers, and NaN among themselves, by order.
  struct Earlier {
    bool operator()(const Entry& a, const Entry& b) const;
  };
  using Entries = std::set<Entry, Earlier>;

  void Sort(const OwningMap<CPeak>& peaks);
  /// Moves the noted peaks whose time is no longer the one they were sorted by.
  void Resort();
  /// The first entry of `time` or later; NaN finds the first of those that have no time.
  Entries::const_iterator FirstAt(double time) const;
  /// The first entry of the earliest time after `time`, or of the latest before it; else the end.
  Entries::const_iterator FirstAfter(double time) const;
  Entries::const_iterator FirstBefore(double time) const;

  PeakOrder m_order = PeakOrder::ByKey;
  double m_lastTime = 0.0;
  Maybe<int> m_sortedSlot;
  Entries m_sorted;                                               // every peak of that slot
  std::unordered_map<const CPeak*, Entries::iterator> m_entryOf;  // each one's entry
  std::vector<Entries::iterator*> m_noted;                        // since the last step
};

}  // namespace detail

}  // namespace Vexmoor

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include "vexmoor/core/owning_map.h"
#include "vexmoor/procmethod/peak/peak.h"

namespace Vexmoor {

/// How the peaks of a results file are walked. Any unlisted value is `ByKey`.
enum class PeakOrder : std::int32_t { ByKey = 0, Ascending = 1, Descending = 2 };

namespace detail {

/// Where a walk through the peaks of one slot stands. It goes on from the last apex time that it
/// returned, so peaks may come, go and move meanwhile.
///
/// It keeps the slot's peaks sorted by time, so that a step costs log n. After a peak entered or
/// left the slot they are sorted afresh. After some peak's apex time was set, the next step puts
/// back in order the peaks whose time changed: in log n when the one apex time that was set since
/// the last step is that of the peak which it returned, else by reading every time.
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
    double time;  // as sorted
    int order;    // in the map, which decides between equal times
    CPeak* peak;
  };
  /// By time, then by order; times that are NaN come last.
  struct Earlier {
    bool operator()(const Entry& a, const Entry& b) const;
  };
  using Entries = std::set<Entry, Earlier>;
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  void Sort(const OwningMap<CPeak>& peaks);
  void Resort();
  void Move(Entries::iterator entry);
  /// The first entry of `time` or later; NaN finds the first of those that have no time.
  Entries::const_iterator FirstAt(double time) const;
  /// The first entry of the earliest time after `time`, or of the latest before it; else the end.
  Entries::const_iterator FirstAfter(double time) const;
  Entries::const_iterator FirstBefore(double time) const;

  PeakOrder m_order;
  double m_lastTime;
  Entries m_sorted;                 // every peak of the slot
  std::optional<Entry> m_returned;  // by the last step, as it was sorted then
  std::optional<int> m_sortedSlot;
  std::uint64_t m_sortedAt = 0;  // `ApexTimeChanges()` when `m_sorted` was brought up to date
};

}  // namespace detail

}  // namespace Vexmoor

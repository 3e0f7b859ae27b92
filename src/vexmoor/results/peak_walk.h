#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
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
/// At the first step of every walk, and again after the slot was emptied or replaced as a whole,
/// it sorts the slot's peaks by apex time into a list that the walk then passes through once.
/// Peaks that leave are marked in the list. Peaks that enter, and those whose time changed, are
/// kept aside in a tree, as long as the walk has still to reach them, and each step takes the
/// earlier of the two. The peaks that it watches tell it when their time may have changed; at the
/// next step it compares the time of each of those with the one that it knows, and moves those
/// that differ, each in log n. So a walk costs a sort, and log n for each change.
///
/// Peaks may tell it from several threads at once, as long as none of them walks or changes the
/// file meanwhile: each peak marks only its own place, and the list of those marked has a lock.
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

  /// After `peak` was filed in `slot` under `key`.
  void Entered(int slot, CPeak* peak, const CString& key);
  /// After `peak` left `slot`, or as it leaves; it need not be alive any more.
  void Left(int slot, const CPeak* peak);
  /// To be called whenever the peaks of a slot, or of every slot, change otherwise.
  void SlotChanged(int slot) {
    if (m_sortedSlot == slot) SlotsChanged();
  }
  void SlotsChanged();

  /// Notes the peak for the next step, if it is one of the sorted slot's.
  void ApexTimeMayHaveChanged(const CPeak& peak) override;

  /// How many peaks the walks of this process have sorted, all told: the work of the sorts, which
  /// a walk should need once, however its slot changes.
  static std::uint64_t PeaksSorted();

 private:
  // Times are kept as the walk goes: apex times when it ascends, and apex times negated when it
  // descends, so that every walk goes to greater ones. NaN comes after every number, and equal
  // times are taken by key.

  struct Sorted {
    double time;
    const CString* key;  // the slot's own, while the peak is filed under it
    CPeak* peak;
    bool gone = false;  // the peak left, or is elsewhere now
  };
  struct Moved {
    double time;
    const CString* key;
    CPeak* peak;
  };
  struct Earlier {
    bool operator()(const Moved& a, const Moved& b) const;
  };
  using MovedSet = std::set<Moved, Earlier>;

  /// Where a peak of the slot is known.
  struct Place {
    enum class In : unsigned char { Sorted, Moved, Aside };  // aside: passed, or without a time
    In in = In::Aside;
    CPeak* peak = nullptr;
    std::size_t index = 0;       // in the sorted list
    MovedSet::iterator moved{};  // in the tree
    const CString* key = nullptr;
    CString ownKey;      // for one that entered after the sort; the key points here
    bool noted = false;  // since the last step; only the peak's own thread sets it
  };

  double WalkTime(double apexTime) const;
  void Sort(const OwningMap<CPeak>& peaks);
  /// Moves the noted peaks whose time is no longer the one that the walk knows.
  void Resort();
  /// Files the peak by `time`: in the tree, unless the walk has no more need of it.
  void PutAt(Place& place, double time);
  /// Takes the peak out of the list or the tree.
  void TakeOut(Place& place);

  PeakOrder m_order = PeakOrder::ByKey;
  double m_lastTime = 0.0;  // as the walk keeps times
  Maybe<int> m_sortedSlot;
  std::vector<Sorted> m_sorted;
  std::size_t m_first = 0;  // those before it are gone or passed
  std::size_t m_end = 0;    // those from it on are gone or have no time
  MovedSet m_moved;         // only those that have a time that the walk has not passed
  std::unordered_map<const CPeak*, Place> m_placeOf;  // every peak of the slot
  std::mutex m_notedLock;
  std::vector<const CPeak*> m_noted;  // since the last step, under the lock
};

}  // namespace detail

}  // namespace Vexmoor

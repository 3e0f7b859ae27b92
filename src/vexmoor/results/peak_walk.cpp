/*
 * Steps through a slot's peaks by apex time while peaks may enter, leave or change their time.
 * `Start` sets the order and the bound, the first `Next` sorts the slot, and later ones first
 * apply the changes noted since. `Next` then takes the earlier head of the sorted list and the
 * tree. Both hold negated times in a descending walk, so one set of comparisons serves both
 * directions. Each step passes every time up to the last one returned, so of several peaks with
 * equal times only the first by key comes back.
 */
#include "vexmoor/results/peak_walk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>

namespace Vexmoor::detail {
namespace {

/// An ordered walk returns only apex times strictly between these.
constexpr double kEarliest = 0.0;
constexpr double kLatest = 999999.9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN counts as equal to NaN here, so a peak that still has no time is not taken for one that
// moved.
bool SameTime(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

/// Numbers ascending, then NaN.
bool TimeBefore(double a, double b) {
  const bool aNaN = std::isnan(a);
  const bool bNaN = std::isnan(b);
  return aNaN != bNaN ? bNaN : !aNaN && a < b;
}

bool Before(double aTime, const CString& aKey, double bTime, const CString& bKey) {
  return SameTime(aTime, bTime) ? aKey < bKey : TimeBefore(aTime, bTime);
}

}  // namespace

bool PeakWalk::Earlier::operator()(const Moved& a, const Moved& b) const {
  return Before(a.time, *a.key, b.time, *b.key);
}

void PeakWalk::Start(PeakOrder order) {
  m_order = order;
  // `WalkTime` reads `m_order`, which must therefore be set first. Descending starts at -999999.9:
  // apex times 5 and 3 become -5 and -3, and 5 comes first.
  m_lastTime = WalkTime(order == PeakOrder::Descending ? kLatest : kEarliest);
  SlotsChanged();
}

double PeakWalk::WalkTime(double apexTime) const {
  return m_order == PeakOrder::Descending ? -apexTime : apexTime;
}

// Leaves `m_order` and `m_lastTime` alone, so a walk under way sorts again at its next step and
// goes on from where it was.
void PeakWalk::SlotsChanged() {
  m_sortedSlot.reset();
  m_sorted.clear();
  m_first = m_end = 0;
  m_moved.clear();
  m_placeOf.clear();
  const std::lock_guard lock(m_notedLock);
  m_noted.clear();
}

void PeakWalk::ApexTimeMayHaveChanged(const CPeak& peak) {
  // Only reads what the walk shares, since peaks of the file may be in other threads.
  if (!m_sortedSlot) return;
  const auto found = m_placeOf.find(&peak);
  if (found == m_placeOf.end() || found->second.noted) return;
  found->second.noted = true;
  const std::lock_guard lock(m_notedLock);
  m_noted.push_back(&peak);
}

void PeakWalk::Entered(int slot, CPeak* peak, const CString& key) {
  if (m_sortedSlot != slot) return;
  Place& place = m_placeOf[peak];
  place.peak = peak;
  place.ownKey = key;
  // The tree keeps this pointer. It stays good because an `unordered_map` does not move its
  // elements when it grows.
  place.key = &place.ownKey;
  PutAt(place, WalkTime(peak->Apex().time));
}

void PeakWalk::Left(int slot, const CPeak* peak) {
  if (m_sortedSlot != slot) return;
  const auto found = m_placeOf.find(peak);
  if (found == m_placeOf.end()) return;
  // It may still be among the noted, which the next step then passes over.
  TakeOut(found->second);
  // Only after `TakeOut`, which needs the place's iterator, and whose tree entry may point to the
  // key stored in the place.
  m_placeOf.erase(found);
}

void PeakWalk::PutAt(Place& place, double time) {
  // With the walk at 4.0, a peak that moves from 6.0 to 3.0 is set aside, while one that moves to
  // 7.0 is still to come, even if it was returned before.
  if (std::isnan(time) || time <= m_lastTime) {
    place.in = Place::In::Aside;
    return;
  }
  place.in = Place::In::Moved;
  place.moved = m_moved.insert({time, place.key, place.peak}).first;
}

void PeakWalk::TakeOut(Place& place) {
  if (place.in == Place::In::Sorted) m_sorted[place.index].gone = true;
  if (place.in == Place::In::Moved) m_moved.erase(place.moved);
  place.in = Place::In::Aside;
}

namespace {
std::atomic<std::uint64_t> peaksSorted{0};
}  // namespace

std::uint64_t PeakWalk::PeaksSorted() { return peaksSorted.load(std::memory_order_relaxed); }

void PeakWalk::Sort(const OwningMap<CPeak>& peaks) {
  SlotsChanged();
  peaksSorted.fetch_add(static_cast<std::uint64_t>(peaks.Count()), std::memory_order_relaxed);
  m_sorted.reserve(static_cast<std::size_t>(peaks.Count()));
  for (const auto& [key, peak] : peaks) {
    // Keeps the address of the map's own key, so the list must be dropped when the map is emptied
    // or replaced.
    m_sorted.push_back({WalkTime(peak->Apex().time), &key, peak.get()});
  }
  // The map gives them by key, which a stable sort keeps among equal times.
  std::ranges::stable_sort(m_sorted, TimeBefore, &Sorted::time);
  m_placeOf.reserve(m_sorted.size());
  for (std::size_t i = 0; i < m_sorted.size(); ++i) {
    Place& place = m_placeOf[m_sorted[i].peak];
    place.in = Place::In::Sorted;
    place.peak = m_sorted[i].peak;
    place.index = i;
    place.key = m_sorted[i].key;
  }
  m_end = m_sorted.size();
}

void PeakWalk::Resort() {
  const std::lock_guard lock(m_notedLock);
  for (const CPeak* peak : m_noted) {
    const auto found = m_placeOf.find(peak);
    if (found == m_placeOf.end()) continue;  // it left the slot
    Place& place = found->second;
    place.noted = false;
    const double time = WalkTime(peak->Apex().time);
    // The change was only possible, not certain; a peak whose time is the same keeps its place.
    if (place.in == Place::In::Sorted && SameTime(time, m_sorted[place.index].time)) continue;
    if (place.in == Place::In::Moved && SameTime(time, place.moved->time)) continue;
    TakeOut(place);
    PutAt(place, time);
  }
  m_noted.clear();
}

CPeak* PeakWalk::Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos) {
  // A walk by key is left to the map and uses none of the sorted state.
  if (m_order != PeakOrder::Ascending && m_order != PeakOrder::Descending) return peaks.Next(pos);
  if (!pos) return nullptr;
  if (m_sortedSlot != slot) {
    Sort(peaks);
    // Set after `Sort`, which clears it through `SlotsChanged`.
    m_sortedSlot = slot;
  } else {
    Resort();
  }

  // The first in the list that is still to come, and the first in the tree.
  while (m_first < m_sorted.size() &&
         (m_sorted[m_first].gone || m_sorted[m_first].time <= m_lastTime)) {
    ++m_first;
  }
  while (!m_moved.empty() && m_moved.begin()->time <= m_lastTime) {
    // Marked before the erase, so that no place is left claiming an iterator that is no longer
    // valid.
    m_placeOf.at(m_moved.begin()->peak).in = Place::In::Aside;
    m_moved.erase(m_moved.begin());
  }
  // NaN times sort last, so once one is at the head no peak in the list with a time remains.
  const Sorted* listed = m_first < m_sorted.size() && !std::isnan(m_sorted[m_first].time)
                             ? &m_sorted[m_first]
                             : nullptr;
  const Moved* moved = !m_moved.empty() ? &*m_moved.begin() : nullptr;
  if (listed && moved && Before(moved->time, *moved->key, listed->time, *listed->key)) {
    listed = nullptr;
  }
  const double time = listed ? listed->time : moved ? moved->time : kNaN;
  CPeak* const next = listed ? listed->peak : moved ? moved->peak : nullptr;
  // Negating a second time gives back the apex time, so the limits hold for both directions.
  const double apexTime = WalkTime(time);
  if (!next || !(apexTime > kEarliest && apexTime < kLatest)) {
    pos = nullptr;
    return nullptr;
  }

  // The walk ends with the latest time of all.
  while (m_end > 0 && (m_sorted[m_end - 1].gone || std::isnan(m_sorted[m_end - 1].time))) --m_end;
  double latest = time;
  if (m_end > 0) latest = std::max(latest, m_sorted[m_end - 1].time);
  if (!m_moved.empty()) latest = std::max(latest, std::prev(m_moved.end())->time);
  // Clears `pos` along with the last peak: with 2.0 and 5.0 ascending, the step that returns 5.0
  // ends the walk. If a later time lies outside the limits, `pos` stays set and the next step
  // returns null.
  if (time == latest) pos = nullptr;
  m_lastTime = time;
  return next;
}

}  // namespace Vexmoor::detail

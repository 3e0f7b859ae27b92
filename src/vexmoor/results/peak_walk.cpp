#include "vexmoor/results/peak_walk.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace Vexmoor::detail {
namespace {

/// An ordered walk returns only apex times strictly between these.
constexpr double kEarliest = 0.0;
constexpr double kLatest = 999999.9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool SameTime(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void PeakWalk::Start(PeakOrder order) {
  m_order = order;
  m_lastTime = order == PeakOrder::Descending ? kLatest : kEarliest;
  SlotsChanged();
}

bool PeakWalk::Earlier::operator()(const Entry& a, const Entry& b) const {
  const bool aNaN = std::isnan(a.time);
  const bool bNaN = std::isnan(b.time);
  if (aNaN != bNaN) return bNaN;
  if (!aNaN && a.time != b.time) return a.time < b.time;
  return a.order < b.order;
}

void PeakWalk::ApexTimeMayHaveChanged(const CPeak& peak) {
  if (!m_sortedSlot) return;
  const auto found = m_entryOf.find(&peak);
  if (found == m_entryOf.end() || found->second->noted) return;
  found->second->noted = true;
  m_noted.push_back(&found->second);
}

CPeak* PeakWalk::Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos) {
  const bool ascending = m_order == PeakOrder::Ascending;
  if (!ascending && m_order != PeakOrder::Descending) return peaks.Next(pos);
  if (!pos) return nullptr;
  if (m_sortedSlot != slot) {
    Sort(peaks);
    m_sortedSlot = slot;
  } else {
    Resort();
  }

  const auto next = ascending ? FirstAfter(m_lastTime) : FirstBefore(m_lastTime);
  if (next == m_sorted.end() || next->time <= kEarliest || next->time >= kLatest) {
    pos = nullptr;
    return nullptr;
  }
  // A time was found, so the entries do not all lack one.
  const auto last = ascending ? std::prev(FirstAt(kNaN)) : m_sorted.begin();
  if (next->time == last->time) pos = nullptr;
  m_lastTime = next->time;
  return next->peak;
}

void PeakWalk::Sort(const OwningMap<CPeak>& peaks) {
  m_sorted.clear();
  m_entryOf.clear();
  m_noted.clear();
  int order = 0;
  for (const auto& [key, peak] : peaks) {
    m_entryOf[peak.get()] = m_sorted.insert({peak->Apex().time, order++, peak.get()}).first;
  }
}

void PeakWalk::Resort() {
  for (Entries::iterator* entry : m_noted) {
    (*entry)->noted = false;
    const double time = (*entry)->peak->Apex().time;
    if (SameTime(time, (*entry)->time)) continue;
    auto node = m_sorted.extract(*entry);
    node.value().time = time;
    *entry = m_sorted.insert(std::move(node)).position;
  }
  m_noted.clear();
}

PeakWalk::Entries::const_iterator PeakWalk::FirstAt(double time) const {
  return m_sorted.lower_bound({time, std::numeric_limits<int>::min(), nullptr});
}

PeakWalk::Entries::const_iterator PeakWalk::FirstAfter(double time) const {
  const auto after = m_sorted.upper_bound({time, std::numeric_limits<int>::max(), nullptr});
  return after != m_sorted.end() && !std::isnan(after->time) ? after : m_sorted.end();
}

PeakWalk::Entries::const_iterator PeakWalk::FirstBefore(double time) const {
  const auto notBefore = FirstAt(time);
  return notBefore != m_sorted.begin() ? FirstAt(std::prev(notBefore)->time) : m_sorted.end();
}

}  // namespace Vexmoor::detail

#include "vexmoor/results/peak_walk.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>
#include <vector>

namespace Vexmoor::detail {
namespace {

/// An ordered walk returns only apex times strictly between these.
constexpr double kEarliest = 0.0;
constexpr double kLatest = 999999.9;

bool SameTime(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

PeakWalk::PeakWalk(PeakOrder order)
    : m_order(order), m_lastTime(order == PeakOrder::Descending ? kLatest : kEarliest) {}

bool PeakWalk::Earlier::operator()(const Entry& a, const Entry& b) const {
  return std::tuple(std::isnan(a.time), a.time, a.order) <
         std::tuple(std::isnan(b.time), b.time, b.order);
}

CPeak* PeakWalk::Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos) {
  const bool ascending = m_order == PeakOrder::Ascending;
  if (!ascending && m_order != PeakOrder::Descending) return peaks.Next(pos);
  if (!pos) return nullptr;
  if (m_sortedSlot != slot) {
    Sort(peaks);
    m_sortedSlot = slot;
  } else if (m_sortedAt != ApexTimeChanges()) {
    Resort();
  }

  const auto next = ascending ? FirstAfter(m_lastTime) : FirstBefore(m_lastTime);
  if (next == m_sorted.end() || next->time <= kEarliest || next->time >= kLatest) {
    pos = nullptr;
    return nullptr;
  }
  const auto last = ascending ? std::prev(FirstAt(kNaN)) : m_sorted.begin();
  if (next->time == last->time) pos = nullptr;
  m_lastTime = next->time;
  m_returned = *next;
  return next->peak;
}

void PeakWalk::Sort(const OwningMap<CPeak>& peaks) {
  m_sortedAt = ApexTimeChanges();
  m_sorted.clear();
  m_returned.reset();
  int order = 0;
  for (const auto& [key, peak] : peaks) m_sorted.insert({peak->Apex().time, order++, peak.get()});
}

void PeakWalk::Resort() {
  // One change since the last step, to the peak that it returned, is how a client moves the
  // peaks as it walks them; that peak alone then needs a new place.
  const bool once = ApexTimeChanges() - m_sortedAt == 1;
  m_sortedAt = ApexTimeChanges();
  const auto returned = m_returned ? m_sorted.find(*m_returned) : m_sorted.end();
  if (once && returned != m_sorted.end() &&
      !SameTime(returned->peak->Apex().time, returned->time)) {
    Move(returned);
  } else {
    std::vector<Entries::iterator> moved;
    for (auto entry = m_sorted.begin(); entry != m_sorted.end(); ++entry) {
      if (!SameTime(entry->peak->Apex().time, entry->time)) moved.push_back(entry);
    }
    for (const auto entry : moved) Move(entry);
  }
  if (m_returned) m_returned->time = m_returned->peak->Apex().time;
}

void PeakWalk::Move(Entries::iterator entry) {
  auto node = m_sorted.extract(entry);
  node.value().time = node.value().peak->Apex().time;
  m_sorted.insert(std::move(node));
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

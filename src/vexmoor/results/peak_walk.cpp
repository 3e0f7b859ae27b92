#include "vexmoor/results/peak_walk.h"

#include <algorithm>
#include <cmath>

namespace Vexmoor::detail {
namespace {

/// An ordered walk returns only apex times strictly between these.
constexpr double kEarliest = 0.0;
constexpr double kLatest = 999999.9;

}  // namespace

PeakWalk::PeakWalk(PeakOrder order)
    : m_order(order), m_lastTime(order == PeakOrder::Descending ? kLatest : kEarliest) {}

CPeak* PeakWalk::Next(int slot, const OwningMap<CPeak>& peaks, POSITION& pos) {
  const bool ascending = m_order == PeakOrder::Ascending;
  if (!ascending && m_order != PeakOrder::Descending) return peaks.Next(pos);
  if (!pos) return nullptr;
  if (m_sortedSlot != slot) {
    Sort(peaks);
    m_sortedSlot = slot;
  }

  const Entry* next = ascending ? FirstAfter(m_lastTime) : FirstBefore(m_lastTime);
  if (!next || next->time <= kEarliest || next->time >= kLatest) {
    pos = nullptr;
    return nullptr;
  }
  if (next == (ascending ? &m_sorted.back() : &m_sorted.front())) pos = nullptr;
  m_lastTime = next->time;
  return next->peak;
}

void PeakWalk::Sort(const OwningMap<CPeak>& peaks) {
  m_sorted.clear();
  for (const auto& [key, peak] : peaks) {
    const double time = peak->Apex().time;
    if (!std::isnan(time)) m_sorted.push_back({time, peak.get()});
  }
  std::ranges::stable_sort(m_sorted, {}, &Entry::time);
  const auto sameTime = [](const Entry& a, const Entry& b) { return a.time == b.time; };
  m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end(), sameTime), m_sorted.end());
}

const PeakWalk::Entry* PeakWalk::FirstAfter(double time) const {
  const auto after = std::ranges::upper_bound(m_sorted, time, {}, &Entry::time);
  return after != m_sorted.end() ? &*after : nullptr;
}

const PeakWalk::Entry* PeakWalk::FirstBefore(double time) const {
  const auto notBefore = std::ranges::lower_bound(m_sorted, time, {}, &Entry::time);
  return notBefore != m_sorted.begin() ? &*(notBefore - 1) : nullptr;
}

}  // namespace Vexmoor::detail

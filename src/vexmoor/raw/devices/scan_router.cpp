/*
 * Sorts scans by the filters that they pass. `Add` collects the filters, `Route` then notes for
 * each scan where its list of routes starts in `m_lists`, and `RoutesOf` reads that list back.
 * Scans with the same event number share a list, so a filter added after `Route` would be missing
 * from the lists.
 */
#include "vexmoor/raw/devices/scan_router.h"

#include <algorithm>

namespace Vexmoor::detail {

std::size_t ScanRouter::Add(CFilter filter) {
  const auto twin = std::ranges::find_if(
      m_filters, [&](const CFilter& added) { return added.SelectsExactlyAs(filter); });
  // For a new filter this is the size before `push_back`, which is the place that the filter then
  // takes.
  const auto route = static_cast<std::size_t>(twin - m_filters.begin());
  if (twin == m_filters.end()) m_filters.push_back(std::move(filter));
  return route;
}

void ScanRouter::Route(const CVirtualMS& device, ScanSpan scans) {
  const auto count = static_cast<std::size_t>(scans.Count());
  if (std::ranges::all_of(m_filters, &CFilter::AllScansPass)) {
    const CScanEvent any;
    m_listOfScan.assign(count, AddListFor(&any));
    m_scanCounts.assign(m_filters.size(), scans.Count());
    return;
  }

  // A list can start at 0, so 0 could not mark an event without a list.
  constexpr std::uint32_t kUntested = UINT32_MAX;
  using enum DistinctEvents::Merging;
  const DistinctEvents events(device, device.ScanEvents().NumScanEvents() > 0 ? None : AllScans);
  std::vector<std::uint32_t> listOfEvent;
  std::uint32_t listOfDamaged = kUntested;
  m_listOfScan.reserve(count);
  m_scanCounts.assign(m_filters.size(), 0);
  for (int i = 0; i < scans.Count(); ++i) {
    const auto [number, event] = events.Of(device.GetScanIndex(scans.ScanAt(i)));
    std::uint32_t* list = &listOfDamaged;
    if (event) {
      if (number >= listOfEvent.size()) listOfEvent.resize(number + 1, kUntested);
      // Taken after the resize, which may move the elements; `AddListFor` grows `m_lists` only, so
      // the pointer holds.
      list = &listOfEvent[number];
    }
    if (*list == kUntested) *list = AddListFor(event);
    m_listOfScan.push_back(*list);
    for (const std::uint32_t route : RoutesOf(i)) ++m_scanCounts[route];
  }
}

std::uint32_t ScanRouter::AddListFor(const CScanEvent* event) {
  const auto list = static_cast<std::uint32_t>(m_lists.size());
  // The length is updated by index because `push_back` may move the array. Routes 0 and 2, then
  // route 1 alone, are stored as 2, 0, 2, 1, 1, with the lists at 0 and 3.
  m_lists.push_back(0);
  for (std::uint32_t route = 0; route < m_filters.size(); ++route) {
    const CFilter& filter = m_filters[route];
    if (event ? !event->TestScan(&filter) : !filter.AllScansPass()) continue;
    m_lists.push_back(route);
    ++m_lists[list];
  }
  return list;
}

}  // namespace Vexmoor::detail

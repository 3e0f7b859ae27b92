#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vexmoor/raw/devices/distinct_events.h"

namespace Vexmoor::detail {

/// Tells which of many filters each scan of a range passes. Filters that are alike share a route,
/// and a route's filter is tested once for each distinct event.
class ScanRouter {
 public:
  /// Returns the filter's route; they are numbered from 0.
  std::size_t Add(CFilter filter);
  /// Tests the scans, once all filters are added. A scan whose event is damaged takes only the
  /// routes that every scan takes.
  void Route(const CVirtualMS& device, ScanSpan scans);

  /// The routes that the scan at this position of the range takes.
  std::span<const std::uint32_t> RoutesOf(int position) const {
    const std::uint32_t list = m_listOfScan[static_cast<std::size_t>(position)];
    return {m_lists.data() + list + 1, m_lists[list]};
  }
  int ScansOn(std::size_t route) const { return m_scanCounts[route]; }

 private:
  /// For a null `event`, the list of the filters that pass every scan.
  std::uint32_t AddListFor(const CScanEvent* event);

  std::vector<CFilter> m_filters;
  /// Lists of routes, each after its length.
  std::vector<std::uint32_t> m_lists;
  std::vector<std::uint32_t> m_listOfScan;
  std::vector<int> m_scanCounts;
};

}  // namespace Vexmoor::detail

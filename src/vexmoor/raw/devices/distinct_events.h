#pragma once

#include <cstddef>
#include <vector>

#include "vexmoor/raw/devices/trace_batch.h"
#include "vexmoor/raw/devices/virtual_ms.h"

namespace Vexmoor::detail {

/// Gives the scans that share an event the same small number, so that whatever depends only on the
/// event is worked out once for all of them. It lasts until the device is refreshed.
class DistinctEvents {
 public:
  struct Found {
    std::size_t number;
    const CScanEvent* event;
  };

  /// Which scans a unique event stands for even where a filter could tell it from their own.
  enum class Merging { None, ScansOutsideMethod, AllScans };

  DistinctEvents(const CVirtualMS& device, Merging merging);

  /// The event is null when it is damaged, which sets the device's error.
  Found Of(const _kv_scan_index& index) const;
  /// The events of these scans, each once, in the order of their first use; damaged ones are left
  /// out.
  std::vector<const CScanEvent*> UsedBy(ScanSpan scans) const;

 private:
  Found OwnOf(const _kv_scan_index& index) const;

  const CVirtualMS& m_device;
  Merging m_merging;
  /// Number 0 is for the scans without an event; the method's follow, and then the scans' own.
  CScanEvent m_none;
  std::vector<std::size_t> m_firstOfSegment;
  std::size_t m_firstOwn = 1;
};

}  // namespace Vexmoor::detail

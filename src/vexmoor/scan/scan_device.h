#pragma once

#include <optional>

#include "vexmoor/scan/mass_tolerance.h"
#include "vexmoor/scanevent/scan_event_source.h"

namespace Vexmoor {

class CVirtualMS;

/// What a scan asks of the MS device that it came from. `CVirtualMS` is one.
class ScanDevice : public ScanEventSource {
 public:
  /// The mass resolution and tolerance unit of the run header.
  virtual MassTolerance RunTolerance() const = 0;
  /// The device itself, when it is a `CVirtualMS`.
  virtual const CVirtualMS* AsVirtualMS() const { return nullptr; }
  /// The scan's event; nothing when the device finds it unreadable, which it reports as its
  /// declaration says. Never throws for a damaged event.
  virtual std::optional<CScanEvent> ScanEventIfReadable(const _kv_scan_index& index) const;
  /// Whether a read has already found the scan's event damaged, so that the empty event handed out
  /// in its place is not the scan's. Reads nothing and sets no error.
  virtual bool IsScanEventKnownDamaged(const _kv_scan_index& /*index*/) const { return false; }

 protected:
  ~ScanDevice() = default;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

struct _kv_scan_index;

/// What a filter asks of the MS device whose scan it is to describe.
class ScanEventSource {
 public:
  virtual CScanEvent GetScanEvent(const _kv_scan_index& index) const = 0;
  /// The decimals with which the device's filters are written.
  virtual int FilterMassPrecision() const = 0;

 protected:
  ~ScanEventSource() = default;
};

}  // namespace Vexmoor

#pragma once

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

 protected:
  ~ScanDevice() = default;
};

}  // namespace Vexmoor

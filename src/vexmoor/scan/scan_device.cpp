/*
 * Supplies the default event read, which passes straight through to GetScanEvent.
 */
#include "vexmoor/scan/scan_device.h"

namespace Vexmoor {

std::optional<CScanEvent> ScanDevice::ScanEventIfReadable(const _kv_scan_index& index) const {
  return GetScanEvent(index);
}

}  // namespace Vexmoor

// What the packet formats need to ask of the device whose scans they decode.
#pragma once

#include <cstdint>

#include "vexmoor/packets/scan_index.h"
#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

class CScanEvent;

/// A mass spectrometer. It is asked only while a decoder or reader is being constructed.
class MSPacketDevice {
 public:
  /// The event that the scan was acquired with. Asked for the formats that store no masses.
  virtual CScanEvent ScanEventOf(const _kv_scan_index& index) const = 0;

  /// The 32 bits at the place of the last item labelled exactly `label` in the trailer-extra record
  /// of a scan (numbered from 1); 0 when there is no such item or record.
  virtual std::int32_t TrailerExtraInteger(int scanNumber, const CString& label) const = 0;

 protected:
  ~MSPacketDevice() = default;
};

/// A device whose analog samples are stored without their times.
class UVPacketDevice {
 public:
  /// The start time in the index record of a scan; 0 for a number outside the run.
  virtual double StartTimeOf(int scanNumber) const = 0;

 protected:
  ~UVPacketDevice() = default;
};

}  // namespace Vexmoor

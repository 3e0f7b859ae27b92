#pragma once

#include "vexmoor/raw/devices/uv_indexed_device.h"

namespace Vexmoor {

/// The controller of an instrument that has only logs, such as a pump. It has no scans; the run's
/// time range follows its status records.
class CVirtualStatus : public UVIndexedDevice {
 public:
  /// `type` is `VirtualDeviceType::Status`.
  CVirtualStatus(const CString& fileName, VirtualDeviceType type, int controllerIndex,
                 int writableMaps);

  int WriteStatusLog(float time, ByteView values) override;

  int NumScanIndexes() const override { return 0; }
  CRawScan* GetScan(int /*scan*/) override { return nullptr; }
  int CountScans(const CFilter* /*filter*/, int /*first*/, int /*last*/) const override {
    return 0;
  }
  int GetNextScanIndex(int /*scan*/, const CFilter* /*filter*/) const override { return -1; }
  int GetPrevScanIndex(int /*scan*/, const CFilter* /*filter*/) const override { return -1; }
  /// Has always answered with its device type; the document searches the status log instead.
  int FindScanPosition(double /*time*/) const override {
    return static_cast<int>(VirtualDeviceType::Status);
  }
};

}  // namespace Vexmoor

/*
 * Appends each status record through the base class and then widens the run's time range to take
 * in its time, both under one lock. A failed append leaves the range as it was.
 */
#include "vexmoor/raw/devices/virtual_status.h"

namespace Vexmoor {

CVirtualStatus::CVirtualStatus(const CString& fileName, VirtualDeviceType type, int controllerIndex,
                               int writableMaps)
    : UVIndexedDevice(fileName, type, controllerIndex, writableMaps,
                      {.packets = DeviceError::kStatusPacketsNotSaved,
                       .index = DeviceError::kStatusIndexNotSaved}) {
  OnCreate();
}

int CVirtualStatus::WriteStatusLog(float time, ByteView values) {
  return Locked([&] {
    if (!CVirtualData::WriteStatusLog(time, values)) return false;
    WidenTimeRange(time);
    return true;
  });
}

}  // namespace Vexmoor

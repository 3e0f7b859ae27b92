#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/packets/device_type.h"

namespace Vexmoor {

/// One entry of a raw file's controller table.
struct VirtualControllerInfo {
  VirtualDeviceType type = VirtualDeviceType::MS;
  std::int32_t index = 0;
  std::int64_t offset = 0;  ///< Of the controller's run header; 0 while the file is live.
};
static_assert(sizeof(VirtualControllerInfo) == 16);

/// A list of controller entries that belongs to no file.
class CControllerInfo {
 public:
  int NumberOfVirtualControllers() const { return m_entries.GetSize(); }
  void NumberOfVirtualControllers(int count) { m_entries.SetSize(count); }

  void Append(const VirtualControllerInfo& info) { m_entries.Add(info); }
  void VirtualControllerData(int index, const VirtualControllerInfo& info) {
    m_entries[index] = info;
  }
  VirtualControllerInfo& operator[](int index) { return m_entries[index]; }
  const VirtualControllerInfo& operator[](int index) const { return m_entries[index]; }

 private:
  QdraArray<VirtualControllerInfo> m_entries;
};

}  // namespace Vexmoor

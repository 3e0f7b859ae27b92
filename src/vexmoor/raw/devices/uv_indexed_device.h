#pragma once

#include "vexmoor/raw/devices/virtual_data.h"
#include "vexmoor/raw/streams/peak_data.h"
#include "vexmoor/raw/streams/scan_header.h"

namespace Vexmoor {

namespace DeviceError {
inline constexpr UINT kUVIndexNotSaved = 23;
inline constexpr UINT kUVPacketsNotSaved = 24;
inline constexpr UINT kStatusPacketsNotSaved = 25;
inline constexpr UINT kStatusIndexNotSaved = 26;
}  // namespace DeviceError

/// The streams of every controller that is no mass spectrometer: packets, which wait in a file of
/// their own until the final save puts them before the run header, and an index after the logs.
class UVIndexedDevice : public CVirtualData {
 protected:
  /// The error codes for the two streams' failing to save.
  struct SaveErrors {
    UINT packets;
    UINT index;
  };

  /// A subclass constructor then calls `OnCreate`.
  UVIndexedDevice(const CString& fileName, VirtualDeviceType type, int controllerIndex,
                  int writableMaps, SaveErrors saveErrors);
  UVIndexedDevice(const UVIndexedDevice& other);
  UVIndexedDevice& operator=(const UVIndexedDevice& other);

  /// Reading changes the stream's decoder.
  CPeakData& Packets() const { return m_packets; }
  CUVScanHeader& Index() { return m_index; }
  const CUVScanHeader& Index() const { return m_index; }

 private:
  friend class detail::LegacyConverter;

  void OnInitialize();
  void CreateStreams() final;
  bool FollowStreams() final;
  std::int64_t BindStreams(ByteView file, std::int64_t next, WORD revision) final;
  bool SavePackets(File& file, runheader& run) final;
  bool SaveStreams(File& file, runheader& run) final;

  SaveErrors m_saveErrors;
  CUVScanHeader m_index{MapPrefix(), ReadOnlyMaps()};
  /// It is never told the raw file's path, and so cannot take that file for its own.
  mutable CPeakData m_packets{{}, MapPrefix(), ReadOnlyMaps()};
};

}  // namespace Vexmoor

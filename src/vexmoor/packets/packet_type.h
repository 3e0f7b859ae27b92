// A packet type is a 32-bit word: the stored format in its low half, and in its high half a mark
// that may override whether the scan counts as centroids or as a profile.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

enum class PacketFormat : std::uint16_t {
  Profile = 0,
  LowResCentroid = 1,
  HighResCentroid = 2,
  ProfileIndex = 3,  ///< Stored like `Profile`; while writing, it announces an index record.
  CompactCentroid = 4,
  PairedCentroid = 5,
  RangeCentroid = 6,
  CompactProfile = 7,
  AnalogProfile = 8,
  AnalogProfileIndex = 9,
  WavelengthProfile = 10,
  WavelengthProfileIndex = 11,
  UVChannel = 12,
  MSAnalog = 13,
  GainProfile = 14,
  LowResCentroid2 = 15,
  FloatProfile = 16,
  FloatCentroid = 17,
  KRCentroid = 18,
  KRProfile = 19,
  FTCentroid = 20,
  FTProfile = 21,
  HighResCompressedProfile = 22,
  LowResCompressedProfile = 23,
  FlaggedFloatCentroid = 24,
};

/// The high half of a packet type. With any other value a scan is of neither kind.
enum class ScanKind : std::uint16_t { ByFormat = 0, Centroid = 1, Profile = 2 };

constexpr PacketFormat FormatOf(int packetType) {
  return static_cast<PacketFormat>(packetType & 0xFFFF);
}

constexpr ScanKind KindOf(int packetType) {
  return static_cast<ScanKind>(static_cast<std::uint32_t>(packetType) >> 16);
}

constexpr int MakePacketType(PacketFormat format, ScanKind kind = ScanKind::ByFormat) {
  return static_cast<int>(static_cast<std::uint32_t>(kind) << 16 |
                          static_cast<std::uint32_t>(format));
}

/// 1 when a scan of this packet type (the whole word) holds centroids, else 0.
int IsCentroidScan(int packetType);

/// 1 when a scan of this packet type (the whole word) is a profile, else 0.
int IsProfileScan(int packetType);

}  // namespace Vexmoor

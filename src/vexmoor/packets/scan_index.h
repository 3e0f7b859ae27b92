// The index records that tell where a scan's packets lie and what they hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// The index record of a mass-spectrometer scan. A new one is all zero.
struct _kv_scan_index {
  /// The data offset of files below revision 64; later ones do not read it.
  std::uint32_t DataOffset32 = 0;
  /// The scan's entry among the trailer scan events; -1 when it has none.
  std::int32_t TrailerOffset = 0;
  /// The method's scan event, as segment << 16 | event; -1 when the scan has none.
  std::int32_t ScanTypeIndex = 0;
  std::int32_t ScanNumber = 0;
  std::int32_t PacketType = 0;
  /// Counts points, index records or bytes, as the packet format has it.
  std::int32_t NumberOfPackets = 0;
  double StartTime = 0;  ///< Minutes.
  double TIC = 0;
  double BasePeakIntensity = 0;
  double BasePeakMass = 0;
  double LowMass = 0;
  double HighMass = 0;
  /// Counted from the start of the controller's packet stream.
  std::int64_t DataOffset = 0;
  /// -1 in files below revision 65.
  std::int32_t CycleNumber = 0;
  std::uint32_t reserved = 0;

  /// The bytes that one record takes in a file of `revision`.
  static constexpr int StoredSize(int revision) {
    if (revision < 64) return 72;
    return revision == 64 ? 80 : 88;
  }

  /// The record at the start of `stored`, with the fields that `revision` lacks filled in. Throws
  /// `CCorruptFileException` when `stored` is too short.
  static _kv_scan_index Load(ByteView stored, int revision);

  bool operator==(const _kv_scan_index&) const = default;
};

static_assert(sizeof(_kv_scan_index) == 88);
static_assert(offsetof(_kv_scan_index, StartTime) == 24);
static_assert(offsetof(_kv_scan_index, DataOffset) == 72);

/// The index record of a UV, PDA, analog, A/D-card or status scan. A new one is all zero.
struct _kv_uv_scan_index {
  /// The data offset of files below revision 64; later ones do not read it.
  std::uint32_t DataOffset32 = 0;
  std::int32_t ScanNumber = 0;
  std::int32_t PacketType = 0;
  std::int32_t NumberOfPackets = 0;
  std::int32_t NumberOfChannels = 0;
  /// Nonzero when the samples are evenly spaced, and so are stored without their times.
  std::int32_t UniformTime = 0;
  double Frequency = 0;  ///< Samples a second.
  double StartTime = 0;  ///< Minutes.
  double ShortWavelength = 0;
  double LongWavelength = 0;
  double TIC = 0;
  /// Counted from the start of the controller's packet stream.
  std::int64_t DataOffset = 0;

  static constexpr int StoredSize(int revision) { return revision < 64 ? 64 : 72; }

  /// As `_kv_scan_index::Load`.
  static _kv_uv_scan_index Load(ByteView stored, int revision);

  bool operator==(const _kv_uv_scan_index&) const = default;
};

static_assert(sizeof(_kv_uv_scan_index) == 72);
static_assert(offsetof(_kv_uv_scan_index, Frequency) == 24);
static_assert(offsetof(_kv_uv_scan_index, DataOffset) == 64);

}  // namespace Vexmoor

// How the fuzzers' inputs begin; the bytes to be read follow.
#pragma once

#include <cstdint>

#include "vexmoor/packets/scan_index.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor::fuzz {

/// What a raw file would say about the packet stream that follows.
struct PacketInput {
  static constexpr std::uint8_t kKeepReferencePeaks = 1;
  /// As the scans of a large raw file are.
  static constexpr std::uint8_t kReadFromFile = 2;

  _kv_scan_index index;
  double calibrators[7];
  std::int32_t originalCount;
  std::uint8_t calibratorCount;
  std::uint8_t rangeCount;
  std::uint8_t revision;
  std::uint8_t options;
  /// For the formats of UV-like devices.
  std::int32_t channels;
  std::int32_t uniformTime;
  std::int32_t channel;
  std::int32_t samples;
};

/// The first byte of a text.
enum class TextKind : std::uint8_t { Filter, Csv, Format };
inline constexpr int kTextKinds = 3;

/// Defined by each target.
void Run(ByteView input);

}  // namespace Vexmoor::fuzz

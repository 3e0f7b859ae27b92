// The scan headers of raw files below revision 25.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/raw/streams/record_stream.h"

namespace Vexmoor {

/// All that an old file says about one scan.
struct _kv_trailer {
  static constexpr int kChannels = 4;
  static constexpr int kReactions = 10;

  // dataFlags
  static constexpr std::uint8_t kLowResolution = 0x10;
  static constexpr std::uint8_t kHighResolution = 0x20;
  static constexpr std::uint8_t kProfile = 0x40;
  // polarityFlags
  static constexpr std::uint8_t kPositive = 0x01;
  // orderFlags
  static constexpr std::uint8_t kParentScan = 0x02;
  static constexpr std::uint8_t kNeutralGain = 0x20;
  static constexpr std::uint8_t kNeutralLoss = 0x40;
  // processingFlags
  static constexpr std::uint8_t kBackgroundSubtracted = 0x01;
  static constexpr std::uint8_t kAveraged = 0x80;

  double tic = 0;
  float lowMass = 0;
  float highMass = 0;
  std::uint8_t reserved1[4] = {};
  std::uint16_t microScans = 0;
  std::uint8_t reserved2[2] = {};
  std::int32_t startTime = 0;  ///< Tenths of a millisecond.
  std::uint8_t reserved3[4] = {};
  std::uint32_t basePeakIntensity = 0;
  float basePeakMass = 0;
  float injectionTime = 0;  ///< Milliseconds.
  std::uint8_t scanKind = 0;
  std::uint8_t turboCode = 0;
  std::uint8_t segment = 0;  ///< From 1.
  std::uint8_t event = 0;    ///< From 1.
  float sourceCIDEnergy = 0;
  std::uint8_t dataFlags = 0;
  std::uint8_t polarityFlags = 0;
  std::uint8_t reserved4[3] = {};
  std::uint8_t orderFlags = 0;
  std::uint8_t processingFlags = 0;
  std::uint8_t reserved5 = 0;
  std::array<float, kChannels> analog = {};
  std::uint8_t chargeState = 0;
  std::uint8_t reserved6[3] = {};
  float elapsedTime = 0;     ///< Seconds.
  std::int32_t msOrder = 0;  ///< One more than the reactions.
  std::array<float, kReactions> precursorMass = {};
  std::array<float, kReactions> collisionEnergy = {};
  std::uint8_t reserved7[40] = {};
  std::array<float, kReactions> isolationWidth = {};
  std::uint8_t reserved8[32] = {};
  std::uint32_t dataOffset = 0;  ///< From the start of the packets.
  std::uint32_t numberOfPackets = 0;
};
static_assert(sizeof(_kv_trailer) == 288);
static_assert(offsetof(_kv_trailer, scanKind) == 44 && offsetof(_kv_trailer, analog) == 60);
static_assert(offsetof(_kv_trailer, msOrder) == 84 && offsetof(_kv_trailer, dataOffset) == 280);

/// One header for each scan, in the order of the scans.
class CZTRScanHeader : public FixedRecordStream<_kv_trailer> {
 public:
  CZTRScanHeader(const CString& mapPrefix, int readOnly);

  /// Appends a copy. Returns 0 on failure, and for any stream but the writer of a file of its own.
  int put_spectrum(const _kv_trailer* record);
};

}  // namespace Vexmoor

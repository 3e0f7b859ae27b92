#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/packets/device_type.h"

namespace Vexmoor {

/// The stored run header of one controller. Times are minutes and positions count from the start
/// of the raw file. The fields that end in 32 are read only from files below revision 64.
struct runheader {
  using FileName = char16_t[260];

  std::uint16_t version = 0;  ///< 0 in the files of older instruments.
  std::uint8_t reserved1[6] = {};
  std::int32_t firstScan = 0;
  std::int32_t lastScan = 0;  ///< 0 until there is a scan.
  std::int32_t numStatusLog = 0;
  std::int32_t numErrorLog = 0;
  std::uint8_t reserved2[4] = {};
  std::int32_t spectrumPos32 = 0;
  std::int32_t packetPos32 = 0;
  std::int32_t statusLogPos32 = 0;
  std::int32_t errorLogPos32 = 0;
  std::uint8_t reserved3[4] = {};
  double maxTIC = 0;
  double lowMass = 0;
  double highMass = 0;
  double startTime = 0;
  double endTime = 0;
  std::uint8_t reserved4[264] = {};
  char16_t comment1[40] = {};
  char16_t comment2[64] = {};
  std::uint8_t reserved5[24] = {};
  std::int32_t inAcquisition = 0;
  std::int32_t runHeaderPos32 = 0;
  FileName scanEventsFilename = {};
  FileName tuneDataFilename = {};
  FileName dataPktFilename = {};
  FileName spectFilename = {};
  FileName statusLogFilename = {};
  FileName errorLogFilename = {};
  double massResolution = 0;
  double expectedRunTime = 0;
  FileName instIDFilename = {};
  FileName instScanEventsFilename = {};
  FileName trailerScanEventsFilename = {};
  FileName trailerHeaderFilename = {};
  FileName trailerExtraFilename = {};
  FileName statusLogHeaderFilename = {};
  FileName tuneDataHeaderFilename = {};
  std::int32_t trailerScanEventsPos32 = 0;
  std::int32_t trailerExtraPos32 = 0;
  std::int32_t numTrailerScanEvents = 0;
  std::int32_t numTrailerExtra = 0;
  std::int32_t numTuneData = 0;
  VirtualDeviceType deviceType32 = {};
  std::int32_t deviceIndex32 = 0;
  std::int32_t deviceFileOffset32 = 0;
  std::int32_t toleranceUnit = 0;
  std::int32_t filterMassPrecision = 0;
  std::int64_t spectrumPos = 0;
  std::int64_t packetPos = 0;
  std::int64_t statusLogPos = 0;
  std::int64_t errorLogPos = 0;
  std::int64_t runHeaderPos = 0;
  std::int64_t trailerScanEventsPos = 0;
  std::int64_t trailerExtraPos = 0;
  VirtualDeviceType deviceType = {};
  std::int32_t deviceIndex = 0;
  std::int64_t deviceFileOffset = 0;
  std::uint8_t reserved6[92] = {};
  std::int32_t instrumentType = 0;
};
static_assert(sizeof(runheader) == 7576);
static_assert(offsetof(runheader, maxTIC) == 48 && offsetof(runheader, comment1) == 352);
static_assert(offsetof(runheader, inAcquisition) == 584);
static_assert(offsetof(runheader, massResolution) == 3712);
static_assert(offsetof(runheader, numTrailerScanEvents) == 7376);
static_assert(offsetof(runheader, spectrumPos) == 7408 && offsetof(runheader, deviceType) == 7464);

}  // namespace Vexmoor

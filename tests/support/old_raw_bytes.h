// Raw files below revision 25, built field by field: the library cannot write them.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "support/inst_method_bytes.h"
#include "support/stored_scans.h"

namespace Vexmoor::test {

/// A scan of 50 to 400 with the packets of `SampleScan` and its base peak, 4000000000 high, at
/// 200.5. It took 3 micro scans, 12.5 ms to inject and 0.75 s in all; its charge state is 200.
struct OldScan {
  int packetType = 1;
  std::uint8_t dataFlags = 0x10;
  /// In tenths of a millisecond.
  int time = 0;
  double tic = 0;
  std::uint8_t kind = 1;
  std::uint8_t turboCode = 0;
  std::uint8_t segment = 1;
  std::uint8_t event = 1;
  float sourceCid = 0;
  std::uint8_t polarity = 1;
  std::uint8_t orderFlags = 0;
  std::uint8_t processingFlags = 0;
  /// Reaction n, from 0, has the precursor 300 - n, the energy 30 + n and the width 1 + n.
  int msOrder = 1;
  std::array<float, 4> analog{};
};

/// The 288 bytes that describe the scan.
Bytes OldScanHeaderBytes(const OldScan& scan, std::uint32_t dataOffset = 0,
                         std::uint32_t packets = 0);

/// Every float holds its own offset, and every state and flag that is not given is 0. The vial is
/// 17 and the injection 2.
Bytes OldStatusRecord(float time, int autosamplerState = 0, int lcPumpState = 0);

/// Its run header counts one error, and its sample row is `StoredSeqRow`.
struct OldRawFile {
  WORD revision = 24;
  int firstScan = 1;
  std::optional<StoredMethod> method{};
  std::vector<StoredTuneData> tuneData = std::vector<StoredTuneData>(1);
  std::vector<OldScan> scans = {
      {.time = 300'000, .tic = 1000},
      {.packetType = 2, .dataFlags = 0x20, .time = 600'000, .tic = 2000, .event = 2, .msOrder = 2},
      {.packetType = 0, .dataFlags = 0x40, .time = 900'000, .tic = 3000, .segment = 2}};
  std::vector<Bytes> statusLog = {OldStatusRecord(0.5F)};

  /// Where the method begins, if there is one.
  std::size_t MethodPos() const;
  Bytes Build() const;
};

}  // namespace Vexmoor::test

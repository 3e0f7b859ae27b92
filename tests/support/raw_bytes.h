// Raw files of any revision from 26 on, built field by field without the library's help.
#pragma once

#include <string>
#include <vector>

#include "support/bytes.h"

namespace Vexmoor::test {

struct IndexedScan {
  int packetType = 1;
  int numberOfPackets = 0;
  Bytes packets;
  double startTime = 0;
  double tic = 0;
  /// Above 0 for an MS2 scan.
  double precursor = 0;
};

/// A type-1 scan; the masses should be multiples of 1/65536 and the intensities below 2^23.
IndexedScan LowResScan(double startTime, double precursor,
                       const std::vector<std::pair<double, int>>& massesAndIntensities);

/// A sealed file with one MS controller. Every scan has a trailer event and a trailer block that
/// holds ten times its number; there is one status record, one error and one tune block.
struct StoredRawFile {
  WORD revision = 66;
  std::vector<IndexedScan> scans = {LowResScan(0.5, 0, {{100.25, 10}, {200.5, 3000}}),
                                    LowResScan(0.75, 200.5, {{80.125, 7}}),
                                    LowResScan(1.0, 0, {{100.25, 20}, {150, 5}, {200.5, 2000}})};
  /// The acquisition flags of the controller table and of the run header.
  int tableInAcquisition = 0;
  int runInAcquisition = 0;
  /// Goes into every file-name field of the run header.
  std::u16string streamFile{};
  /// Pretends that this many more bytes lie between the leading records and the packets, for a
  /// sparse file.
  std::int64_t hole = 0;

  /// The bytes before and after the hole, and both together.
  Bytes Leading() const;
  Bytes Rest() const;
  Bytes Build() const { return Leading().Append(Rest()); }
};

/// A sealed file with one controller of a UV-like `deviceType` and three scans, `n` / 10 minutes
/// in. A PDA's spectrum `n` reads 10 `n` and 10 `n` + 1 at 200 and 202, and 10 `n` + 2 at 300, with
/// an `AUScale` of 1e6. Sample `n` of the others reads 10 `n` and 10 `n` + 1 on their two channels.
/// The run header has `statedOffset` for its own position, which readers have no need of.
Bytes StoredUVFile(WORD revision, int deviceType, std::int32_t statedOffset = 0);

/// A sample row named "Sample 7" in vial "A:12", with extended user text 14 "last".
Bytes StoredSeqRow(WORD revision);

}  // namespace Vexmoor::test

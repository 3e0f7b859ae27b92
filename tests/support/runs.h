// Small MS runs, written through the public interface, whose every scan can be worked out again.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/stored_scans.h"
#include "vexmoor/raw/rawfile.h"

namespace Vexmoor::test {

/// Scan `number` of every test run. It starts at `number` / 100 minutes. Every third scan, from the
/// first, is a survey scan; the others are MS2 of 300 or 400, with `number` as isolation width.
/// Intensities are whole numbers from 1 to 200; masses rise from just above 100 by 0.25, or about
/// 0.1 for type 21. The types with index records get two segments.
struct RunScan {
  explicit RunScan(int number, int packetType = 1, int points = 11);

  _kv_scan_index index;
  CScanEvent event;
  std::vector<std::vector<_kv_data_peak>> segments;

  std::vector<_kv_data_peak> Points() const;
};

/// The identification, a tune block, and the headers. A trailer block is the scan's number and its
/// count of points; a status record is one integer.
[[nodiscard]] bool WriteHeaders(CVirtualMS& ms);
/// The packets, the trailer block, the event and the index record.
[[nodiscard]] bool WriteScan(CVirtualMS& ms, const RunScan& scan);
/// Scans `first` to `last` of type 1, each followed by a status record that holds its number.
[[nodiscard]] bool WriteScans(CVirtualMS& ms, int first, int last, int points = 11);
/// Packet bytes that belong to no scan.
[[nodiscard]] bool WriteFiller(CVirtualMS& ms, int bytes);

/// Writes and seals a run in the test's world, and returns its path. `filler` bytes that belong to
/// no scan come before the first.
CString WriteRun(std::string_view name, int packetType = 1, int scans = 6, int filler = 0);

/// Whether scan `number` of the device is `expected`: points, event, index record and trailer.
testing::AssertionResult HasScan(CVirtualMS& ms, int number, const RunScan& expected);
/// Whether the device has exactly `count` scans, as `WriteScans` writes them.
testing::AssertionResult HasScans(CVirtualMS* ms, int count, int points = 11);

}  // namespace Vexmoor::test

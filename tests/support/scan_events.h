// Scan events, reactions and filters for tests: as stored bytes of any revision, and from text.
#pragma once

#include <string_view>
#include <vector>

#include "support/bytes.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::test {

struct ReactionFields {
  double mass = 445.12;
  double width = 2.0;
  double energy = 35.0;
  /// HCD with a valid energy.
  std::uint32_t word = 0xB;
};

/// Where the revision has room for them, the precursor range is the mass less and plus 1, and the
/// width offset is 0.25.
Bytes ReactionBytes(WORD revision = kCurrentRevision, const ReactionFields& fields = {});

struct RangeFields {
  double low;
  double high;
};

struct ScanEventFields {
  int msOrder = 1;
  int scanTypeIndex = -1;
  bool dependent = false;
  std::vector<ReactionFields> reactions{};
  std::vector<RangeFields> ranges{{100.0, 1000.0}};
  std::vector<double> calibrators{};
  std::u16string_view name{};
};

/// A valid event: as far as the revision can say so, "FTMS + c ESI Full" and nothing else on.
Bytes ScanEventBytes(WORD revision = kCurrentRevision, const ScanEventFields& fields = {});

/// As far as the revision can say so, "FTMS + c ESI Full ms2 445.12@hcd35.00 [120.00-900.00]".
Bytes FilterBytes(WORD revision = kCurrentRevision);

/// The filter that `text` describes; the test fails when it does not parse.
CFilter FilterFrom(const CString& text, int massPrecision = 2);

/// A valid event with the main settings, the precursors and the ranges that `text` names. It is
/// neither data-dependent nor multiplexed unless the text says so.
CScanEvent EventFrom(const CString& text);

}  // namespace Vexmoor::test

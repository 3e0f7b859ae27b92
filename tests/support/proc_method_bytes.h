// A processing method and its records, built by hand as each revision stored them.
#pragma once

#include "support/bytes.h"

namespace Vexmoor::test {

/// A block in which every 32-bit word holds `word`, so that stored and defaulted fields differ.
Bytes FilledBlock(std::size_t size, std::int32_t word = 2);

/// A level whose one replicate has the area ratio `response` and half that height ratio.
Bytes StoredLevel(std::u16string_view name, double amount, double response);

/// A linear, unweighted component of that `component_type`, its block otherwise filled. It has one
/// element in each list that is stored, but two calibration levels: "low" (1, 10), "high" (4, 40).
Bytes StoredComponent(WORD revision, std::u16string_view name, int type = 0);

/// A library hit with a structure whose 32-bit words are all 2, two points and a synonym.
Bytes StoredHit(WORD revision);

/// A peak with a filled block and, from revision 25, one hit.
Bytes StoredPeak(WORD revision, std::u16string_view keyName);

/// External calibration, the block otherwise filled; from revision 25 a level and a base amount.
Bytes StoredOptions(WORD revision);
Bytes StoredStandardReport(WORD revision);

/// `block`, then the name "all peaks", one mass range in each list and one event.
Bytes StoredPeakDetection(WORD revision, const Bytes& block);

/// What follows the header: the records above, the targets "caffeine" and "theine", a report, a
/// program, a summary report, the `customReports` (a count and its records) and an audit entry.
Bytes ProcMethodContent(WORD revision, const Bytes& customReports = Bytes().I32(0));

}  // namespace Vexmoor::test

// Status, trailer and tune records as a client shows them. Each function returns 1, or 0 when the
// device or what is asked of it does not exist; the lists are then empty.
#pragma once

#include <cstdint>
#include <vector>

#include "vexmoor/platform/string_array.h"
#include "vexmoor/platform/types.h"
#include "vexmoor/platform/variant.h"

namespace Vexmoor {

class CGenericDataHeader;
class CVirtualData;
class CVirtualMS;

/// The status record nearest to `time`. `recordTime`, unless null, receives its own time, or 0.
int GetStatusLogAtTime(double time, float* recordTime, CStringArray& labels, CStringArray& values,
                       const CVirtualData* device);
/// Scans count from 1.
int GetTrailerExtraDataAtScan(int scan, CStringArray& labels, CStringArray& values,
                              const CVirtualMS* device);
/// Segments count from 0.
int GetTuneDataAtSegment(int segment, CStringArray& labels, CStringArray& values,
                         const CVirtualMS* device);

/// The status items that are numbers wider than a byte, with their places in the header. Returns 0
/// while the log is empty.
int StatusLogPlottable(CStringArray& labels, std::vector<std::int32_t>& positions,
                       const CVirtualData* device);

/// The first item with that label, ignoring case; the caller frees `value` with `VariantClear`.
/// `record` holds the values alone, so pass a status record without its leading time. The type is
/// `VT_ERROR` on failure, and for an item of an unknown type.
int GenericDataItemToVariant(const CGenericDataHeader* header, ByteView record,
                             const CString& label, VARIANT& value);

}  // namespace Vexmoor

// The records of an old raw file, turned one at a time into those of a current one. The functions
// that fill a block take it zeroed, and of the size that its header gives.
#pragma once

#include "vexmoor/instmethod/ms/ms_scan_event.h"
#include "vexmoor/instmethod/tune/tune_data.h"
#include "vexmoor/raw/legacy/ztr_scan_header.h"
#include "vexmoor/raw/streams/generic_data.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::detail {

/// The scan's own event.
CScanEvent OldZTRMakeTrailerScanEvent(const _kv_trailer& scan);
/// The data type stays open: it is a tune setting, see `DataTypeOf`.
CScanEvent OldZTRMakeMethodScanEvent(const CMSScanEvent& old);
SFScanData DataTypeOf(const CTuneData& tune);

void OldZTRWriteVexmTrailerHeader(CGenericDataHeader& header);
void OldZTRWriteVexmTrailer(const _kv_trailer& scan, MutableByteView block);

void OldZTRWriteVexmTuneDataHeader(CGenericDataHeader& header);
void OldZTRWriteVexmTuneData(const CTuneData& tune, MutableByteView block);

/// The inlet devices whose readings a status log shows.
struct StatusGroups {
  bool autosampler = false;
  bool lcPump = false;
};
/// Those that are connected in a record of `CStatusLog`.
StatusGroups StatusGroupsOf(ByteView record);

void OldZTRWriteVexmStatusLogHeader(CGenericDataHeader& header, StatusGroups groups);
/// `block` has room for the time before the values.
void OldZTRWriteVexmStatusLog(ByteView record, MutableByteView block, StatusGroups groups);

}  // namespace Vexmoor::detail

#pragma once

#include "vexmoor/packets/krft/scan_data.h"

namespace Vexmoor::detail {

/// What a packet writer takes of `scan`, borrowed from it.
KRFTScanData ScanDataOf(const CRawScan& scan);

}  // namespace Vexmoor::detail

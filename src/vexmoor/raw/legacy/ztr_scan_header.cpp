/*
 * Opens the record stream under the name SCANHEADER and hands appended scan headers to it.
 */
#include "vexmoor/raw/legacy/ztr_scan_header.h"

namespace Vexmoor {

CZTRScanHeader::CZTRScanHeader(const CString& mapPrefix, int readOnly)
    : FixedRecordStream(mapPrefix, u"SCANHEADER", readOnly) {}

int CZTRScanHeader::put_spectrum(const _kv_trailer* record) { return Put(record); }

}  // namespace Vexmoor

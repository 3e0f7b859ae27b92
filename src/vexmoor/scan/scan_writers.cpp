// The constructors through which the KR and FT writers take a scan.
#include "vexmoor/scan/scan_writers.h"

#include "vexmoor/packets/krft/packets.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor {
namespace {

KRFTScanData DataOf(const CRawScan* scan) { return detail::ScanDataOf(detail::Pointee(scan)); }

}  // namespace

// Builds one entry per segment, in the scan's order, so a scan without segments gives an empty
// list. The scan must stay alive and unchanged while the result is in use.
KRFTScanData detail::ScanDataOf(const CRawScan& scan) {
  const CExtraScanInfo& extra = *scan.GetExtraScanInfo();
  KRFTScanData data{.labels = extra.Labels(), .noise = extra.NoisePackets()};
  for (int s = 0; s < scan.GetNumSegments(); ++s) {
    KRFTScanData::Segment& segment = data.segments.emplace_back();
    scan.GetSegmentMassRange(&segment.lowMass, &segment.highMass, s);
    segment.points = scan.Readings(s);
  }
  return data;
}

CKRCentPkt::CKRCentPkt(const CRawScan* scan) : CKRCentPkt(DataOf(scan)) {}

CKRProfPkt::CKRProfPkt(const CRawScan* scan) : CKRProfPkt(DataOf(scan)) {}

CFTCentPkt::CFTCentPkt(const CRawScan* scan) : CFTCentPkt(DataOf(scan)) {}

// Unlike the three constructors above, this one takes a null scan as empty data. The event is then
// dropped too, so an event never arrives without its scan.
CFTProfPkt::CFTProfPkt(const CRawScan* scan, const CScanEvent* event)
    : CFTProfPkt(scan ? DataOf(scan) : KRFTScanData{}, scan ? event : nullptr) {}

}  // namespace Vexmoor

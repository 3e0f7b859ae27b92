// The trailer block of a scan, from its old header.
#include "vexmoor/raw/legacy/block_layout.h"
#include "vexmoor/raw/legacy/old_records.h"

namespace Vexmoor::detail {
namespace {

using Layout = BlockLayout<_kv_trailer>;

std::string_view ResolutionOf(const _kv_trailer& scan) {
  // The mask leaves out the other bits, such as kProfile: dataFlags of 0x50 leave 0x10 and give
  // "Low". With neither bit the resolution is not available, and with both it stays blank.
  switch (scan.dataFlags & (_kv_trailer::kLowResolution | _kv_trailer::kHighResolution)) {
    case 0: return "N/A";
    case _kv_trailer::kLowResolution: return "Low";
    case _kv_trailer::kHighResolution: return "High";
    default: return "";
  }
}

// The flag is captured by value, since the item outlives this call in the static layout.
Layout::Item Processing(const CString& label, std::uint8_t flag) {
  return Layout::Flag(label, eGenericDataTypes::YesNo,
                      [flag](const _kv_trailer& scan) { return scan.processingFlags & flag; });
}

// Header and block are both made from this one list, which keeps them in step: moving, adding or
// removing a row changes both. It is built at the first call and then shared.
const Layout& TrailerLayout() {
  static const Layout kLayout = {
      Layout::Short(u"Micro Scan Count:", &_kv_trailer::microScans),
      Layout::Float(u"Ion Injection Time (ms):", &_kv_trailer::injectionTime),
      Layout::Char(u"Scan Segment:", &_kv_trailer::segment),
      Layout::Char(u"Scan Event:", &_kv_trailer::event),
      Layout::Float(u"Elapsed Scan Time (sec):", &_kv_trailer::elapsedTime),
      Layout::Float(u"API Source CID Energy:", &_kv_trailer::sourceCIDEnergy),
      Layout::NarrowText(u"Resolution:", 6, ResolutionOf),
      Processing(u"Average Scan by Inst:", _kv_trailer::kAveraged),
      Processing(u"BackGd Subtracted by Inst:", _kv_trailer::kBackgroundSubtracted),
      Layout::Short(u"Charge State:", &_kv_trailer::chargeState),
  };
  return kLayout;
}

}  // namespace

void OldZTRWriteVexmTrailerHeader(CGenericDataHeader& header) { TrailerLayout().Describe(header); }

// The block must match a header filled by OldZTRWriteVexmTrailerHeader, as the values go in by the
// order of the rows.
void OldZTRWriteVexmTrailer(const _kv_trailer& scan, MutableByteView block) {
  TrailerLayout().Write(scan, block);
}

}  // namespace Vexmoor::detail

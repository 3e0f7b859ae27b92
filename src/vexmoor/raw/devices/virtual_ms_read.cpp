// Scans and their events.
#include <algorithm>
#include <stdexcept>

#include "vexmoor/raw/devices/virtual_ms.h"

namespace Vexmoor {
namespace {

/// The precursor tolerance of the instruments that do not resolve precursors finely.
constexpr double kLowResolutionTolerance = 0.4;

}  // namespace

// `RecordOf` turns the scan number into a position in the index. A number that it cannot place
// yields a default record, not an error, so callers get no sign of a bad number here.
_kv_scan_index CVirtualMS::GetScanIndex(int scan) const {
  const std::optional<int> record = RecordOf(scan);
  return record ? m_index[*record] : _kv_scan_index();
}

// The result is the decoder that `m_packets` holds, not a new one, so each further decoding
// replaces what an earlier reference showed.
CDataPktBase& CVirtualMS::Decode(_kv_scan_index& index, int keepReferencePeaks) const {
  // Cleared first, so that a decoding that throws leaves no note of points taken from an earlier
  // scan.
  m_taken.reset();
  // This needs a name: a temporary would be destroyed before `FillBuffer` runs.
  const CPeakData::ReadingAs reading(m_packets, index.PacketType, IsWriter());
  m_packets.FillBuffer(index, 0, this, keepReferencePeaks);
  return *m_packets.Decoder();
}

// Scans take the decoder's points without a copy; `get_packet` decodes again if it is ever asked.
CDataPktBase& CVirtualMS::DecodeToTake(_kv_scan_index& index) const {
  // Noted before the decoding, because `Decode` gets the index by non-const reference and may
  // alter it.
  const Decoding decoding{index, m_keepReferencePeaks};
  CDataPktBase& decoder = Decode(index, m_keepReferencePeaks);
  // Must follow `Decode`, which resets `m_taken` itself.
  m_taken = decoding;
  return decoder;
}

std::unique_ptr<CRawScan> CVirtualMS::LocalGetScan(_kv_scan_index index) const {
  auto scan = std::make_unique<CRawScan>(this);
  scan->SetNumberOfRawIndexArrayStructures(index.NumberOfPackets);
  CDataPktBase& decoder = DecodeToTake(index);
  // Set after the decoding, so that the scan carries the record as `Decode` left it, whereas the
  // packet count above is the one that came in.
  scan->SetScanIndex(index);

  scan->SetNumberOfSegments(std::max(decoder.NumberOfIndices(), 0));
  int points = 0;
  for (int segment = 0; segment < scan->GetNumSegments(); ++segment) {
    // A segment without an index entry of its own takes the mass range of the whole scan.
    if (const CProfIndex* entry = decoder.SegmentIndex(segment)) {
      scan->SetSegmentMassRange(entry->LowMass(), entry->HighMass(), segment);
    } else {
      scan->SetSegmentMassRange(index.LowMass, index.HighMass, segment);
    }
    scan->SetReadings(decoder.TakePoints(segment), segment);
    points += scan->GetNumReadings(segment);
  }
  scan->SetNumberOfRawDataPoints(points);
  scan->SetExtraScanInfo(decoder.TakeExtraScanInfo());

  const ByteView stored = m_packets.GetRawIndexPointer(index.ScanNumber, index.DataOffset);
  if (!stored.empty()) scan->SetRawIndexArray(const_cast<std::byte*>(stored.data()));
  return scan;
}

// The caller owns the result. A scan that cannot be decoded comes back as an empty one, made
// without this device, so null never stands for damage here.
CRawScan* CVirtualMS::GetScan(const _kv_scan_index& index) {
  try {
    return LocalGetScan(index).release();
  } catch (const std::exception&) {
    return new CRawScan();
  }
}

// `*scan` moves only when a scan is found; at the end of the run it keeps its value and the result
// is null.
CRawScan* CVirtualMS::GetNextScan(int* scan, const CFilter* filter) {
  const int found = scan ? GetNextScanIndex(*scan, filter) : -1;
  return found == -1 ? nullptr : GetScan(*scan = found);
}

CRawScan* CVirtualMS::GetPrevScan(int* scan, const CFilter* filter) {
  const int found = scan ? GetPrevScanIndex(*scan, filter) : -1;
  return found == -1 ? nullptr : GetScan(*scan = found);
}

_kv_data_peak* CVirtualMS::GetScanData(int scan, int* count, int segment) const {
  // Zeroed before anything can throw, because exceptions from the decoding pass through to the
  // caller here, unlike in `GetScan`.
  if (count) *count = 0;
  _kv_scan_index index = GetScanIndex(scan);
  PointArray points = DecodeToTake(index).TakePoints(segment);
  // The size has to be read before `Release` gives the array away.
  if (count) *count = static_cast<int>(points.size());
  return points.Release();
}

const _kv_scan_index& CVirtualMS::get_spectrum(int record) {
  // `record` is a position in the index, not a scan number. The member keeps the returned
  // reference valid until the next call, and the decoding prepares `get_packet`.
  m_currentSpectrum = m_index[record];
  Decode(m_currentSpectrum, 0);
  return m_currentSpectrum;
}

const _kv_data_peak& CVirtualMS::get_packet(int point, const _kv_scan_index& /*index*/) const {
  if (m_taken) {
    // A copy, because `Decode` resets `m_taken` and a reference into it would dangle.
    Decoding last = *m_taken;
    Decode(last.index, last.keepReferencePeaks);
  }
  return m_packets[point];
}

// Events.

const CScanEvent* CVirtualMS::MethodEventOf(const _kv_scan_index& index) const {
  if (index.ScanTypeIndex == -1) return nullptr;
  const CScanEvent* event = ScanEvents().Find(index.ScanTypeIndex);
  // Custom and dependent events are not taken from the method; null sends the callers on to the
  // event stored with the scan.
  if (!event || event->IsCustom() || event->DepDataFlag() == SFDep::On) return nullptr;
  return event;
}

// With 5 stored events, offsets 0 to 4 pass, while -1 and 5 do not.
bool CVirtualMS::HasTrailerEvent(const _kv_scan_index& index) const {
  return index.TrailerOffset >= 0 && index.TrailerOffset < m_trailerEvents.NumScanEventItems();
}

const CScanEvent& CVirtualMS::StoredScanEvent(CScanEvent& scratch,
                                              const _kv_scan_index& index) const {
  // The method's event comes first, then the scan's own, then a blank one. The result may refer to
  // `scratch` or to an event kept elsewhere, so `scratch` must outlive it. Errors in reading the
  // scan's own event are not caught here.
  if (const CScanEvent* event = MethodEventOf(index)) return *event;
  if (HasTrailerEvent(index)) return m_trailerEvents.GetScanEvent(index.TrailerOffset, scratch);
  scratch = CScanEvent();
  return scratch;
}

const CScanEvent* CVirtualMS::ReadableScanEvent(CScanEvent& scratch,
                                                const _kv_scan_index& index) const {
  // Follows the order of `StoredScanEvent`, but tells two cases apart: a scan without an event
  // gets a blank one, and a scan whose event cannot be read gets null.
  if (const CScanEvent* event = MethodEventOf(index)) return event;
  if (!HasTrailerEvent(index)) {
    scratch = CScanEvent();
    return &scratch;
  }
  const int entry = index.TrailerOffset;
  return SalvageOwnEvent(entry, [&] { return &m_trailerEvents.GetScanEvent(entry, scratch); })
      .value_or(nullptr);
}

const CScanEvent* CVirtualMS::GetScanEventPtr(CScanEvent& scratch,
                                              const _kv_scan_index& index) const {
  if (const CScanEvent* event = ReadableScanEvent(scratch, index)) return event;
  // Cleared again, since a failed read may have left part of an event behind.
  scratch = CScanEvent();
  return &scratch;
}

CScanEvent CVirtualMS::GetScanEvent(const _kv_scan_index& index) const {
  CScanEvent scratch;
  const CScanEvent* event = GetScanEventPtr(scratch, index);
  // The event may lie outside `scratch`, so it is copied in; the test avoids assigning `scratch`
  // to itself.
  if (event != &scratch) scratch = *event;
  return scratch;
}

CScanEvent CVirtualMS::ScanEventOf(const _kv_scan_index& index) const {
  CScanEvent scratch;
  // Unlike `GetScanEvent`, this lets the error of a damaged event reach the caller.
  const CScanEvent& event = StoredScanEvent(scratch, index);
  if (&event != &scratch) scratch = event;
  return scratch;
}

void CVirtualMS::SetPrecursorTolerance(CFilter& filter) const {
  if (IsPRXSolenneFile(InstID())) {
    filter.FilterMassPrecision(FilterMassPrecision());
  } else {
    filter.FilterMassResolution(kLowResolutionTolerance);
  }
}

// An empty function means that all scans pass; callers must check for it, as calling it throws.
// The function holds `this`, so it must not outlive the device, and it reuses one `scratch`, so it
// must not be called from two threads at once.
std::function<bool(int)> CVirtualMS::ScanTest(const CFilter& filter) const {
  if (filter.AllScansPass()) return {};
  CFilter working = filter;
  SetPrecursorTolerance(working);
  auto ownEventPasses = m_trailerEvents.TestOf(working);
  // A scan whose event is damaged passes no filter that tests it.
  return [this, test = std::move(working), ownEventPasses = std::move(ownEventPasses),
          scratch = CScanEvent()](int scan) mutable {
    const _kv_scan_index index = GetScanIndex(scan);
    // With grouped events, the trailer's own test works from the offset alone and no event has to
    // be built. Scans that take the method's event still go the longer way below.
    if (m_trailerEvents.IsGrouped() && HasTrailerEvent(index) && !MethodEventOf(index)) {
      return SalvageOwnEvent(index.TrailerOffset,
                             [&] { return ownEventPasses(index.TrailerOffset); })
          .value_or(false);
    }
    const CScanEvent* event = ReadableScanEvent(scratch, index);
    return event && event->TestScan(&test) != 0;
  };
}

std::optional<CScanEvent> CVirtualMS::ScanEventIfReadable(const _kv_scan_index& index) const {
  CScanEvent scratch;
  const CScanEvent* event = ReadableScanEvent(scratch, index);
  if (!event) return std::nullopt;
  if (event != &scratch) scratch = *event;
  return scratch;
}

// A scan that takes its event from the method does not depend on its trailer entry, so damage
// there does not count.
bool CVirtualMS::IsScanEventKnownDamaged(const _kv_scan_index& index) const {
  return HasTrailerEvent(index) && m_trailerEvents.IsKnownDamaged(index.TrailerOffset) &&
         !MethodEventOf(index);
}

MassTolerance CVirtualMS::RunTolerance() const {
  return {RunHeader().MassResolution(), static_cast<ToleranceUnit>(RunHeader().ToleranceUnit())};
}

std::int32_t CVirtualMS::TrailerExtraInteger(int scanNumber, const CString& label) const {
  const CGenericDataHeader& header = TrailerExtraHeader();
  const ByteView block = TrailerExtraData(scanNumber);
  // Searched from the end, so that the last of several fields with the same label wins.
  for (int item = header.NumFields() - 1; item >= 0; --item) {
    if (header[item].Label() != label) continue;
    const auto offset = static_cast<std::size_t>(header.ItemBufferOffset(item));
    // In a block of 25 bytes, offset 21 can still be read and offset 22 gives 0. Callers cannot
    // tell that 0, or the one for an absent label, from a stored 0.
    return offset + sizeof(std::int32_t) <= block.size() ? LoadAt<std::int32_t>(block, offset) : 0;
  }
  return 0;
}

}  // namespace Vexmoor

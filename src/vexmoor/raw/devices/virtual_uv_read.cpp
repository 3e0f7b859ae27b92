// Spectra and channel traces, and the units that they come in.
#include <algorithm>

#include "vexmoor/packets/uv/profile_packets.h"
#include "vexmoor/raw/devices/virtual_uv.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {
namespace {

using Units = enumAbsorbanceUnits;

// A negative segment gives no points and never reaches the decoder. This matters for GetScanData,
// which checks its channel against the record only on devices with channels.
PointArray CopyOfPoints(const CDataPktBase& decoder, int segment) {
  if (segment < 0) return {};
  return PointArray(
      {decoder.pPackets(segment), static_cast<std::size_t>(decoder.NumPackets(segment))});
}

// The scan gets the address of the stored bytes themselves, with no buffer made for it here. When
// the view is empty, the scan's pointer is left as it was.
void PointAtStoredData(CRawScan& scan, const CPeakData& packets, const _kv_uv_scan_index& record) {
  const ByteView stored = packets.GetRawIndexPointer(record.ScanNumber, record.DataOffset);
  if (!stored.empty()) scan.SetRawIndexArray(const_cast<std::byte*>(stored.data()));
}

}  // namespace

CVirtualUV::CVirtualUV(const CString& fileName, VirtualDeviceType type, int controllerIndex,
                       int writableMaps)
    : UVIndexedDevice(
          fileName, type, controllerIndex, writableMaps,
          {.packets = DeviceError::kUVPacketsNotSaved, .index = DeviceError::kUVIndexNotSaved}) {
  OnCreate();
}

// Decides three things: whether ScanOf may answer with a channel trace, whether GetNextScan may
// step at all, and whether GetScanData checks its channel.
bool CVirtualUV::HasChannels() const {
  const VirtualDeviceType type = GetControllerType();
  return type == VirtualDeviceType::MSAnalog || type == VirtualDeviceType::ADCard ||
         type == VirtualDeviceType::UV;
}

// An unknown scan number is not an error here: it gives a default record, and callers go on with
// that.
_kv_uv_scan_index CVirtualUV::GetScanIndex(int scan) const {
  const std::optional<int> record = RecordOf(scan);
  return record ? Index()[*record] : _kv_uv_scan_index();
}

// The wavelength limits take the places of the mass limits. The TIC goes over unscaled, so both
// scan builders convert it afterwards.
_kv_scan_index CVirtualUV::UVScanIndexToScanIndex(const _kv_uv_scan_index& record) {
  return {.DataOffset32 = record.DataOffset32,
          .ScanNumber = record.ScanNumber,
          .PacketType = record.PacketType,
          .NumberOfPackets = record.NumberOfPackets,
          .StartTime = record.StartTime,
          .TIC = record.TIC,
          .LowMass = record.ShortWavelength,
          .HighMass = record.LongWavelength,
          .DataOffset = record.DataOffset};
}

void CVirtualUV::GetFilters(QdraArray<CFilter>& filters, int first, int last) const {
  filters.SetSize(0);
  if (ScansBetween(first, last).Count() > 0) filters.Add(CFilter());
}

// Scans.

CRawScan* CVirtualUV::GetScan(int scanOrChannel) {
  // The one argument is used both ways. A device with spectra reads it as a scan number, through
  // the record; a device with channels reads it as a channel and ignores the record.
  return ScanOf(GetScanIndex(scanOrChannel), scanOrChannel);
}

CRawScan* CVirtualUV::GetScan(const _kv_uv_scan_index& record) { return ScanOf(record, 0); }

// The caller owns the result. Null means that the device has neither spectra nor channels, while
// an empty scan means that reading threw. Spectra are tried first.
CRawScan* CVirtualUV::ScanOf(const _kv_uv_scan_index& record, int channel) {
  try {
    if (HasSpectra()) return LocalGetPDAScan(record).release();
    return HasChannels() ? LocalGetChannelScan(channel).release() : nullptr;
  } catch (const std::exception&) {
    return new CRawScan();
  }
}

CRawScan* CVirtualUV::GetNextScan(int* scan, const CFilter* filter) {
  const int found = scan && !HasChannels() ? GetNextScanIndex(*scan, filter) : -1;
  // The caller's number is moved on here only when a scan was found; a null pointer or a device
  // with channels ends in null.
  return found == -1 ? nullptr : GetScan(*scan = found);
}

// The result refers to the decoder that Packets() holds, not to a new one, so callers take the
// points out of it at once. FillBuffer gets the record itself and not a copy, which is why callers
// pass one of their own.
CDataPktBase& CVirtualUV::Decode(_kv_uv_scan_index& record, int channel, int samples) const {
  const CPeakData::ReadingAs reading(Packets(), record.PacketType, IsWriter());
  Packets().FillBuffer(record, channel, samples, this);
  return *Packets().Decoder();
}

std::unique_ptr<CRawScan> CVirtualUV::LocalGetPDAScan(_kv_uv_scan_index record) {
  auto scan = std::make_unique<CRawScan>();
  // Set before Decode, which can change the record; the index below is made after it and would
  // show such a change.
  scan->SetNumberOfRawIndexArrayStructures(record.NumberOfPackets);
  const CDataPktBase& decoder = Decode(record, 0, 0);
  // Null for a decoder of another kind. Its segments then get a default entry for the scale and
  // the wavelength range.
  const auto* spectrum = dynamic_cast<const CASRProfDataPkt*>(&decoder);
  _kv_scan_index index = UVScanIndexToScanIndex(record);

  scan->SetNumberOfSegments(decoder.NumberOfIndices());
  int total = 0;
  for (int segment = 0; segment < scan->GetNumSegments(); ++segment) {
    const CASRProfIndex entry = spectrum ? (*spectrum)[segment] : CASRProfIndex();
    const double scale = SpectrumScale(entry.AUScale(), Units::OtherMilli);
    PointArray points = CopyOfPoints(decoder, segment);
    for (_kv_data_peak& point : points) point.intensity /= scale;
    // The TIC becomes a mean per point in the unit of the points. With one segment of 4 points and
    // a scale of 0.001, a TIC of 8 gives 8 / (4 * 0.001) = 2000. Without the test, an empty
    // segment would divide by zero.
    if (!points.empty()) index.TIC /= static_cast<double>(points.size()) * scale;
    total += static_cast<int>(points.size());
    scan->SetReadings(std::move(points), segment);
    scan->SetSegmentMassRange(entry.WavelnStart(), entry.WavelnEnd(), segment);
  }
  scan->SetScanIndex(index);
  scan->SetNumberOfRawDataPoints(total);
  PointAtStoredData(*scan, Packets(), record);
  return scan;
}

std::unique_ptr<CRawScan> CVirtualUV::LocalGetChannelScan(int channel) {
  // A trace runs over the whole run, so it is read from the record of the first scan for as many
  // samples as there are spectra.
  _kv_uv_scan_index record = GetScanIndex(GetRunHeader().firstScan);
  // The channel is chosen while the buffer is filled, so the decoder's points are then taken from
  // segment 0.
  PointArray points = CopyOfPoints(Decode(record, channel, RunHeader().NumSpectra()), 0);
  const double factor = ChannelFactor();
  for (_kv_data_peak& point : points) point.intensity *= factor;
  _kv_scan_index index = UVScanIndexToScanIndex(record);
  if (!points.empty()) index.TIC = record.TIC * factor / static_cast<double>(points.size());

  auto scan = std::make_unique<CRawScan>();
  scan->SetScanIndex(index);
  scan->SetNumberOfSegments(1);
  scan->SetNumberOfRawIndexArrayStructures(1);
  // The size has to be read before the points are moved away in the next line.
  scan->SetNumberOfRawDataPoints(static_cast<int>(points.size()));
  scan->SetReadings(std::move(points), 0);
  scan->SetSegmentMassRange(record.ShortWavelength, record.LongWavelength, 0);
  PointAtStoredData(*scan, Packets(), record);
  return scan;
}

// Gives the points as decoded, without the unit conversion that GetScan applies, and lets
// exceptions through. The caller takes over the released array. The count is zeroed first, so that
// it also holds when null is returned.
_kv_data_peak* CVirtualUV::GetScanData(int scan, int* count, int channel) const {
  if (count) *count = 0;
  _kv_uv_scan_index record = GetScanIndex(scan);
  if (HasChannels() && (channel < 0 || channel >= record.NumberOfChannels)) return nullptr;
  PointArray points = CopyOfPoints(Decode(record, channel, RunHeader().NumSpectra()), channel);
  if (count) *count = static_cast<int>(points.size());
  return points.Release();
}

// The reference is to a member that the next call overwrites, and the record number is not checked
// here. A writer keeps its packet type, because put_packet relies on the one last set.
const _kv_uv_scan_index& CVirtualUV::get_spectrum(int record) {
  m_currentSpectrum = Index()[record];
  if (!IsWriter()) Packets().PacketType(m_currentSpectrum.PacketType);
  return m_currentSpectrum;
}

const _kv_data_peak& CVirtualUV::get_packet(int point, const _kv_uv_scan_index& /*record*/,
                                            int segment) const {
  return Packets().get_packet(point, segment);
}

// Units. Instruments that do not state theirs are known by their model or their software.

bool CVirtualUV::HasOldSoftware(std::initializer_list<CString> revisions) const {
  // The version is compared as a signed 16-bit number, so 0xFFFF counts as -1 and thus as old.
  return static_cast<std::int16_t>(GetRunHeader().version) <= 0 &&
         std::ranges::count(revisions, InstID().SoftwareRev()) > 0;
}

double CVirtualUV::SpectrumScale(double storedScale, Units otherUnits) {
  const auto deduce = [&] {
    const std::u16string_view model = InstID().InstModel();
    if (model.starts_with(u"HP")) return Units::AU;
    if (model.starts_with(u"HalvernPDA") || HasOldSoftware({u"99"})) return Units::MilliAU;
    return HasSpectra() || GetControllerType() == VirtualDeviceType::UV ? Units::AU : otherUnits;
  };
  // The deduced unit is stored with the instrument, so it is worked out once. ChannelFactor shares
  // it, and whichever of the two runs first decides.
  if (InstID().GetAbsorbanceUnits() == Units::Unknown) InstID().SetAbsorbanceUnits(deduce());

  double scale = storedScale;
  const Units units = InstID().GetAbsorbanceUnits();
  if (units == Units::AU || units == Units::OtherMicro) scale *= 1e-6;
  if (units == Units::MilliAU || units == Units::OtherMilli) scale *= 1e-3;
  // Callers divide by the result, so a zero, negative or NaN scale becomes 1. For absorbance
  // units, a stored scale of 1000 gives 1000 * 1e-6 = 0.001, and dividing by that multiplies the
  // points by 1000.
  return scale > 0 ? scale : 1.0;
}

double CVirtualUV::ChannelFactor() {
  const auto deduce = [&] {
    const std::u16string_view model = InstID().InstModel();
    if (model == u"UVK40" || model.starts_with(u"HP")) return Units::AU;
    if (model.starts_with(u"HalvernPDA")) return Units::MicroAU;
    return HasOldSoftware({u"99", u""}) ? Units::MilliAU : Units::MicroAU;
  };
  if (InstID().GetAbsorbanceUnits() == Units::Unknown) InstID().SetAbsorbanceUnits(deduce());

  // Callers multiply by this factor, unlike the scale of spectra. A sample of 0.5 in AU becomes
  // 500,000, and one of 0.5 in milli-AU becomes 500; other units stay as they are.
  switch (InstID().GetAbsorbanceUnits()) {
    case Units::AU: return 1e6;
    case Units::MilliAU: return 1e3;
    default: return 1.0;
  }
}

}  // namespace Vexmoor

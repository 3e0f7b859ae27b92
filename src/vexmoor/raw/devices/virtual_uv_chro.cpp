// Chromatograms: a channel's samples as they are, or one value from each spectrum.
#include <algorithm>
#include <limits>
#include <optional>

#include "vexmoor/packets/uv/profile_packets.h"
#include "vexmoor/packets/uv/sample_packets.h"
#include "vexmoor/raw/devices/trace_batch.h"
#include "vexmoor/raw/devices/virtual_uv.h"

namespace Vexmoor::detail {
namespace {

using Trace = TraceBatch::Trace;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsOfAChannel(ChroTraceTypes type) {
  return IsAnalogTraceType(type) || IsChannelTraceType(type) || IsA2DCardTraceType(type);
}

/// Each kind of device knows its channels by trace types of its own.
std::optional<int> ChannelOf(VirtualDeviceType device, ChroTraceTypes type) {
  // Channels count from 0, so `ChannelA` gives 0 and the type two places after it gives 2. This
  // relies on the enumerators of each group being consecutive.
  const auto after = [&](ChroTraceTypes first) {
    return static_cast<int>(type) - static_cast<int>(first);
  };
  if (device == VirtualDeviceType::MSAnalog && IsAnalogTraceType(type)) {
    return after(ChroTraceTypes::Analog1);
  }
  if (device == VirtualDeviceType::ADCard && IsA2DCardTraceType(type)) {
    return after(ChroTraceTypes::A2DChannel1);
  }
  if (device == VirtualDeviceType::UV && IsChannelTraceType(type)) {
    return after(ChroTraceTypes::ChannelA);
  }
  // A trace type that belongs to another kind of device ends here too, and its trace is filled
  // with zeros.
  return {};
}

bool IsTotal(const Trace& trace) {
  const ChroTraceTypes type = trace.chro->GetRawChroType();
  return type == ChroTraceTypes::TIC || type == ChroTraceTypes::TotalScan;
}

bool LooksAtPoints(const Trace& trace) {
  const ChroTraceTypes type = trace.chro->GetRawChroType();
  return type == ChroTraceTypes::WavelengthRange || type == ChroTraceTypes::SpectrumMaximum;
}

void ForEachPoint(const CRawScan& spectrum, std::span<const _mass_range> ranges,
                  const auto& visit) {
  // Ranges are handled one by one, so a point that lies in two overlapping ranges is visited twice
  // and weighs double in a mean.
  for (const _mass_range& range : ranges) {
    for (int segment = 0; segment < spectrum.GetNumSegments(); ++segment) {
      const auto points = spectrum.Readings(segment);
      // The binary search needs points in ascending order of `mass`. The range includes its lower
      // end but not its upper one: 200 to 210 takes a point at 200 and leaves one at 210.
      auto point = std::ranges::lower_bound(points, range.low, {}, &_kv_data_peak::mass);
      for (; point != points.end() && point->mass < range.high; ++point) visit(*point);
    }
  }
}

/// The mean, or the largest, of the spectrum's points in the trace's ranges.
void ReadDataFromScan(_kv_data_peak& reading, const CRawChro& chro, const CRawScan& spectrum) {
  static constexpr _mass_range kEverything{-kInfinity, kInfinity};
  std::span<const _mass_range> ranges = chro.GetMassRangeArray();
  // Without ranges the whole spectrum counts. `kEverything` is static, so the span never refers to
  // a dead local.
  if (ranges.empty()) ranges = {&kEverything, 1};

  double sum = 0;
  double count = 0;
  std::uint8_t marked = 0;
  ForEachPoint(spectrum, ranges, [&](const _kv_data_peak& point) {
    // Keeps the largest point in `reading`, which is the final answer for `SpectrumMaximum`.
    TakeIfLarger(reading, point);
    sum += point.intensity;
    marked |= point.flags & kPeakMarked;
    ++count;
  });
  // The mean replaces the largest intensity: 2, 4 and 9 give 5 instead of 9. It is marked if any
  // of its points was. Without points `reading` stays as it came, and nothing is divided by zero.
  if (chro.GetRawChroType() == ChroTraceTypes::WavelengthRange && count > 0) {
    reading.intensity = sum / count;
    reading.flags = marked;
  }
}

}  // namespace

// Fills the traces of one `GetChro` call, either channel by channel or in a single pass over the
// scans. It only refers to the device and the batch, so both must outlive it.
class UVChroBuilder {
 public:
  UVChroBuilder(CVirtualUV& device, const TraceBatch& batch) : m_device(device), m_batch(batch) {}

  void BuildChannelTraceTypesFromHeader();
  void BuildTraceTypesFromHeader();

 private:
  /// What the traces need of one scan.
  struct Sources {
    CRawScan spectrum;
    // Stays 0 unless some trace asks for a total, just as `spectrum` stays empty unless some trace
    // looks at points.
    double meanSignal = 0;
  };

  PointArray Samples(ChroTraceTypes type, ScanSpan scans);
  std::optional<Sources> GetScanIfRequired(const _kv_uv_scan_index& record);
  double MeanSignal(_kv_uv_scan_index record);

  CVirtualUV& m_device;
  const TraceBatch& m_batch;
};

void UVChroBuilder::BuildChannelTraceTypesFromHeader() {
  for (const Trace& trace : m_batch.Traces()) {
    // Each trace starts at its own scan, but all end at the last scan of the batch.
    const ScanSpan scans{static_cast<int>(trace.from), m_batch.Scans().last};
    // Read before `Begin`, so that an exception for missing samples comes before this trace is
    // touched.
    const PointArray samples = Samples(trace.chro->GetRawChroType(), scans);
    m_batch.Begin(trace, scans.Count());
    // In a channel's trace `mass` holds the time, which is why the delay is added to it.
    for (const _kv_data_peak& sample : samples) {
      (trace.chro->AppendReading() = sample).mass += trace.chro->GetTraceDelay();
    }
    m_batch.End(trace);
  }
}

/// All zero for a channel that the device does not have.
PointArray UVChroBuilder::Samples(ChroTraceTypes type, ScanSpan scans) {
  const std::optional<int> channel = ChannelOf(m_device.GetControllerType(), type);
  const int firstScan = m_device.GetRunHeader().firstScan;
  // The first scan of the run stands for the layout of all samples, because the decoders below
  // step through the stored data from its start.
  const _kv_uv_scan_index layout = m_device.GetScanIndex(firstScan);
  const ByteView stored = m_device.Packets().Data();
  // The channel is checked against the run's first scan and also against the first one asked for.
  // Zeros keep the trace at its full length, one reading for each scan.
  if (!channel || *channel >= layout.NumberOfChannels ||
      IsAnalogProfile(layout.PacketType, layout, stored, m_device.Packets().Revision()) ||
      *channel >= m_device.GetScanIndex(scans.first).NumberOfChannels) {
    return PointArray(static_cast<std::size_t>(scans.Count()));
  }
  // In a run that starts at scan 1, a trace from scan 11 skips 10 samples.
  const int skipped = scans.first - firstScan;
  PointArray samples;
  // The analog decoder also gets the device, which it asks for start times; the other one works
  // with the frequency and uniform time of the record.
  if (FormatOf(layout.PacketType) == PacketFormat::MSAnalog) {
    samples =
        CAnalogPkt(stored, layout.NumberOfChannels, *channel, scans.Count(), &m_device, skipped)
            .TakePoints(0);
  } else {
    samples = CChannelPkt(stored, layout.NumberOfChannels, layout.Frequency, layout.UniformTime,
                          *channel, scans.Count(), skipped)
                  .TakePoints(0);
  }
  const double factor = m_device.ChannelFactor();
  for (_kv_data_peak& sample : samples) sample.intensity *= factor;
  return samples;
}

void UVChroBuilder::BuildTraceTypesFromHeader() {
  const ScanSpan scans = m_batch.Scans();
  // All traces are begun before the pass, because each scan is decoded once and then serves every
  // trace.
  for (const Trace& trace : m_batch.Traces()) m_batch.Begin(trace, scans.Count());
  for (int i = 0; i < scans.Count(); ++i) {
    const _kv_uv_scan_index record = m_device.GetScanIndex(scans.ScanAt(i));
    const std::optional<Sources> sources = GetScanIfRequired(record);
    if (!sources) continue;
    for (const Trace& trace : m_batch.Traces()) {
      CRawChro& chro = *trace.chro;
      const bool isMeanOfNothing = chro.GetRawChroType() == ChroTraceTypes::WavelengthRange &&
                                   chro.GetMassRangeArray().empty();
      // Traces may start later than the batch does, so earlier scans are passed over for them. A
      // wavelength range trace without ranges gets no readings at all.
      if (scans.ScanAt(i) < trace.from || isMeanOfNothing) continue;
      _kv_data_peak& reading =
          AppendReading(chro, record.ScanNumber, record.StartTime + chro.GetTraceDelay());
      if (IsTotal(trace)) reading.intensity = sources->meanSignal;
      if (LooksAtPoints(trace)) ReadDataFromScan(reading, chro, sources->spectrum);
    }
  }
  for (const Trace& trace : m_batch.Traces()) m_batch.End(trace);
}

/// Nothing for a damaged scan, which is then missing from all traces.
std::optional<UVChroBuilder::Sources> UVChroBuilder::GetScanIfRequired(
    const _kv_uv_scan_index& record) {
  try {
    Sources sources;
    // Spectra are decoded only when some trace looks at their points; totals need no more than the
    // index record and the scale.
    if (m_device.HasSpectra() && std::ranges::any_of(m_batch.Traces(), LooksAtPoints)) {
      sources.spectrum = std::move(*m_device.LocalGetPDAScan(record));
    }
    if (std::ranges::any_of(m_batch.Traces(), IsTotal)) sources.meanSignal = MeanSignal(record);
    return sources;
  } catch (const CException&) {
    return {};
  }
}

/// The scan's total for each point of its first segment.
double UVChroBuilder::MeanSignal(_kv_uv_scan_index record) {
  // Without packets there is nothing to decode or divide by, so the stored total is returned
  // unscaled.
  if (record.NumberOfPackets == 0) return record.TIC;
  // The decoder may be of another class, and then the stored scale counts as 0, as it does for a
  // spectrum without index entries.
  const auto* spectrum = dynamic_cast<const CASRProfDataPkt*>(&m_device.Decode(record, 0, 0));
  const bool hasEntry = spectrum && spectrum->NumberOfIndices() > 0;

  CInstID& id = m_device.InstID();
  // Must be asked before `SpectrumScale`, which may work out the units and note them in `id`.
  const bool unitsWereKnown = id.GetAbsorbanceUnits() != enumAbsorbanceUnits::Unknown;
  const double scale = m_device.SpectrumScale(hasEntry ? (*spectrum)[0].AUScale() : 0,
                                              enumAbsorbanceUnits::OtherMicro);
  const bool isAbsorbance = id.GetAbsorbanceUnits() != enumAbsorbanceUnits::OtherMicro;
  // The label changes only when the units were found just now, are absorbance, and a label was
  // there to replace.
  if (!unitsWereKnown && isAbsorbance && !id.Yaxis().IsEmpty()) id.Yaxis(u"uAU");
  // A total of 5000 over 100 packets with a scale of 10 gives 5. The lower bound of 1 keeps the
  // divisor from losing its sign or becoming 0 should the count not be positive after decoding.
  return record.TIC / (std::max(record.NumberOfPackets, 1) * scale);
}

}  // namespace Vexmoor::detail

namespace Vexmoor {

void CVirtualUV::GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first,
                         int last) {
  const detail::TraceBatch batch(traces, count, added, rebuild != 0, ScansBetween(first, last));
  // Must come before `front()`, which needs at least one trace.
  if (batch.Traces().empty()) return;
  // The caller's first entry decides, even if the batch left it out; only a null entry hands the
  // choice to the batch's first trace.
  const CRawChro* leader = traces[0] ? traces[0] : batch.Traces().front().chro;
  detail::UVChroBuilder builder(*this, batch);
  if (detail::IsOfAChannel(leader->GetRawChroType())) {
    builder.BuildChannelTraceTypesFromHeader();
  } else {
    builder.BuildTraceTypesFromHeader();
  }
}

void CVirtualUV::CalcChro(CRawChro* trace, ChroTraceOperator op, const CRawChro* other,
                          bool /*allowNegative*/) {
  // The fixed `true` keeps negative differences; if either trace is null, nothing happens.
  if (trace && other) detail::CombineTraces(*trace, op, *other, true);
}

}  // namespace Vexmoor

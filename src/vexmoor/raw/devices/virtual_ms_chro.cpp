// Chromatograms. All traces of a call share one pass over the scans, in which a scan's packets are
// fetched at most once, and only if a trace that the scan belongs to looks at points.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "vexmoor/packets/krft/readers.h"
#include "vexmoor/packets/krft/window_sums.h"
#include "vexmoor/platform/settings.h"
#include "vexmoor/raw/devices/scan_router.h"
#include "vexmoor/raw/devices/virtual_ms.h"

namespace Vexmoor::detail {
namespace {

/// Masses that differ by less are one mass.
constexpr double kNoWidth = 1e-10;
constexpr double kFragmentHalfWidth = 0.5;
constexpr std::uintptr_t kCacheLine = 64;

void AddSum(_kv_data_peak& reading, const _kv_data_peak& sum) {
  if (sum.intensity == 0) return;
  reading.intensity += sum.intensity;
  reading.extra.mass = sum.extra.mass;
  reading.flags |= sum.flags & kPeakMarked;
}

void AddSum(_kv_data_peak& reading, const CPeakPackets& points, _mass_range range) {
  for (int segment = 0, segments = points.NumberOfIndices(); segment < segments; ++segment) {
    const int count = points.NumPackets(segment);
    if (count > 0) AddSum(reading, points.GetIntensitySum(range.low, range.high, segment, count));
  }
}

/// Passes over the points for which `isLeftOut(index, segment)` holds, asked only of those that
/// would be taken.
template <class LeftOut>
void TakeLargestPoint(_kv_data_peak& reading, const CPeakPackets& points, _mass_range range,
                      const LeftOut& isLeftOut) {
  for (int segment = 0; segment < points.NumberOfIndices(); ++segment) {
    const int count = points.NumPackets(segment);
    for (int i = points.FindPeakPos(range.low, count, segment); i >= 0 && i < count; ++i) {
      const _kv_data_peak point = points.GetPeak(i, segment);
      if (!(point.mass < range.high)) break;
      if (point.intensity > reading.intensity && !isLeftOut(i, segment)) {
        TakeIfLarger(reading, point);
      }
    }
  }
}

void TakeLargestPoint(_kv_data_peak& reading, const CPeakPackets& points, _mass_range range) {
  TakeLargestPoint(reading, points, range, [](int, int) { return false; });
}

/// A KR centroid reader gives every stored point, also those that its sums and the scan's decoder
/// leave out; this passes over those.
void TakeLargestKept(_kv_data_peak& reading, const CKRCentPackets& points, _mass_range range) {
  TakeLargestPoint(reading, points, range,
                   [&points](int index, int segment) { return points.IsDropped(index, segment); });
}

/// The sums of an FT reader leave out reference peaks that its points keep; the search behind them
/// finds their largest, none when no centroid is above 0, even if the sum is not 0.
void TakeLargestLabel(_kv_data_peak& reading, const CKRFTBasePackets& points, _mass_range range) {
  for (int segment = 0; segment < points.NumberOfIndices(); ++segment) {
    const int largest = points.LargestCentroidIn(range.low, range.high, segment);
    if (largest >= 0) TakeIfLarger(reading, points.GetCentroidPeak(largest, segment));
  }
}

void AddAllPoints(_kv_data_peak& reading, const CRawScan& scan) {
  double largest = 0;
  for (int segment = 0; segment < scan.GetNumSegments(); ++segment) {
    for (const _kv_data_peak& point : scan.Readings(segment)) {
      reading.intensity += point.intensity;
      reading.flags |= point.flags & kPeakMarked;
      if (!(point.intensity > largest)) continue;
      largest = point.intensity;
      reading.extra.mass = static_cast<float>(point.mass);
    }
  }
}

bool IsPlain(int packetType, PacketFormat format) { return packetType == MakePacketType(format); }

/// The last precursor that the trace's filter names, if it names one.
std::optional<double> FilterPrecursorOf(const CRawChro& chro) {
  const CFilter* filter = chro.GetFilter();
  if (!filter || filter->MSOrder() < 2 || filter->NumMasses() == 0) return std::nullopt;
  return (*filter)[filter->NumMasses() - 1];
}

}  // namespace

/// A client that browses a file draws trace after trace of the same scans, and testing every
/// distinct event against the filters would cost more than the sums. So the last routing is kept.
struct LastRoutes {
  std::vector<CFilter> filters;  ///< Of the traces, in their order.
  ScanSpan scans;
  ScanRouter router;

  bool Serve(std::span<const CFilter> asked, ScanSpan askedScans) const {
    return scans.first == askedScans.first && scans.last == askedScans.last &&
           std::ranges::equal(filters, asked, &CFilter::SelectsExactlyAs);
  }
};

class MSChroBuilder {
 public:
  /// `keepReferencePeaks` holds for the points of all traces, as they are fetched once.
  MSChroBuilder(CVirtualMS& device, const TraceBatch& batch, int keepReferencePeaks)
      : m_device(device), m_batch(batch), m_keepReferencePeaks(keepReferencePeaks) {}

  void Build();

 private:
  struct Trace {
    CRawChro* chro;
    ChroTraceTypes type;
    std::int64_t from;
    double delay;
    std::vector<_mass_range> ranges;
    std::size_t route = 0;
    /// Where its ranges stand among `m_windows`.
    std::size_t firstWindow = 0;
    /// The reading in which this cycle's scans of the trace's compounds are gathered.
    std::optional<int> group = {};
  };

  void Plan(const TraceBatch::Trace& request);
  void Route(ScanSpan scans);
  double SingleMassHalfWidth();
  void ResumeGroup(Trace& trace);
  void NoteCycle();
  void AddScan(std::span<const std::uint32_t> routes);

  /// `record` is the scan's place in the index stream, or -1 when it has none.
  void SelectScan(int scan, int record);
  bool Fetch(std::span<const std::uint32_t> routes);
  void ListWindows(std::span<const std::uint32_t> routes);
  bool SumWindows();
  bool NeedsPoints(const Trace& trace);
  /// Null when it is damaged.
  const CScanEvent* Event();
  bool LooksAtDamagedEvent(const Trace& trace);
  bool IsOfCompounds(const Trace& trace);
  double PrecursorFor(const Trace& trace);
  bool TakesPrecursorFromEvent(const Trace& trace) const;

  void AddMassRanges(const Trace& trace);
  void AddOther(Trace& trace);
  void AddTIC(_kv_data_peak& reading);
  void TakeBasePeak(_kv_data_peak& reading, const Trace& trace);
  void TakeFragment(_kv_data_peak& reading, const Trace& trace);

  CVirtualMS& m_device;
  const TraceBatch& m_batch;
  int m_keepReferencePeaks;
  std::optional<double> m_halfWidth;
  ScanRouter m_router;
  std::vector<CFilter> m_filters;
  std::vector<Trace> m_traces;
  std::vector<std::vector<Trace*>> m_tracesOnRoute;
  std::vector<Trace*> m_compoundTraces;
  std::int32_t m_cycle = 0;

  // The scan at hand.
  int m_scan = 0;
  _kv_scan_index m_index;
  std::optional<const CScanEvent*> m_event;
  CScanEvent m_eventScratch;
  /// Null when `m_windowSums` has all that the scan's traces ask of its points.
  std::unique_ptr<CPeakPackets> m_points;
  std::optional<CentroidWindowSums> m_windowSums;

  // Its routes, the ranges of the mass-range traces on them, and the other traces.
  std::vector<std::uint32_t> m_routes;
  std::vector<CentroidWindowSums::Window> m_windows;
  std::vector<const Trace*> m_otherTraces;
};

void MSChroBuilder::Build() {
  const ScanSpan scans = m_batch.Scans();
  m_traces.reserve(m_batch.Traces().size());  // they are pointed to
  for (const TraceBatch::Trace& request : m_batch.Traces()) Plan(request);
  Route(scans);

  for (std::size_t i = 0; i < m_traces.size(); ++i) {
    m_batch.Begin(m_batch.Traces()[i], m_router.ScansOn(m_traces[i].route));
  }
  m_cycle = m_device.GetScanIndex(scans.first).CycleNumber;
  for (Trace* trace : m_compoundTraces) ResumeGroup(*trace);

  // The scans are the run's, so their records follow one another from that of the first.
  const int firstRecord = m_device.RecordOf(scans.first).value_or(-1);
  for (int i = 0; i < scans.Count(); ++i) {
    const auto routes = m_router.RoutesOf(i);
    if (routes.empty() && m_compoundTraces.empty()) continue;
    SelectScan(scans.ScanAt(i), firstRecord < 0 ? -1 : firstRecord + i);
    NoteCycle();
    if (m_index.NumberOfPackets >= 0 && Fetch(routes)) AddScan(routes);
  }
  for (const TraceBatch::Trace& request : m_batch.Traces()) m_batch.End(request);
}

void MSChroBuilder::Plan(const TraceBatch::Trace& request) {
  CRawChro& chro = *request.chro;
  Trace& trace =
      m_traces.emplace_back(Trace{&chro, chro.GetRawChroType(), request.from,
                                  std::max(0.0, chro.GetTraceDelay()), chro.GetMassRangeArray()});
  CFilter filter;
  if (IsMSTraceType(trace.type) && chro.GetFilter()) filter = *chro.GetFilter();
  m_device.SetPrecursorTolerance(filter);
  m_filters.push_back(filter);
  trace.route = m_router.Add(std::move(filter));
  if (trace.route == m_tracesOnRoute.size()) m_tracesOnRoute.emplace_back();

  if (trace.type != ChroTraceTypes::MassRange) {
    if (!chro.GetCompoundNames().IsEmpty()) m_compoundTraces.push_back(&trace);
  } else if (trace.ranges.empty()) {
    return;
  } else {
    for (_mass_range& range : trace.ranges) {
      if (!(std::abs(range.high - range.low) < kNoWidth)) continue;
      range = {range.low - SingleMassHalfWidth(), range.high + SingleMassHalfWidth()};
    }
  }
  m_tracesOnRoute[trace.route].push_back(&trace);
}

// The same filters route the scans alike, and number their routes alike.
void MSChroBuilder::Route(ScanSpan scans) {
  const std::shared_ptr<const LastRoutes>& last = m_device.m_lastRoutes;
  if (last && last->Serve(m_filters, scans)) {
    m_router = last->router;
    return;
  }
  m_router.Route(m_device, scans);
  m_device.m_lastRoutes =
      std::make_shared<const LastRoutes>(LastRoutes{m_filters, scans, m_router});
}

double MSChroBuilder::SingleMassHalfWidth() {
  if (const double own = m_device.RunHeader().MassResolution(); own > kNoWidth) return own;
  if (!m_halfWidth)
    m_halfWidth = CDoubleValKey(GetMassSpecDefaultsKey(), u"Mass Resolution").Value();
  return *m_halfWidth;
}

// The last call may have ended in the middle of a cycle.
void MSChroBuilder::ResumeGroup(Trace& trace) {
  for (int reading = trace.chro->GetNumReadings() - 1; reading >= 0 && !trace.group; --reading) {
    const int scan = trace.chro->ConvertArrToScanIndex(reading);
    SelectScan(scan, m_device.RecordOf(scan).value_or(-1));
    if (m_index.CycleNumber != m_cycle) return;
    if (IsOfCompounds(trace)) trace.group = reading;
  }
}

void MSChroBuilder::NoteCycle() {
  if (m_index.CycleNumber == m_cycle) return;
  m_cycle = m_index.CycleNumber;
  for (Trace* trace : m_compoundTraces) trace->group.reset();
}

void MSChroBuilder::SelectScan(int scan, int record) {
  m_scan = scan;
  m_index = m_device.IndexRecord(record);
  m_event.reset();
  m_points.reset();
}

// Whatever can fail comes before the first reading, so a scan whose points are damaged is missing
// from all traces.
bool MSChroBuilder::Fetch(std::span<const std::uint32_t> routes) {
  try {
    ListWindows(routes);
    bool needsPoints = false;
    for (const Trace* trace : m_otherTraces) needsPoints |= NeedsPoints(*trace);
    if (!needsPoints && m_windows.empty()) return true;
    m_device.SetRefFlag(m_keepReferencePeaks);
    if (needsPoints || !SumWindows()) m_points = m_device.OpenPoints(m_index, m_keepReferencePeaks);
    return true;
  } catch (const CException&) {
    return false;
  }
}

void MSChroBuilder::ListWindows(std::span<const std::uint32_t> routes) {
  if (std::ranges::equal(routes, m_routes)) return;
  m_routes.assign(routes.begin(), routes.end());
  m_windows.clear();
  m_otherTraces.clear();
  for (const std::uint32_t route : routes) {
    for (Trace* trace : m_tracesOnRoute[route]) {
      if (trace->type != ChroTraceTypes::MassRange) {
        m_otherTraces.push_back(trace);
        continue;
      }
      trace->firstWindow = m_windows.size();
      for (const auto [low, high] : trace->ranges) m_windows.push_back({low, high});
    }
  }
}

/// The short way, for FT centroids.
bool MSChroBuilder::SumWindows() {
  if (FormatOf(m_index.PacketType) != PacketFormat::FTCentroid) return false;
  if (!m_windowSums) {
    CPeakData& packets = m_device.m_packets;
    const File* file = packets.FileTooLargeToMapHandle();
    // The first chromatogram in a view of the packets finds its pages untouched, and a fault
    // costs more than reading what the sums look at, so it reads the file. Later ones read the
    // view: the second takes the faults once, and those after it find the pages mapped.
    const std::uint64_t view = packets.ViewsTaken();
    if (!file && m_device.m_windowsSummedInView != view) file = m_device.Source().file.get();
    m_device.m_windowsSummedInView = view;
    if (file) {
      m_windowSums.emplace(*file, packets.MSDataOffset(), m_keepReferencePeaks != 0);
    } else {
      m_windowSums.emplace(packets.GetRawIndexPointer(), m_keepReferencePeaks != 0);
    }
  }
  return m_windowSums->Sum(m_index, m_windows);
}

bool MSChroBuilder::NeedsPoints(const Trace& trace) {
  switch (trace.type) {
    case ChroTraceTypes::BasePeak: return !trace.ranges.empty();
    case ChroTraceTypes::NeutralFragment: return PrecursorFor(trace) != 0;
    default: return false;
  }
}

const CScanEvent* MSChroBuilder::Event() {
  if (!m_event) m_event = m_device.ReadableScanEvent(m_eventScratch, m_index);
  return *m_event;
}

// Filters have sent the scan past the traces that they would have needed its event for.
bool MSChroBuilder::LooksAtDamagedEvent(const Trace& trace) {
  const bool ofCompounds =
      trace.type != ChroTraceTypes::MassRange && !trace.chro->GetCompoundNames().IsEmpty();
  return (ofCompounds || TakesPrecursorFromEvent(trace)) && !Event();
}

bool MSChroBuilder::IsOfCompounds(const Trace& trace) {
  const CStringArray& names = trace.chro->GetCompoundNames();
  return !names.IsEmpty() && Event() && Event()->TestCompoundNames(names);
}

bool MSChroBuilder::TakesPrecursorFromEvent(const Trace& trace) const {
  return trace.type == ChroTraceTypes::NeutralFragment && trace.chro->GetFragmentMass() != 0 &&
         !FilterPrecursorOf(*trace.chro);
}

/// 0 when the scan cannot show the trace's fragment.
double MSChroBuilder::PrecursorFor(const Trace& trace) {
  if (trace.chro->GetFragmentMass() == 0) return 0;
  if (const std::optional<double> named = FilterPrecursorOf(*trace.chro)) return *named;
  const CScanEvent* event = Event();
  if (!event || event->MSOrder() < SFMSOrder::MS2 || event->Reactions().empty()) return 0;
  return event->Reactions().back().PrecursorMass();
}

void MSChroBuilder::AddScan(std::span<const std::uint32_t> routes) {
  const Trace* lastOther = nullptr;
  for (const std::uint32_t route : routes) {
    for (Trace* trace : m_tracesOnRoute[route]) {
      if (m_scan < trace->from || LooksAtDamagedEvent(*trace)) continue;
      if (trace->type == ChroTraceTypes::MassRange) {
        AddMassRanges(*trace);
      } else {
        AddOther(*trace);
        if (!lastOther || trace > lastOther) lastOther = trace;
      }
    }
  }
  // Clients count on the scans that they read next agreeing with the trace.
  if (lastOther) m_device.SetRefFlag(lastOther->chro->IncludeReference());
}

void MSChroBuilder::AddMassRanges(const Trace& trace) {
  _kv_data_peak total;
  if (m_points) {
    for (const _mass_range& range : trace.ranges) AddSum(total, *m_points, range);
  } else {
    for (const _kv_data_peak& sum : m_windowSums->Of(trace.firstWindow, trace.ranges.size())) {
      AddSum(total, sum);
    }
  }
  _kv_data_peak& reading = AppendReading(*trace.chro, m_scan, m_index.StartTime + trace.delay);
  reading.intensity = total.intensity;
  reading.extra.mass = total.extra.mass;
  reading.flags = total.flags;
  // The readings of many traces are written side by side, more streams than the processor
  // follows. A line that the trace will write in a few scans is asked for now, so as not to wait
  // for it then.
  __builtin_prefetch(
      reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&reading) + 2 * kCacheLine),
      1);
}

void MSChroBuilder::AddOther(Trace& trace) {
  CRawChro& chro = *trace.chro;
  const bool ofCompounds = IsOfCompounds(trace);
  int position = chro.GetNumReadings();
  if (ofCompounds && trace.group) {
    position = *trace.group;
  } else {
    const bool ownMass = trace.type == ChroTraceTypes::BasePeak && !trace.ranges.empty();
    AppendReading(chro, m_scan, m_index.StartTime + trace.delay).extra.mass =
        ownMass ? 0.0F : static_cast<float>(m_index.BasePeakMass);
    if (ofCompounds) trace.group = position;
  }

  _kv_data_peak& reading = chro.GetReadings()[position];
  m_device.SetRefFlag(chro.IncludeReference());
  switch (trace.type) {
    case ChroTraceTypes::TIC: return AddTIC(reading);
    case ChroTraceTypes::BasePeak: return TakeBasePeak(reading, trace);
    case ChroTraceTypes::NeutralFragment: return TakeFragment(reading, trace);
    default: return;
  }
}

void MSChroBuilder::AddTIC(_kv_data_peak& reading) {
  // The stored total of such a scan includes its reference peaks.
  if (IsPlain(m_index.PacketType, PacketFormat::HighResCentroid) && !m_device.GetRefFlag()) {
    AddAllPoints(reading, *std::unique_ptr<CRawScan>(m_device.GetScan(m_index)));
  } else {
    reading.intensity += m_index.TIC;
  }
}

void MSChroBuilder::TakeBasePeak(_kv_data_peak& reading, const Trace& trace) {
  if (trace.ranges.empty()) {
    reading.intensity = m_index.BasePeakIntensity;
    return;
  }
  const PacketFormat format = FormatOf(m_index.PacketType);
  const bool isFT = format == PacketFormat::FTCentroid || format == PacketFormat::FTProfile;
  if (!isFT || m_device.GetRefFlag()) {
    // Of KR centroids, a trace that includes reference peaks takes its base peak among all points,
    // even if the sums leave them out; one that leaves them out, among those that the sums count.
    const auto* kr = trace.chro->IncludeReference() != 0
                         ? nullptr
                         : dynamic_cast<const CKRCentPackets*>(m_points.get());
    for (const _mass_range& range : trace.ranges) {
      kr ? TakeLargestKept(reading, *kr, range) : TakeLargestPoint(reading, *m_points, range);
    }
    return;
  }
  const auto without = m_keepReferencePeaks ? m_device.OpenPoints(m_index, 0) : nullptr;
  const auto& labels = dynamic_cast<const CKRFTBasePackets&>(without ? *without : *m_points);
  for (const _mass_range& range : trace.ranges) TakeLargestLabel(reading, labels, range);
}

void MSChroBuilder::TakeFragment(_kv_data_peak& reading, const Trace& trace) {
  const double precursor = PrecursorFor(trace);
  if (precursor == 0) return;
  const double mass = precursor - trace.chro->GetFragmentMass();
  const float basePeakMass = reading.extra.mass;
  TakeLargestPoint(reading, *m_points, {mass - kFragmentHalfWidth, mass + kFragmentHalfWidth});
  reading.extra.mass = basePeakMass;
}

}  // namespace Vexmoor::detail

namespace Vexmoor {

std::unique_ptr<CPeakPackets> CVirtualMS::OpenPoints(_kv_scan_index index,
                                                     int keepReferencePeaks) const {
  const CPeakData::ReadingAs reading(m_packets, index.PacketType, IsWriter());
  return std::unique_ptr<CPeakPackets>(m_packets.GetPacketPtr(index, 0, this, keepReferencePeaks));
}

void CVirtualMS::GetChro(CRawChro* const* traces, int count, int* added, int rebuild, int first,
                         int last) {
  const detail::TraceBatch batch(traces, count, added, rebuild != 0, ScansBetween(first, last));
  if (batch.Traces().empty()) return;
  detail::MSChroBuilder(*this, batch, traces[0] ? traces[0]->IncludeReference() : 0).Build();
}

void CVirtualMS::CalcChro(CRawChro* trace, ChroTraceOperator op, const CRawChro* other,
                          bool allowNegative) {
  if (!trace || !other) return;
  detail::CombineTraces(*trace, op, *other, allowNegative);
  trace->FilterMassPrecision(FilterMassPrecision());
}

}  // namespace Vexmoor

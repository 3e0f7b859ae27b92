// The filters and chromatograms of an MS device.
#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "support/runs.h"
#include "support/scan_events.h"
#include "support/stored_scans.h"
#include "support/traces.h"
#include "support/world.h"
#include "vexmoor/raw/devices/trace_batch.h"

namespace Vexmoor::test {
namespace {

using enum ChroTraceTypes;
using testing::ElementsAre;
using testing::IsEmpty;
using Ranges = std::vector<_mass_range>;

/// A run that is being acquired, and a reader of it.
class MSRun : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteHeaders(m_ms)); }

  /// Publishes the next scan, of `RunScan`'s points, after `change` has had its way with it.
  void Add(const std::function<void(RunScan&)>& change = {}, int packetType = 1) {
    // The number follows from the scans already written, so a test that mixes the ways of adding
    // scans keeps them consecutive.
    RunScan scan(m_ms.NumScanIndexes() + 1, packetType);
    if (change) change(scan);
    ASSERT_TRUE(WriteScan(m_ms, scan));
  }
  // With the default index the event is the scan's own and tied to none of the method's.
  void Add(const CScanEvent& event, int scanTypeIndex = kNoScanTypeIndex) {
    Add([&](RunScan& scan) {
      scan.event = event;
      scan.index.ScanTypeIndex = scanTypeIndex;
    });
  }
  /// One that has no event of its own.
  void AddOfMethod(int scanTypeIndex) {
    // Only the index is written, without data or event. The scan's event is then the one that the
    // method holds under this number.
    const _kv_scan_index index{.ScanTypeIndex = scanTypeIndex, .PacketType = 1};
    ASSERT_TRUE(m_ms.WriteInstScanIndex(&index));
  }
  void WriteMethod(std::vector<std::pair<int, CScanEvent>> events) {
    CMSScanEvents method;
    for (auto& [index, event] : events) method.Insert(&event, index, 0);
    ASSERT_TRUE(m_ms.WriteScanEventData(&method));
  }

  CRawfile& Live() {
    // The reader is kept between calls and only refreshed, so successive calls show how one reader
    // takes in new scans.
    if (!m_reader) m_reader.emplace(m_raw.FileName());
    m_reader->ReMapViewOfFile();
    return *m_reader;
  }
  CRawfile& Sealed() {
    EXPECT_TRUE(m_raw.SaveToDisk(0));
    // The new reader replaces the one that Live handed out, so references to that one must not be
    // used afterwards. Later checks reach the sealed run through m_reader.
    return m_reader.emplace(m_raw.FileName());
  }

  // The order of the members matters: the device needs the document's name, and on destruction the
  // reader goes first and the document last.
  CRawfile m_raw{WorldName("run.raw"), 1};
  CVirtualMS m_ms{m_raw.FileName(), CVirtualMS::kNewController, 1};
  std::optional<CRawfile> m_reader;
};

std::vector<CString> FiltersOf(const CRawfile& raw, int first = -1, int last = -1) {
  QdraArray<CFilter> filters(1);
  raw.GetFilters(filters, first, last);
  std::vector<CString> texts;
  for (const CFilter& filter : filters) texts.push_back(filter.GetFilterString());
  return texts;
}

CScanEvent Named(CScanEvent event, const CString& name) {
  event.Name(name);
  return event;
}

// Every packet type, against brute force.

struct Window {
  double sum = 0;
  _kv_data_peak largest;
};

Window WindowOf(const RunScan& scan, const Ranges& ranges) {
  Window window;
  // The sum runs range by range, so a point that lies in two ranges would count twice.
  for (const _mass_range& range : ranges) {
    for (const _kv_data_peak& point : scan.Points()) {
      // The low end belongs to the range and the high end does not.
      if (point.mass < range.low || point.mass >= range.high) continue;
      window.sum += point.intensity;
      // Starts from intensity 0 and takes only larger values. The first of equal points stays, and
      // a window without a point above 0 keeps mass 0.
      if (point.intensity > window.largest.intensity) window.largest = point;
    }
  }
  return window;
}

class EveryType : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(EveryType, GivesTheFiltersAndChromatogramsOfBruteForce) {
  const auto [type, large] = GetParam();
  constexpr int kScans = 9;
  // The 11 MiB of filler make the file too large to map, so each packet type is tried both ways.
  CRawfile raw(WriteRun("run.raw", type, kScans, large ? 11 << 20 : 0));
  ASSERT_EQ(raw.FileTooLargeToMap(), large);

  QdraArray<CFilter> filters;
  raw.GetFilters(filters, -1, -1);
  // The events repeat every three scans, so each of the three filters selects every third scan.
  ASSERT_EQ(filters.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_THAT(ScanNumbers(Built(raw, Trace(TIC, {}, &filters[i]))),
                ElementsAre(i + 1, i + 4, i + 7));
  }

  // The second range spans both segments, and holds the last point.
  const Ranges ranges = {{100.15, 100.55}, {100.85, 103}};
  // A range of a single mass is widened by half a unit to either side, which makes it 100.35 to
  // 101.35, the window that the loop below computes by hand.
  const Ranges single = {{100.85, 100.85}};
  std::vector traces = {Trace(MassRange, ranges),
                        Trace(MassRange, single, &filters[1], 0.5),
                        Trace(BasePeak, ranges),
                        Trace(BasePeak),
                        Trace(TIC),
                        Trace(NeutralFragment)};
  // The fragment is sought at the precursor's mass less this one: 300 - 199.15 = 100.85, again
  // half a unit to either side.
  traces.back().SetFragmentMass(199.15);
  std::vector<CRawChro*> pointers;
  for (CRawChro& trace : traces) pointers.push_back(&trace);
  std::vector<int> added(traces.size());
  // All six traces are filled in one call, so kinds that need the points and kinds that need only
  // the index share the pass over the scans.
  raw.GetChro(pointers.data(), static_cast<int>(traces.size()), added.data(), 1, -1, -1);
  ASSERT_THAT(added, ElementsAre(kScans, 3, kScans, kScans, kScans, kScans));

  for (int number = 1; number <= kScans; ++number) {
    SCOPED_TRACE(number);
    const RunScan scan(number, type);
    const auto reading = [&](std::size_t trace) { return *traces[trace].GetReadings(number); };
    const Window window = WindowOf(scan, ranges);
    EXPECT_EQ(reading(0).intensity, window.sum);
    // A reading keeps its time in the mass member; the mass of the peak is in extra.
    EXPECT_EQ(reading(0).mass, scan.index.StartTime);
    EXPECT_EQ(reading(2).intensity, window.largest.intensity);
    EXPECT_NEAR(reading(2).extra.mass, window.largest.mass, 1e-4);
    // Without ranges the base peak comes from the scan's index, not from its points.
    EXPECT_EQ(reading(3).intensity, scan.index.BasePeakIntensity);
    EXPECT_EQ(reading(4).intensity, scan.index.TIC);
    EXPECT_NEAR(reading(4).extra.mass, scan.index.BasePeakMass, 1e-4);

    const Window fragment = WindowOf(scan, {{100.35, 101.35}});
    const bool of300 = number % 3 == 2;
    EXPECT_EQ(reading(5).intensity, of300 ? fragment.largest.intensity : 0);
    // Trace 1 has a filter and holds readings for these scans only, so it must not be looked up
    // for the others.
    if (!of300) continue;
    EXPECT_EQ(reading(1).intensity, fragment.sum);
    EXPECT_EQ(reading(1).mass, scan.index.StartTime + 0.5);
  }
  // Counts the nine scans that were looked at, not the three that passed the filter.
  EXPECT_EQ(traces[1].GetNumScansProcessed(), kScans);
}

INSTANTIATE_TEST_SUITE_P(MSChro, EveryType,
                         testing::Combine(testing::ValuesIn(kMSPacketTypes), testing::Bool()));

// Chromatograms.

TEST_F(MSRun, SumsHalfOpenRangesAndWidensSingleMassesByItsResolution) {
  ASSERT_TRUE(m_ms.WriteInstMassResolution(0.25, 0));
  Add();  // 38 at 100.25, 49 at 100.5, 60 at 100.75
  const CRawChro range = Built(Live(), Trace(MassRange, {{100.25, 100.75}}, nullptr, -1));
  // The point at 100.75 lies on the high end and is left out.
  EXPECT_EQ(range[0], (_kv_data_peak{38 + 49, 0.01, {100.5F, 1}}));
  // A resolution of 0.25 widens the single mass to 100.5 up to 101, which takes in 49 and 60 but
  // not the 38 at 100.25.
  EXPECT_EQ(Built(Live(), Trace(MassRange, {{100.75, 100.75}}))[0].intensity, 49 + 60);
  // A mass range trace without ranges gets no readings, whereas a channel that the device lacks
  // gets one of 0.
  EXPECT_EQ(Built(Live(), Trace(MassRange)).GetNumReadings(), 0);
  EXPECT_THAT(Intensities(Built(Live(), Trace(ChannelA))), ElementsAre(0));
}

TEST_F(MSRun, ExtendsATraceFromWhereItStopped) {
  const CFilter surveys = FilterFrom(u"ms");
  CRawChro trace = Trace(MassRange, {{100, 101}}, &surveys);
  EXPECT_EQ(Extend(Live(), trace), 0);
  ASSERT_TRUE(WriteScans(m_ms, 1, 8));
  // Surveys are scans 1, 4, 7 and so on. From scan 3 on, the eight scans hold 4 and 7, and the
  // upper bound of 1000 is cut to what exists.
  EXPECT_EQ(Extend(Live(), trace, 3, 1000), 2);
  EXPECT_EQ(Extend(Live(), trace), 0);
  ASSERT_TRUE(WriteScans(m_ms, 9, 20));
  // The trace has already passed scan 5, so an end before its position adds nothing.
  EXPECT_EQ(Extend(Live(), trace, -1, 5), 0);
  EXPECT_EQ(Extend(Live(), trace, -1, 13), 2);
  // Starting at 17 leaves out 14 to 16, and the survey in scan 16 is not made up for later.
  EXPECT_EQ(Extend(Live(), trace, 17, 19), 1);
  EXPECT_EQ(Extend(Live(), trace), 0);
  EXPECT_THAT(ScanNumbers(trace), ElementsAre(4, 7, 10, 13, 19));
  // The first scan is the one asked for, 3, not the one of the first reading, 4.
  EXPECT_EQ(trace.GetFirstScanIndex(), 3);

  trace = Built(Live(), trace, 9, 12);
  // Scans 9 to 12 count as processed although only 10 gave a reading. Extending therefore goes on
  // at 13 and finds 13, 16 and 19.
  EXPECT_EQ(trace.GetNumScansProcessed(), 4);
  EXPECT_EQ(Extend(Live(), trace), 3);
  EXPECT_TRUE(std::ranges::equal(trace.Readings(), Built(Live(), trace, 9).Readings()));
}

TEST_F(MSRun, FillsOnlyEnabledTracesAndRepeatsNoReading) {
  ASSERT_TRUE(WriteScans(m_ms, 1, 4));
  // The final 0 disables the trace.
  CRawChro disabled(TIC, nullptr, 0, 0);
  CRawChro fresh = Trace(TIC);
  CRawChro ahead = Built(Live(), Trace(TIC), 1, 3);
  const std::array<CRawChro*, 4> traces = {nullptr, &disabled, &fresh, &ahead};
  // The nines show that the count is written for the null and the disabled trace as well.
  std::array added = {9, 9, 9, 9};
  Live().GetChro(traces.data(), 4, added.data(), 0, -1, -1);
  // The third trace is new and takes all four scans; the last already holds 1 to 3 and takes only
  // scan 4.
  EXPECT_THAT(added, ElementsAre(0, 0, 4, 1));
  EXPECT_THAT(ScanNumbers(ahead), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(disabled.GetReadings(), nullptr);
}

TEST_F(MSRun, GathersACyclesScansOfACompoundInOneReadingAlsoAcrossCalls) {
  CRawChro followed = Trace(TIC);
  followed.SetCompoundNames({u"CAFFEINE"});
  // Copied while it has no readings, so that the same request can be built in one go at the end.
  const CRawChro request = followed;
  for (const char16_t* name :
       {u"Caffeine", u"Caffeine", u"Caffeine", u"Caffeine", u"", u"Caffeine"}) {
    Add([&](RunScan& scan) {
      scan.event.Name(name);
      // Powers of two, 1 to 32, so that each sum shows which scans went into it.
      scan.index.TIC = 1 << m_ms.NumScanIndexes();
    });
    Extend(Live(), followed);
  }
  // A cycle is three scans. Scans 1 to 3 give 7; 4 and 6 share one reading of 40, although scan 5,
  // which has no name, put its own reading of 16 between them.
  EXPECT_THAT(Intensities(followed), ElementsAre(1 + 2 + 4, 8 + 32, 16));
  EXPECT_THAT(ScanNumbers(followed), ElementsAre(1, 4, 5));
  EXPECT_TRUE(std::ranges::equal(followed.Readings(), Built(Live(), request).Readings()));
}

TEST_F(MSRun, LeavesReferencePeaksOutUnlessATraceIncludesThem) {
  CRawScan whole(1, nullptr);
  // The same two peaks are given as points and as labels, each with its own flag for a reference,
  // since the scan is stored below in two packet types.
  const std::array<_kv_data_peak, 2> points = {
      {{.intensity = 10, .mass = 200}, {.intensity = 90, .mass = 201, .flags = kPeakReference}}};
  const std::array<LabelPeak, 2> labels = {
      {{.mass = 200, .intensity = 10}, {.mass = 201, .intensity = 90, .flags = kLabelReference}}};
  whole.SetReadings(PointArray(std::span<const _kv_data_peak>(points)), 0);
  whole.SetLabelPeaks(labels.data(), 2);
  for (const int type : {2, 20}) {
    const _kv_scan_index index{.PacketType = type, .TIC = 100};
    m_ms.InitializeScanIndex(0, type);
    ASSERT_TRUE(m_ms.WriteInstData(&whole) && m_ms.WriteInstScanIndex(&index));
  }

  const auto built = [&](ChroTraceTypes type, bool include) {
    CRawChro trace = Trace(type, {{100, 300}});
    trace.IncludeReference(include);
    trace = Built(Live(), trace);
    // The call leaves the trace's choice set on the reader's device.
    EXPECT_EQ(Live().GetVirtualMS()->GetRefFlag(), include);
    return Intensities(trace);
  };
  EXPECT_THAT(built(TIC, true), ElementsAre(100, 100));
  // For type 2 the reference's 90 is taken off the total of 100. For type 20 the total stays as
  // the index gives it, and only sums over ranges leave the reference out.
  EXPECT_THAT(built(TIC, false), ElementsAre(10, 100));
  EXPECT_THAT(built(MassRange, true), ElementsAre(100, 100));
  EXPECT_THAT(built(MassRange, false), ElementsAre(10, 10));
  EXPECT_THAT(built(BasePeak, true), ElementsAre(90, 90));
  EXPECT_THAT(built(BasePeak, false), ElementsAre(10, 10));
}

// The base peak of a range is the most intense of the points that the range's sum counts; a range
// whose points are none above 0 reads as one without points. A trace that includes reference peaks
// may take one, though the array's first leaves them out of the sums.
TEST_F(MSRun, TakesTheBasePeakOfARangeAmongThePointsThatItsSumCounts) {
  constexpr std::uint32_t kReference = 0x100000;  // In the peak-flag word of centroid 1.
  // The large peak lies outside the window of 499 to 501 and the one inside is negative, so the
  // sum is -50 and there is no base peak.
  const Peaks lowOutside = {Peak(150, 300), Peak(500, -50)};
  // The sum is 0 although a peak of 50 exists, so an empty sum must not be taken for an empty
  // range.
  const Peaks cancelling = {Peak(500, 50), Peak(500.5, -50)};
  const Peaks withReference = {Peak(500, 100), Peak(500.5, 900)};
  const int markedKR = MakePacketType(PacketFormat::KRCentroid, ScanKind::Centroid);
  const int otherKR = MakePacketType(PacketFormat::KRCentroid, ScanKind::Profile);
  const int markedFT = MakePacketType(PacketFormat::FTCentroid, ScanKind::Centroid);
  // Each case becomes one scan. With the reference in the sums but not in the base peak trace,
  // type 18 still reports 900, while type 20 goes by the trace's own choice and reports 100. The
  // last case flags centroid 1 without the reference bit, so it counts in full.
  const struct {
    int type;
    Peaks centroids;
    std::uint32_t word;
    bool firstIncludes, ownIncludes;  // Reference peaks, of the sums' trace and the base peak's.
    double sum, base;
    float mass;
  } cases[] = {
      {18, lowOutside, 0, false, false, -50, 0, 0},
      {20, lowOutside, 0, false, false, -50, 0, 0},
      {21, lowOutside, 0, false, false, -50, 0, 0},
      {18, cancelling, 0, false, false, 0, 50, 500},
      {20, cancelling, 0, false, false, 0, 50, 500},
      {21, cancelling, 0, false, false, 0, 50, 500},
      {18, withReference, kReference | 1, false, false, 100, 100, 500},
      {18, withReference, kReference | 1, true, true, 1000, 900, 500.5},
      {18, withReference, kReference | 1, false, true, 100, 900, 500.5},
      {18, withReference, kReference | 1, true, false, 1000, 900, 500.5},
      {markedKR, withReference, kReference | 1, false, false, 100, 100, 500},
      {otherKR, withReference, kReference | 1, false, false, 100, 100, 500},
      {markedKR, withReference, kReference | 1, false, true, 100, 900, 500.5},
      {20, withReference, kReference | 1, false, false, 100, 100, 500},
      {20, withReference, kReference | 1, true, true, 1000, 900, 500.5},
      {20, withReference, kReference | 1, false, true, 100, 900, 500.5},
      {20, withReference, kReference | 1, true, false, 1000, 100, 500},
      {markedFT, withReference, kReference | 1, false, false, 100, 100, 500},
      {18, withReference, 1, false, false, 1000, 900, 500.5},
  };
  for (const auto& c : cases) {
    BlobParts parts{.centroids = WideCentroids(c.centroids)};
    parts.ranges = {{100.0F, 600.0F}};
    if (c.word != 0) parts.peakFlags.U32(c.word);
    const Bytes blob = parts.Build();
    const _kv_scan_index index{.ScanTypeIndex = kNoScanTypeIndex, .PacketType = c.type};
    // Opens the scan under its packet type. The data has to follow, and the index entry comes last
    // because it publishes the scan.
    m_ms.InitializeScanIndex(0, c.type);
    ASSERT_TRUE(m_ms.WriteInstData(blob.View().data(), static_cast<int>(blob.size()), c.type));
    ASSERT_TRUE(m_ms.WriteInstScanIndex(&index));
  }

  CRawfile& raw = Sealed();
  for (int scan = 1; scan <= std::ssize(cases); ++scan) {
    // Scans count from 1 and the cases from 0.
    const auto& c = cases[scan - 1];
    SCOPED_TRACE(testing::Message()
                 << "type " << std::hex << c.type << ", case " << std::dec << scan);
    std::array traces = {Trace(MassRange, {{499, 501}}), Trace(BasePeak, {{499, 501}}),
                         Trace(BasePeak, {{600, 700}})};
    // The first trace of the array decides for the sums, so its setting is separate from that of
    // the two base peak traces.
    traces[0].IncludeReference(c.firstIncludes);
    traces[1].IncludeReference(c.ownIncludes);
    traces[2].IncludeReference(c.ownIncludes);
    // Bounded to the one scan and rebuilt, so each trace holds exactly the reading of this case.
    raw.GetChro(std::array{&traces[0], &traces[1], &traces[2]}.data(), 3, nullptr, 1, scan, scan);
    ASSERT_EQ(traces[1].GetNumReadings(), 1);
    EXPECT_EQ(traces[0][0].intensity, c.sum);
    EXPECT_EQ(traces[1][0].intensity, c.base);
    EXPECT_EQ(traces[1][0].extra.mass, c.mass);
    // No centroid lies between 600 and 700, and the reading is then 0 in both intensity and mass.
    EXPECT_EQ(traces[2][0].intensity, 0);
    EXPECT_EQ(traces[2][0].extra.mass, 0);
  }
}

// A reader's first chromatogram reads the file, and only as far as the sums look; later ones read
// its mapping in place.
TEST_F(MSRun, SumsFTCentroidsAlikeFromTheFileAndFromItsMapping) {
  constexpr std::uint32_t kReference = 0x100000;
  // A fixed seed, so every run of the test builds the same blobs.
  std::minstd_rand random(1);
  std::vector<Bytes> blobs;
  for (int scan = 0; scan < 120; ++scan) {
    // Every fifth scan stores its masses as 32-bit floats, the others as doubles; the flag in the
    // next line has to agree with what the loop writes.
    const bool wide = scan % 5 != 0;
    BlobParts parts{.flags = wide ? 0x10000U : 0U, .ranges = {}};
    std::uint32_t number = 0;
    for (int segment = 0; segment <= scan % 3; ++segment) {
      // The first forty scans have 0 to 39 centroids in each of their segments, which covers empty
      // and very short blocks. Later ones have up to 599.
      const auto count = static_cast<std::uint32_t>(scan < 40 ? scan : random() % 600);
      parts.ranges.emplace_back(100.0F, 200.0F);
      parts.centroids.U32(count);
      // The number runs on across the segments, because the flag words count the centroids of the
      // whole scan. A count of 0 skips the loop, and with it the divisions by count.
      for (std::uint32_t i = 0; i < count; ++i, ++number) {
        // Every seventh scan has its masses out of order, so a search that relies on sorted masses
        // would sum it wrongly.
        const bool unsorted = scan % 7 == 0;
        const double mass = 100 + 100.0 * (unsorted ? random() % count : i) / count;
        wide ? parts.centroids.F64(mass) : parts.centroids.F32(static_cast<float>(mass));
        parts.centroids.F32(static_cast<float>(1 + random() % 1000));
        const bool isReference = random() % 4 == 0;
        // Even scans carry a word for each centroid, odd ones only for the reference peaks, so a
        // word's position does not tell which centroid it belongs to.
        if (isReference || scan % 2 == 0) parts.peakFlags.U32(number | isReference * kReference);
      }
    }
    // Adds 0, 4000 or 8000 bytes that the sums have no need of, so that reading only as far as
    // needed differs from reading everything.
    parts.trailing.Zeros(random() % 3 * 4000);
    blobs.push_back(parts.Build());
  }
  blobs.push_back(Bytes(blobs[50]).Zeros(8));                      // longer than it says
  blobs.push_back(Bytes(blobs[50]).Overwrite(8, Bytes().U32(1)));  // centroids beyond their block
  blobs.push_back(Bytes(blobs[50]).Overwrite(28, Bytes().U32(1 << 28)));  // beyond the file
  for (const Bytes& blob : blobs) {
    const _kv_scan_index index{.ScanTypeIndex = kNoScanTypeIndex, .PacketType = 20};
    m_ms.InitializeScanIndex(0, 20);
    ASSERT_TRUE(m_ms.WriteInstData(blob.View().data(), static_cast<int>(blob.size()), 20));
    ASSERT_TRUE(m_ms.WriteInstScanIndex(&index));
  }

  const auto readingsOf = [](CRawfile& raw) {
    std::vector<_kv_data_peak> readings;
    // On a fresh reader the first round comes from the file and the rest from the mapping. The
    // last two rounds repeat the first two, so both ways can be compared.
    for (const bool includeReference : {false, true, false, true}) {
      // The first trace has its ranges in falling order and one starting below every mass, the
      // third reaches past the last mass, and the fourth is narrow.
      std::vector traces = {Trace(MassRange, {{150, 175}, {90, 101}}), Trace(TIC),
                            Trace(MassRange, {{199, 300}}), Trace(MassRange, {{125, 125.2}})};
      traces[0].IncludeReference(includeReference);
      std::vector<CRawChro*> pointers;
      for (CRawChro& trace : traces) pointers.push_back(&trace);
      raw.GetChro(pointers.data(), static_cast<int>(traces.size()), nullptr, 1, -1, -1);
      for (const CRawChro& trace : traces)
        std::ranges::copy(trace.Readings(), std::back_inserter(readings));
    }
    return readings;
  };
  const auto live = readingsOf(Live());
  // Four rounds of four traces over 123 scans, less one scan that gives no readings: 16 times 122,
  // or 1952.
  ASSERT_EQ(live.size(), 2 * 2 * 4 * (blobs.size() - 1));
  const auto half = static_cast<std::ptrdiff_t>(live.size() / 2);
  // Compares the rounds without and with references to their repeats, 976 readings each.
  EXPECT_TRUE(std::equal(live.begin(), live.begin() + half, live.begin() + half, live.end()));
  // Sealed replaces the live reader, but the readings were copied out and stay valid.
  EXPECT_EQ(live, readingsOf(Sealed()));
}

TEST_F(MSRun, GivesNoReadingForAScanWhosePointsAreNeededButDamaged) {
  Add();
  // The scan's packets claim far more points than a scan can have, while its index entry is in
  // order.
  const std::vector<std::byte> bytes(100'000);  // each counted as a point
  const _kv_scan_index overlong{.PacketType = 1};
  ASSERT_TRUE(m_ms.WriteInstDataPackets(bytes.data(), static_cast<int>(bytes.size()), 1, 1));
  ASSERT_TRUE(m_ms.WriteInstScanIndex(&overlong));
  Add();
  const CRawChro trace = Built(Sealed(), Trace(MassRange, {{100, 200}}));
  EXPECT_THAT(ScanNumbers(trace), ElementsAre(1, 3));
  // The damaged scan still counts as processed, so extending the trace would not come back to it.
  EXPECT_EQ(trace.GetNumScansProcessed(), 3);
  // A total is taken from the index, so the damage to the points does not matter here.
  EXPECT_THAT(ScanNumbers(Built(*m_reader, Trace(TIC))), ElementsAre(1, 2, 3));
}

// Memory that held other values, which a new array is likely to be made of.
void LeaveValuesInFreedMemory(std::size_t readings) {
  std::vector<std::unique_ptr<_kv_data_peak[]>> freed;
  // All 64 blocks are held at once and freed together on return. That leaves many freed blocks of
  // the requested size for the next array to be made of.
  for (int i = 0; i < 64; ++i) {
    auto& block = freed.emplace_back(new _kv_data_peak[readings]);
    std::memset(static_cast<void*>(block.get()), 0xA5, readings * sizeof(_kv_data_peak));
  }
}

// The room made for a reading that a damaged scan does not give holds zeros, as a new array would.
TEST_F(MSRun, LeavesZerosWhereNoReadingWasMade) {
  Add();
  const std::vector<std::byte> bytes(100'000);
  const _kv_scan_index overlong{.PacketType = 1};
  ASSERT_TRUE(m_ms.WriteInstDataPackets(bytes.data(), static_cast<int>(bytes.size()), 1, 1));
  ASSERT_TRUE(m_ms.WriteInstScanIndex(&overlong));
  Add();
  CRawfile& raw = Sealed();
  // Must come right before the trace is drawn, and with the same size of three readings, one for
  // each scan.
  LeaveValuesInFreedMemory(3);
  CRawChro drawn = Trace(MassRange, {{100, 200}});
  CRawChro* traces = &drawn;
  raw.GetChro(&traces, 1, nullptr, 1, -1, -1);
  ASSERT_EQ(drawn.GetNumReadings(), 2);
  ASSERT_EQ(drawn.GetAllocatedSize(), 3);
  // Two of the three places hold readings; the last one must not show the 0xA5 bytes.
  EXPECT_EQ(drawn.GetReadings()[2], _kv_data_peak{});
}

// Also when a device stops before it is done with the trace, as when it throws.
TEST(TraceBatches, ClearTheRoomOfATraceThatTheyDidNotEnd) {
  LeaveValuesInFreedMemory(10);
  CRawChro drawn = Trace(TIC);
  {
    CRawChro* traces = &drawn;
    const detail::TraceBatch batch(&traces, 1, nullptr, true, {1, 10});
    ASSERT_EQ(batch.Traces().size(), 1U);
    // Makes room for ten readings, of which the next line fills one. The batch then goes out of
    // scope with the trace still open, and its destructor has to clear the other nine.
    batch.Begin(batch.Traces()[0], 10);
    drawn.AppendReading().intensity = 7;
  }
  ASSERT_EQ(drawn.GetAllocatedSize(), 10);
  EXPECT_EQ(drawn.GetReadings()[0].intensity, 7);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(drawn.GetReadings()[i], _kv_data_peak{}) << i;
}

TEST_F(MSRun, CombinesTwoTraces) {
  for (const double tic : {10, 20, 15, 5}) Add([&](RunScan& scan) { scan.index.TIC = tic; });
  CRawfile& raw = Sealed();
  // Holds 20 and 15, the totals of scans 2 and 3. The range plays no part in a total and only
  // serves to be recognised in the result.
  const CRawChro other = Built(raw, Trace(TIC, {{1, 2}}), 2, 3);
  const auto combined = [&](ChroTraceOperator op, const CRawChro& operand, bool allowNegative) {
    CRawChro trace = Built(raw, Trace(TIC));
    raw.CalcChro(&trace, op, &operand, allowNegative);
    EXPECT_EQ(trace.GetOperator(), op);
    EXPECT_EQ(trace.GetMassRangeArray2(), operand.GetMassRangeArray());
    return Intensities(trace);
  };
  // Readings are paired by position, not by scan, and the result is as short as the shorter trace:
  // 10 + 20 and 20 + 15.
  EXPECT_THAT(combined(ChroTraceOperator::Plus, other, false), ElementsAre(30, 35));
  // The first difference, 10 - 20, is raised to 0 because negative values are not allowed.
  EXPECT_THAT(combined(ChroTraceOperator::Minus, other, false), ElementsAre(0, 5));
  // Without an operator the traces are subtracted as with Minus, here with the -10 kept.
  EXPECT_THAT(combined(ChroTraceOperator::None, other, true), ElementsAre(-10, 5));
  // An operand without readings leaves the trace as it was.
  EXPECT_THAT(combined(ChroTraceOperator::Minus, Trace(TIC), true), ElementsAre(10, 20, 15, 5));
}

// Filters and compounds.

TEST_F(MSRun, ListsTheDistinctFiltersOfItsScansSorted) {
  const CString first = u"+ c d Full ms2 500.00@cid35.00 [100.00-600.00]";
  const CString wider = u"+ c d Full ms2 500.00@cid35.00 [100.00-900.00]";
  const CString heavier = u"+ c d Full ms2 500.50@cid35.00 [100.00-600.00]";
  const CString survey = u"+ c Full ms [100.00-600.00]";
  const CString close = u"+ c d Full ms2 500.10@cid35.00 [100.00-600.00]";
  for (const CString& text : {heavier, wider, first, survey, close, survey}) Add(EventFrom(text));

  CRawfile& raw = Sealed();
  // Masses that differ by 0.1 are listed as one, so 500.10 disappears behind 500.00, while 500.50
  // and the wider range are listed separately.
  EXPECT_THAT(FiltersOf(raw), ElementsAre(survey, first, wider, heavier));
  // An end beyond the last scan is cut to it. Among scans 5 and 6 alone, 500.10 has no neighbour
  // to disappear behind.
  EXPECT_THAT(FiltersOf(raw, 5, 99), ElementsAre(survey, close));
  EXPECT_THAT(FiltersOf(raw, 0, 0), IsEmpty());

  // Traces whose filters differ only slightly do not share their scans.
  const CFilter low = FilterFrom(u"ms2 499.85");
  const CFilter high = FilterFrom(u"ms2 499.95");
  std::array traces = {Trace(TIC, {}, &low), Trace(TIC, {}, &high)};
  // Both filters accept 500.00, in scans 2 and 3. Scan 5 has 500.10, which is 0.15 from the high
  // filter and passes, but 0.25 from the low one and does not.
  raw.GetChro(std::array{&traces[0], &traces[1]}.data(), 2, nullptr, 1, -1, -1);
  EXPECT_THAT(ScanNumbers(traces[0]), ElementsAre(2, 3));
  EXPECT_THAT(ScanNumbers(traces[1]), ElementsAre(2, 3, 5));
}

const CString kPositive = u"+ c Full ms [100.00-600.00]";
const CString kNegative = u"- c Full ms [100.00-600.00]";
const CString kDependent = u"+ c d Full ms2 500.00@cid35.00 [100.00-600.00]";

TEST_F(MSRun, ListsItsMethodsEventsWhenNoScanHasItsOwn) {
  WriteMethod(
      {{0, EventFrom(kPositive)}, {1, EventFrom(kDependent)}, {1 << 16, EventFrom(kNegative)}});
  AddOfMethod(0);
  AddOfMethod(0);
  CRawfile& raw = Sealed();
  // Over the whole run the method's events are listed, even the negative one that no scan uses,
  // but not the dependent one.
  EXPECT_THAT(FiltersOf(raw), ElementsAre(kNegative, kPositive));
  // With bounds only the events of the scans within them count.
  EXPECT_THAT(FiltersOf(raw, 2, 2), ElementsAre(kPositive));
}

// A writer's method may come after its scans, and is then theirs.
TEST_F(MSRun, RoutesAWritersScansAgainOnceItsMethodComes) {
  AddOfMethod(0);
  AddOfMethod(0);
  const CFilter negative = FilterFrom(kNegative);
  const auto negatives = [&] {
    CRawChro trace = Trace(TIC, {}, &negative);
    CRawChro* traces = &trace;
    // Asks the writer's own device, which has to drop what it worked out about its scans when the
    // method arrives.
    m_ms.GetChro(&traces, 1, nullptr, 1, -1, -1);
    return ScanNumbers(trace);
  };
  const std::vector<int> before = negatives();
  WriteMethod({{0, EventFrom(kNegative)}});
  EXPECT_THAT(negatives(), ElementsAre(1, 2));
  EXPECT_NE(negatives(), before);
}

TEST_F(MSRun, TakesTheEventsOfDependentScansFromTheScans) {
  WriteMethod({{0, EventFrom(kPositive)},
               {1, EventFrom(u"+ c d Full ms2")},
               {1 << 16, EventFrom(kNegative)}});
  Add(EventFrom(kDependent), 1);
  AddOfMethod(0);
  Add(EventFrom(kDependent), 7);  // which the method lacks
  // While the run is live, the method's negative event is listed although no scan has used it yet.
  // Once the run is sealed, only events that occurred remain.
  EXPECT_THAT(FiltersOf(Live()), ElementsAre(kNegative, kPositive, kDependent));
  EXPECT_THAT(FiltersOf(Sealed()), ElementsAre(kPositive, kDependent));
  const CFilter filter = FilterFrom(u"ms2 500");
  // Scan 3 matches through its own event, although the method has nothing under number 7.
  EXPECT_THAT(ScanNumbers(Built(*m_reader, Trace(TIC, {}, &filter))), ElementsAre(1, 3));
}

TEST_F(MSRun, TellsApartEventsThatCompareAsEqualWhereAFilterDoes) {
  WriteMethod({{0, EventFrom(u"+ c d Full ms2")}});
  CScanEvent cid = EventFrom(kDependent);
  CScanEvent hcd = EventFrom(u"+ c d Full ms2 500.00@hcd35.00 [100.00-600.00]");
  // Without a valid energy the two events compare as equal and differ only in cid and hcd.
  // Anything that merges events by Compare alone would mix up their scans.
  for (CScanEvent* event : {&cid, &hcd}) event->Reaction(0).CollisionEnergyValid(0);
  ASSERT_EQ(cid.Compare(hcd), 0);
  const CFilter ofCid = FilterFrom(u"ms2 500@cid35");
  const CFilter ofHcd = FilterFrom(u"ms2 500@hcd35");

  // The second round adds scans after the reader has counted once, so the counts must grow with
  // the refresh.
  for (int round = 1; round <= 2; ++round) {
    for (const CScanEvent& event : {cid, hcd, hcd, EventFrom(kPositive)}) Add(event, 0);
    EXPECT_EQ(Live().CountScans(&ofCid, -1, -1), round);
    EXPECT_EQ(Live().CountScans(&ofHcd, -1, -1), 2 * round);
  }
  CRawfile& raw = Sealed();
  // The search starts behind the given scan: 3 matches the filter itself, and 6 is still the
  // answer.
  EXPECT_EQ(raw.GetNextScanIndex(3, &ofHcd), 6);
  EXPECT_EQ(raw.GetPrevScanIndex(8, &ofCid), 5);
  EXPECT_THAT(ScanNumbers(Built(raw, Trace(TIC, {}, &ofHcd))), ElementsAre(2, 3, 6, 7));
}

TEST_F(MSRun, NamesTheCompoundsOfItsMethodOrElseOfItsScans) {
  for (const char16_t* name : {u"B", u"", u"A", u"B"}) Add(Named(EventFrom(kPositive), name));
  Add(Named(EventFrom(kNegative), u"C"));
  CStringArray names = {u"stale"};
  Live().GetCompoundNames(names);
  // Names come in the order of their first use, each one once, and the empty name is left out.
  EXPECT_EQ(names, (CStringArray{u"B", u"A", u"C"}));
  Live().GetVirtualMS()->GetCompoundNames(names, u"- ms");
  EXPECT_EQ(names, CStringArray{u"C"});

  WriteMethod({{0, Named(EventFrom(kNegative), u"D")}, {1, EventFrom(kPositive)}});
  Live().GetCompoundNames(names);
  // As soon as a method exists its names replace those of the scans, and here an event without a
  // name is listed as empty.
  EXPECT_EQ(names, (CStringArray{u"D", u""}));
  Live().GetVirtualMS()->GetCompoundNames(names, u"- ms");
  EXPECT_EQ(names, CStringArray{u"D"});
}

}  // namespace
}  // namespace Vexmoor::test

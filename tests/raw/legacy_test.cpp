// Raw files below revision 25, as a client sees them.
#include <gmock/gmock.h>

#include <limits>
#include <memory>

#include "support/documents.h"
#include "support/old_raw_bytes.h"
#include "support/world.h"
#include "vexmoor/raw/legacy/ztr_scan_header.h"
#include "vexmoor/raw/live_data.h"
#include "vexmoor/raw/rawfile.h"

namespace Vexmoor::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Lines = std::vector<CString>;
using Trace = std::vector<std::pair<double, double>>;

// What the file's error code is expected to be when a count, a position or the length of an old
// file does not fit its contents.
constexpr UINT kCorrupted = 0xE00005DD;

// The name is the same on each call, so a new file replaces the last one. The loops below let
// their CRawfile go out of scope before they store the next file.
CString Put(const Bytes& bytes) {
  bytes.ToFile(WorldPath("old.raw"));
  return WorldName("old.raw");
}

CString Put(const OldRawFile& file) { return Put(file.Build()); }

/// Its mass ranges are not those of the scan headers, so a filter shows where it came from.
StoredMethod TwoSegments(std::array<int, 4> detectors = {}) {
  // The ranges 100-900, 120-500 and 200-210 appear in filters taken from the method, where the
  // scan headers give 50-400. A test can tell the two sources apart by this alone.
  const StoredMethodEvent survey{.ranges = {{100, 900}}};
  const StoredMethodEvent product{
      .scanMode = 1, .reactions = {{.mass = 445.5}}, .ranges = {{120, 500}}};
  // With polarity 0 and scan type 2 its filter reads "- ... Z ms". The c or p in between is not
  // set here but comes from the tune record of the segment.
  const StoredMethodEvent negative{.polarity = 0, .scanType = 2, .ranges = {{200, 210}}};
  return {.extDetInUse = detectors,
          .segments = {{.events = {survey, product}}, {.events = {negative}}}};
}

// Takes a scan number that counts from 1 and goes through the scan index, so the event may come
// from the method or from the scan header, as that index says.
CScanEvent EventOfScan(CRawfile& raw, int scan) {
  return raw.GetVirtualMS()->GetScanEvent(raw.GetScanIndex(scan));
}

// One text for each scan, in scan order and with repeats, built from the event of the scan and not
// from the filter list of the run.
Lines ScanFilters(CRawfile& raw) {
  Lines texts;
  for (int scan = 1; scan <= raw.NumScanIndexes(); ++scan) {
    const CScanEvent event = EventOfScan(raw, scan);
    CFilter filter;
    filter.ScanEventToFilter(&event);
    texts.push_back(filter.GetFilterString());
  }
  return texts;
}

// The filters the file itself lists for the whole run, which -1, -1 selects. Scans with equal
// filters share one entry, so this can be shorter than ScanFilters.
Lines RunFilters(CRawfile& raw) {
  QdraArray<CFilter> filters;
  raw.GetFilters(filters, -1, -1);
  Lines texts;
  for (const CFilter& filter : filters) texts.push_back(filter.GetFilterString());
  return texts;
}

// Compares exactly, as pairs of time and intensity, so expected values must be representable as
// doubles or come from the same arithmetic.
Trace TraceOf(CRawfile& raw, ChroTraceTypes type, const CFilter* filter = nullptr) {
  CRawChro chro(type, filter, 0, 1);
  chro.IncludeReference(true);  // or the totals of high-resolution scans are summed anew
  CRawChro* traces[] = {&chro};
  raw.GetChro(traces, 1, nullptr, 1, -1, -1);
  Trace trace;
  // A chromatogram point keeps its time in the mass field: the second scan, which starts at 1 with
  // a total of 2000, gives {1, 2000}.
  for (const _kv_data_peak& point : chro.Readings())
    trace.emplace_back(point.mass, point.intensity);
  return trace;
}

/// Each label with its value behind it.
Lines Listed(const auto& list) {
  CStringArray labels;
  CStringArray values;
  EXPECT_TRUE(list(labels, values));
  Lines lines;
  // Nothing is put between the two, so the colon in the expected lines is part of what the library
  // gives. Headings and spacer lines are entries too and keep their place.
  for (int i = 0; i < labels.GetSize(); ++i) lines.push_back(labels[i] + values[i]);
  return lines;
}

// The pack `out...` holds the two arrays of Listed, which puts them between the scan number and
// the device. Scans count from 1 here.
Lines Trailer(CRawfile& raw, int scan) {
  return Listed(
      [&](auto&... out) { return GetTrailerExtraDataAtScan(scan, out..., raw.GetVirtualMS()); });
}

// Segments count from 0 here, unlike the "Scan Segment" that a trailer shows, which counts from 1.
Lines Tune(CRawfile& raw, int segment) {
  return Listed(
      [&](auto&... out) { return GetTuneDataAtSegment(segment, out..., raw.GetVirtualMS()); });
}

Lines Status(CRawfile& raw, double time) {
  return Listed(
      [&](auto&... out) { return GetStatusLogAtTime(time, nullptr, out..., raw.GetVirtualMS()); });
}

// Runs each test for both ends of the revisions tried, with and without an instrument method. The
// method decides where scan events come from and which analog channels exist, so many expectations
// branch on HasMethod.
class OldRevision : public testing::TestWithParam<std::tuple<WORD, bool>> {
 protected:
  static bool HasMethod() { return std::get<1>(GetParam()); }
  // Builds a new description on each call, so a test can change its scans, tune data or method
  // before storing it.
  static OldRawFile File() {
    // One tune record for each segment. With a method, dataType 1 makes the events of the first
    // segment centroid and the default record makes that of the second profile: the c and p of the
    // filters expected below.
    OldRawFile file{.revision = std::get<0>(GetParam()), .tuneData = {{.dataType = 1}, {}}};
    if (HasMethod()) file.method = TwoSegments();
    return file;
  }
};

TEST_P(OldRevision, GivesItsScansFiltersAndTotals) {
  const OldRawFile file = File();
  CRawfile raw(Put(file));
  ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
  EXPECT_EQ(raw.SeqRow().SampleName(), u"Sample 7");
  EXPECT_EQ(raw.RawfileInfo().UserLabel(0), u"Study");
  ASSERT_EQ(raw.GetVirtualDeviceType(), VirtualDeviceType::MS);
  ASSERT_EQ(raw.NumScanIndexes(), 3);

  raw.GetVirtualMS()->SetRefFlag(1);
  // Scan numbers count from 1 and `file.scans` from 0. The packet type of each scan picks the
  // sample whose peaks must come back, segment by segment.
  for (int number = 1; number <= 3; ++number) {
    const std::unique_ptr<CRawScan> scan(raw.GetScan(number));
    std::vector<Peaks> segments;
    for (int i = 0; i < scan->GetNumSegments(); ++i)
      segments.emplace_back(scan->Readings(i).begin(), scan->Readings(i).end());
    EXPECT_EQ(segments, SampleScan(file.scans[number - 1].packetType).segments) << number;
  }
  // The trailer offset counts from 0, so it is 1 for scan 2. The type index is 1 for the second
  // event of the first segment, or -1 if there is no method to point into. The data of scan 2
  // begins right behind that of scan 1, hence the offset.
  const _kv_scan_index second{.TrailerOffset = 1,
                              .ScanTypeIndex = HasMethod() ? 1 : -1,
                              .ScanNumber = 2,
                              .PacketType = 2,
                              .NumberOfPackets = SampleScan(2).index.NumberOfPackets,
                              .StartTime = 1,
                              .TIC = 2000,
                              .BasePeakIntensity = 4e9,
                              .BasePeakMass = 200.5,
                              .LowMass = 50,
                              .HighMass = 400,
                              .DataOffset = std::ssize(SampleScan(1).bytes.View())};
  EXPECT_EQ(raw.GetScanIndex(2), second);

  // In scan order: the two events of the first segment, then the one of the second.
  const Lines ofMethod = {u"+ c Full ms [100.00-900.00]",
                          u"+ c Full ms2 445.50@cid35.00 [120.00-500.00]",
                          u"- p Z ms [200.00-210.00]"};
  // Here the ranges, the precursor and the energy are those stored with each scan. The third scan
  // is positive, where the method would have made it negative.
  const Lines ofHeaders = {u"+ c Full ms [50.00-400.00]",
                           u"+ c Full ms2 300.00@cid30.00 [50.00-400.00]",
                           u"+ p Full ms [50.00-400.00]"};
  const Lines& filters = HasMethod() ? ofMethod : ofHeaders;
  EXPECT_EQ(ScanFilters(raw), filters);
  // The order of the run's list is left open, while ScanFilters above must match scan by scan.
  EXPECT_THAT(RunFilters(raw), testing::UnorderedElementsAreArray(filters));

  const CFilter products = FilterFrom(u"ms2");
  EXPECT_EQ(TraceOf(raw, ChroTraceTypes::TIC), (Trace{{0.5, 1000}, {1, 2000}, {1.5, 3000}}));
  // Scan 2 is the ms2 scan by the method as well as by its header, so the filtered trace is the
  // same for all parameters.
  EXPECT_EQ(TraceOf(raw, ChroTraceTypes::TIC, &products), (Trace{{1, 2000}}));
  // 1.1 falls between scan 2, which starts at 1, and scan 3, which starts at 1.5.
  EXPECT_EQ(raw.FindScanPosition(1.1), 2);
}

TEST_P(OldRevision, GivesItsTrailersStatusAndTuneData) {
  OldRawFile file = File();
  file.scans[1].sourceCid = -2.5F;
  // 0x80 shows as the averaged scan in the trailer of scan 2 and 0x01 as the subtracted background
  // in that of scan 3, so each of the two lines is seen both as Yes and as No.
  file.scans[1].processingFlags = 0x80;
  file.scans[2].processingFlags = 0x01;
  // 0.49 is just too small for centroid and shows as Profile; a value of 0.5 gives centroid in
  // FollowTheMethod. The number is stored as a fraction but read as a switch.
  file.tuneData[1] = {.dataType = 0.49, .source = 4, .polarity = 0};
  CRawfile raw(Put(file));

  EXPECT_THAT(
      Trailer(raw, 2),
      ElementsAre(u"Micro Scan Count:3", u"Ion Injection Time (ms):12.50", u"Scan Segment:1",
                  u"Scan Event:2", u"Elapsed Scan Time (sec):0.75", u"API Source CID Energy:-2.50",
                  u"Resolution:High", u"Average Scan by Inst:Yes", u"BackGd Subtracted by Inst:No",
                  u"Charge State:200"));
  EXPECT_THAT(Trailer(raw, 3), IsSupersetOf(Lines{u"Scan Segment:2", u"Average Scan by Inst:No",
                                                  u"BackGd Subtracted by Inst:Yes"}));
  EXPECT_EQ(raw.GetVirtualMS()->TrailerExtraDataSize(), 26);

  // Time 0 lies before the first record, which is at 0.5, and still gives a record rather than a
  // failure.
  EXPECT_THAT(Status(raw, 0), Contains(u"Source Voltage (kV):212.00"));
  EXPECT_EQ(raw.GetVirtualMS()->GetStatusLogTime(0, nullptr), 0.5);

  ASSERT_EQ(raw.NumTuneData(), 2);
  EXPECT_EQ(raw.TuneData(0).size(), 236U);
  // The numbers listed all differ and do not simply rise, 104.00 standing between 48.00 and 56.00,
  // so a value taken from the wrong field cannot pass unnoticed.
  EXPECT_THAT(
      Tune(raw, 0),
      ElementsAre(u"Capillary Temp (C):0.00", u"APCI Vaporizer Temp (C):8.00",
                  u"Source Voltage (kV):16.00", u"Source Current (uA):24.00",
                  u"Sheath Gas Flow ():32.00", u"Aux Gas Flow ():40.00",
                  u"Capillary Voltage (V):48.00", u"Tube Lens Offset (V):104.00",
                  u"Octapole RF Amplifier (Vp-p):56.00", u"Octapole 1 Offset (V):64.00",
                  u"Octapole 2 Offset (V):72.00", u"InterOctapole Lens Voltage (V):80.00",
                  u"Trap DC Offset Voltage (V):88.00", u"Multiplier Voltage (V):96.00",
                  u"Maximum Ion Time (ms):200.00", u"Ion Time (ms):208.00", u"Data Type:Centroid",
                  u"Source Type:EI", u"Polarity:Positive", u"Zoom Micro Scans:152",
                  u"Zoom AGC Target:168.00", u"Full Micro Scans:156", u"Full AGC Target:176.00",
                  u"SIM Micro Scans:160", u"SIM AGC Target:184.00", u"MSn Micro Scans:164",
                  u"MSn AGC Target:192.00"));
  EXPECT_THAT(Tune(raw, 1),
              IsSupersetOf(Lines{u"Data Type:Profile", u"Source Type:APCI", u"Polarity:Negative"}));
}

// Stores two files in turn: one whose method names no channel, then one where the method names one
// channel and the readings bring in another.
TEST_P(OldRevision, HasTheAnalogChannelsThatAreInUse) {
  OldRawFile file = File();
  file.scans[0].analog = {0.0117F, -5, 0, 0};
  // With a method that names no channel, readings of 0.0117 and -5 in the first scan bring none
  // in, and the mass spectrometer is the one controller. Without a method the analog inputs are
  // there as a second one.
  EXPECT_EQ(CRawfile(Put(file)).RawfileInfo().NumberOfVirtualControllers(), HasMethod() ? 1 : 2);

  // The method names B, and C shows a signal in the last scan.
  if (HasMethod()) file.method = TwoSegments({0, 1, 0, 0});
  file.scans[1].analog = {0, 0, 0.0078125F, 0};
  // This reading is enough to bring in C, though the method does not name it. It is 3/256, just
  // above the 0.0117 that channel A has in the first scan.
  file.scans[2].analog = {0, 0, 0.01171875F, 0};
  CRawfile raw(Put(file));
  CVirtualUV* inputs = raw.GetVirtualUV(VirtualDeviceType::MSAnalog);
  ASSERT_TRUE(inputs);
  // With a method the channels are B and C; without one all four are kept.
  const int channels = HasMethod() ? 2 : 4;
  // Two scans lie before the third, each with eight bytes a channel, so its data begins at 16
  // times the channels: 32 for two and 64 for four.
  const _kv_uv_scan_index third{.ScanNumber = 3,
                                .PacketType = 13,
                                .NumberOfPackets = 1,
                                .NumberOfChannels = channels,
                                .StartTime = 1.5,
                                .DataOffset = std::int64_t{16} * channels};
  EXPECT_EQ(raw.GetUVScanIndex(3), third);

  // The readings of such old instruments are scaled by 1000.
  EXPECT_EQ(TraceOf(raw, HasMethod() ? ChroTraceTypes::Analog1 : ChroTraceTypes::Analog2),
            (Trace{{0.5, -5000}, {1, 0}, {1.5, 0}}));
  // 0.0078125 and 0.01171875 are 1/128 and 3/256, exact in binary, and so are the products with
  // 1000. That lets the traces be compared for equality.
  EXPECT_EQ(TraceOf(raw, HasMethod() ? ChroTraceTypes::Analog2 : ChroTraceTypes::Analog3),
            (Trace{{0.5, 0}, {1, 7.8125}, {1.5, 11.71875}}));

  // The analog device has a run header of its own. It shares the end time of the run, but has no
  // status log, no tune data and no total, while that of the mass spectrometer keeps its 3000.
  const runheader& run = inputs->GetRunHeader();
  EXPECT_EQ(std::tuple(run.deviceType, run.deviceIndex, run.endTime),
            std::tuple(VirtualDeviceType::MSAnalog, 1, 1.5));
  EXPECT_EQ(std::tuple(run.numStatusLog, run.numTuneData, run.maxTIC), std::tuple(0, 0, 0.0));
  EXPECT_EQ(raw.GetVirtualMS()->GetRunHeader().maxTIC, 3000);
}

// Two revisions by two choices of method make four runs of each test. 24 is the last revision
// before 25, where the old format ends.
INSTANTIATE_TEST_SUITE_P(OldRawfile, OldRevision,
                         testing::Combine(testing::Values<WORD>(6, 24), testing::Bool()));

TEST(OldRawfile, IsFinishedAndNeverChanged) {
  // The 10 MiB of zeros behind the contents make the file longer than its data, so an end taken
  // from the length of the file would show.
  const Bytes bytes = OldRawFile{.method = TwoSegments()}.Build().Zeros(10 << 20);
  {
    // The inner scope destroys the CRawfile before the bytes are compared, so anything done on
    // closing is covered as well.
    CRawfile raw(Put(bytes));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
    EXPECT_FALSE(raw.FileTooLargeToMap());
    EXPECT_FALSE(raw.GetRunHeader().inAcquisition);
    // An old file does not grow, so there is nothing new to map. The 0 is an answer and not a
    // failure, as the error count below confirms.
    EXPECT_EQ(raw.ReMapViewOfFile(), 0);
    EXPECT_EQ(raw.GetVirtualMS()->ReMapViewOfFile(), 0);
    EXPECT_EQ(raw.GetErrorCount(), 0);

    const runheader& run = raw.GetRunHeader();
    EXPECT_EQ(run.numErrorLog, 1);
    // The expected end is a sum of positions in the run header, well short of the padded length,
    // and the first controller's offset is the same number.
    EXPECT_EQ(raw.EndOfFile(), 2 * run.packetPos + run.spectrumPos + run.statusLogPos);
    EXPECT_EQ(raw.RawfileInfo()[0].offset, raw.EndOfFile());

    const _kv_data_peak point = Peak(100, 1);
    // The packet is refused with 0. The two saves that follow must leave the file as it is, which
    // the comparison after the scope checks.
    EXPECT_EQ(raw.put_packet(&point, 1), 0);
    raw.SaveChanges();
    raw.SaveToDisk(0);
  }
  EXPECT_TRUE(Bytes::FromFile(WorldPath("old.raw")) == bytes);
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(OldRawfile, NumbersItsScansFromOne) {
  // The file says that its first scan is 5, but its three scans are still seen as 1 to 3 by both
  // devices.
  OldRawFile file{.firstScan = 5};
  file.scans[1].analog[0] = 2;
  CRawfile raw(Put(file));
  for (const auto type : {VirtualDeviceType::MS, VirtualDeviceType::MSAnalog}) {
    // Selects the device that the run header and start time below are asked of. The loop leaves
    // the analog device selected, which does not matter to Trailer, as that names the mass
    // spectrometer itself.
    ASSERT_TRUE(raw.SetVirtualDataObject(type, 1));
    EXPECT_EQ(raw.GetRunHeader().firstScan, 1);
    EXPECT_EQ(raw.GetRunHeader().lastScan, 3);
    EXPECT_EQ(raw.StartTime(2), 1);
  }
  EXPECT_EQ(TraceOf(raw, ChroTraceTypes::Analog1), (Trace{{0.5, 0}, {1, 2000}, {1.5, 0}}));
  EXPECT_THAT(Trailer(raw, 2), Contains(u"Scan Event:2"));
}

TEST(OldRawfile, MayHaveNoScansStatusOrTuneData) {
  CRawfile raw(Put(OldRawFile{
      .method = TwoSegments({1, 0, 0, 0}), .tuneData = {}, .scans = {}, .statusLog = {}}));
  ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
  const CVirtualMS& ms = *raw.GetVirtualMS();
  EXPECT_EQ(ms.NumScanIndexes(), 0);
  EXPECT_EQ(ms.NumTuneData(), 0);
  EXPECT_FALSE(ms.IsStatusLogExist());
  // 86 fields is the layout without the autosampler and pump readings. Those need a first record
  // that calls for them, and here there is none.
  EXPECT_EQ(ms.StatusLogHeader().NumFields(), 86);
  // The data type of a method event comes from the tune record of its segment, so without tune
  // data it stays open.
  EXPECT_EQ(ms.ScanEvents()[1].DataType(), SFScanData::Any);
  // The method names the first channel, and that alone makes the analog device exist, with an
  // empty trace for want of scans.
  ASSERT_TRUE(raw.GetVirtualUV(VirtualDeviceType::MSAnalog));
  EXPECT_THAT(TraceOf(raw, ChroTraceTypes::Analog1), IsEmpty());
}

TEST(OldRawfile, FailsToOpenWhenDamaged) {
  const OldRawFile file{.method = TwoSegments()};
  const Bytes whole = file.Build();
  // Changes one value in a copy of the sound file, so the cases do not build on each other. A file
  // that fails to open has no mass spectrometer to give.
  const auto errorWith = [&](std::size_t at, auto value) {
    CRawfile raw(Put(Bytes(whole).Put(at, value)));
    EXPECT_FALSE(raw.GetVirtualMS());
    return raw.GetErrorCode();
  };
  for (const std::size_t countOrPosition : {12, 16, 28, 36})
    EXPECT_EQ(errorWith(kHeaderBytes + countOrPosition, INT32_MAX), kCorrupted) << countOrPosition;
  // A negative number must be refused as well as one that is too large.
  EXPECT_EQ(errorWith(kHeaderBytes + 16, -1), kCorrupted);
  // Damage in the embedded method is reported with the method's own error, wrong format or later
  // revision, and not as a corrupted file.
  EXPECT_EQ(errorWith(file.MethodPos(), WORD{0}), DocumentError::kWrongFormat);
  EXPECT_EQ(errorWith(file.MethodPos() + 36, WORD{67}), DocumentError::kLaterRevision);

  constexpr std::size_t kErrorLogBytes = 8;
  // Cuts the file at lengths from the end of the header up to just before the error log, its last
  // eight bytes. The odd step lets the cuts fall at varying alignments without trying each length.
  for (std::size_t size = kHeaderBytes; size < whole.size() - kErrorLogBytes; size += 37)
    EXPECT_EQ(CRawfile(Put(whole.First(size))).GetErrorCode(), kCorrupted) << size;
}

// Scan events.

TEST(OldScanEvents, ComeFromTheHeaderWhereTheMethodHasNone) {
  StoredMethod method = TwoSegments();
  method.segments[0].events[1].ranges = {{20, 500}};  // reading puts a default event in its place
  method.segments[1].events[0].dependent = 1;
  // Headers count segments and events from 1. The first five scans name segment 0, event 0,
  // segment 3 of two, event 3 of two, and the event whose place a default one took; none of these
  // can be used. The sixth names the first event of the second segment, which exists.
  CRawfile raw(Put(OldRawFile{.method = method,
                              .scans = {{.segment = 0},
                                        {.event = 0},
                                        {.segment = 3},
                                        {.event = 3},
                                        {.event = 2},
                                        {.segment = 2}}}));
  // The index holds the segment in its upper 16 bits and the event in its lower ones, both from 0.
  // Segment 2, event 1 of the header is thus 0x10000.
  for (int scan = 1; scan <= 6; ++scan)
    EXPECT_EQ(raw.GetScanIndex(scan).ScanTypeIndex, scan == 6 ? 0x10000 : -1) << scan;
  // The sixth scan points into the method, but the event there is dependent, so what was scanned
  // is taken from the header. Otherwise a second, negative filter with the range 200-210 would be
  // listed.
  EXPECT_THAT(RunFilters(raw), ElementsAre(u"+ c Full ms [50.00-400.00]"));
}

TEST(OldScanEvents, ComeFromTheHeadersWhenAProcedureRanTheMethod) {
  const OldRawFile file{.method = StoredMethod()};
  const Bytes bytes = file.Build();
  const Bytes segmented = MSMethodBytes(24);
  // Finds where the segmented method lies in the stored file. The check below matters, since `at`
  // would otherwise be the end of the file and the splice meaningless.
  const auto found = std::ranges::search(bytes.View(), segmented.View());
  ASSERT_FALSE(found.empty());
  const auto at = static_cast<std::size_t>(found.begin() - bytes.View().begin());
  // Keeps the first 44 bytes of the method, changes the number at their start to 1 and puts the
  // fields of a procedure where the segments were. What followed the method in the file is then
  // appended unchanged.
  Bytes procedure = segmented.First(44).Put(0, 1).F64(10).String(u"").String(u"run").I32(0).I32(0);
  procedure.Append(bytes.From(at + segmented.size()));
  Bytes changed = bytes.First(at).Append(procedure);
  // The two positions point behind the method, so both move by the change in length. Were the new
  // method shorter, the unsigned difference would wrap, and the cast to DWORD still gives the
  // right sum.
  for (const std::size_t position : {kHeaderBytes + 28, kHeaderBytes + 36})
    changed.Put(position,
                static_cast<DWORD>(bytes.Get<DWORD>(position) + changed.size() - bytes.size()));

  CRawfile raw(Put(changed));
  ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
  EXPECT_EQ(raw.GetScanIndex(1).ScanTypeIndex, -1);
  EXPECT_EQ(ScanFilters(raw).at(0), u"+ c Full ms [50.00-400.00]");
  // The file opens without an error, yet has no events to point into, so the scans fall back on
  // their headers.
  EXPECT_EQ(raw.GetVirtualMS()->ScanEvents().NumScanEvents(), 0);
}

TEST(OldScanEvents, FollowTheCodesOfTheHeader) {
  using enum SFScanType;
  // The type depends on kind and order together: kind 2 is SIM, SRM or CRM for orders 1, 2 and 3.
  // Dependent kinds are not the plain ones shifted by ten, as 3 is Zoom but 13 is Any and 16 the
  // dependent Zoom. An order n has n - 1 reactions, up to the ten that order 99 gives.
  const struct {
    OldScan scan;
    SFScanType type;
    SFDep dependent;
    int order;
    int reactions;
  } cases[] = {
      {{.kind = 2}, SIM, SFDep::Off, 1, 0},
      {{.kind = 2, .msOrder = 2}, SRM, SFDep::Off, 2, 1},
      {{.kind = 2, .msOrder = 3}, CRM, SFDep::Off, 3, 2},
      {{.kind = 2, .msOrder = INT32_MIN}, Any, SFDep::Off, 0, 0},
      {{.kind = 3, .orderFlags = 0x62}, Zoom, SFDep::Off, -1, 0},
      {{.kind = 9, .orderFlags = 0x60}, Any, SFDep::Off, -3, 0},
      {{.kind = 10, .orderFlags = 0x40}, Full, SFDep::On, -2, 0},
      {{.kind = 13}, Any, SFDep::On, 1, 0},
      {{.kind = 16}, Zoom, SFDep::On, 1, 0},
      {{.kind = 20}, Any, SFDep::Any, 1, 0},
      {{.msOrder = 99}, Full, SFDep::Off, 99, 10},
  };
  for (const auto& [scan, type, dependent, order, reactions] : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{scan.kind} << ", order " << scan.msOrder);
    CRawfile raw(Put(OldRawFile{.scans = {scan}}));
    const CScanEvent event = EventOfScan(raw, 1);
    EXPECT_EQ(event.ScanType(), type);
    EXPECT_EQ(event.DepDataFlag(), dependent);
    EXPECT_EQ(static_cast<int>(event.MSOrder()), order);
    // Stops here on a mismatch, as the loop below would ask for reactions that are not there.
    ASSERT_EQ(event.NumReactions(), reactions);
    for (int i = 0; i < reactions; ++i) {
      const CMSReaction& step = event.Reaction(i);
      // Each step has its own mass, energy and width. Order 3 gives 300, 30, 1 and then 299, 31,
      // 2, so steps in the wrong order or mixed columns would show.
      EXPECT_EQ(std::tuple(step.PrecursorMass(), step.CollisionEnergy(), step.IsolationWidth()),
                std::tuple(300.0 - i, 30.0 + i, 1.0 + i));
    }
    QdraArray<CFilter> filters;
    raw.GetFilters(filters, -1, -1);
    ASSERT_EQ(filters.GetSize(), 1);
    EXPECT_FALSE(filters[0].GetFilterString().IsEmpty());
    // A filter made from an unusual event, even one with open or negative fields, must still pass
    // the scan it came from.
    EXPECT_EQ(raw.CountScans(&filters[0], -1, -1), 1);
  }
}

TEST(OldScanEvents, FollowTheSwitchesOfTheHeader) {
  // A source energy counts by its size: 0.001 and -0.5 turn fragmentation on, 0.0009 does not.
  // Code 3 is turbo on and 2 off; polarity 2 is negative and 3 positive.
  CRawfile raw(Put(OldRawFile{.scans = {{.turboCode = 3, .sourceCid = 0.001F, .polarity = 2},
                                        {.turboCode = 2, .sourceCid = 0.0009F, .polarity = 3},
                                        {.sourceCid = -0.5F}}}));
  const auto switches = [&](int scan) {
    const CScanEvent event = EventOfScan(raw, scan);
    return std::tuple(event.TurboScanMode(), event.SourceFragmentation(), event.Polarity());
  };
  EXPECT_EQ(switches(1), std::tuple(SFTurboScan::On, SFSourceCID::On, SFPolarity::Negative));
  EXPECT_EQ(switches(2), std::tuple(SFTurboScan::Off, SFSourceCID::Off, SFPolarity::Positive));
  EXPECT_EQ(switches(3), std::tuple(SFTurboScan::Off, SFSourceCID::On, SFPolarity::Positive));
}

TEST(OldScanEvents, ReadTheDataFlagsInThreeWays) {
  // The same byte gives packet type, data type and resolution. The rows with 0x40 set are profile
  // and those with 0x10 set have packet type 1. The resolution needs both: 0x50 is Low, 0x30 has
  // an empty text and the rest are N/A.
  const struct {
    std::uint8_t flags;
    int packetType;
    SFScanData data;
    CString resolution;
  } cases[] = {{0x00, 0, SFScanData::Centroid, u"N/A"},
               {0x30, 1, SFScanData::Centroid, u""},
               {0x40, 0, SFScanData::Profile, u"N/A"},
               {0x50, 1, SFScanData::Profile, u"Low"}};
  for (const auto& [flags, packetType, data, resolution] : cases) {
    CRawfile raw(Put(OldRawFile{.scans = {{.dataFlags = flags}}}));
    EXPECT_EQ(raw.PacketType(1), packetType);
    EXPECT_EQ(EventOfScan(raw, 1).DataType(), data);
    EXPECT_THAT(Trailer(raw, 1), Contains(u"Resolution:" + resolution));
  }
}

TEST(OldScanEvents, FollowTheMethod) {
  const auto steps = [](std::size_t count) { return std::vector<ReactionFields>(count); };
  // In scan mode 3 the order is one more than the number of reactions: 99 give order 100, while
  // 100 give order 0 and an event that is not valid. Scan type 4 is no known type and is not valid
  // either.
  const StoredSegment segment{.events = {{.scanType = 1, .useSourceCid = 7, .turboScan = 7},
                                         {.scanMode = 1, .scanType = 3, .reactions = steps(1)},
                                         {.scanType = 3},
                                         {.scanMode = 3, .reactions = steps(99)},
                                         {.scanMode = 3, .reactions = steps(100)},
                                         {.scanType = 4}}};
  CRawfile raw(Put(OldRawFile{.method = StoredMethod{.segments = {segment, {}}},
                              .tuneData = {{.dataType = 0.5}}}));
  const CMSScanEvents& events = raw.GetVirtualMS()->ScanEvents();
  std::vector<std::tuple<SFScanType, int, int>> found;
  found.reserve(6);
  for (int i = 0; i < 6; ++i)
    found.emplace_back(events[i].ScanType(), static_cast<int>(events[i].MSOrder()),
                       events[i].IsValid());
  using enum SFScanType;
  EXPECT_EQ(found,
            (decltype(found){
                {SIM, 1, 1}, {SRM, 2, 1}, {CRM, 1, 1}, {Full, 100, 1}, {Full, 0, 0}, {Any, 1, 0}}));
  // The stored switches are 7, neither 0 nor 1, and still count as on.
  EXPECT_EQ(events[0].SourceFragmentation(), SFSourceCID::On);
  EXPECT_EQ(events[0].TurboScanMode(), SFTurboScan::On);
  EXPECT_EQ(events[1].Reaction(0).IsolationWidth(), 2);
  // The tune record's 0.5 is just enough for centroid.
  EXPECT_EQ(events[0].DataType(), SFScanData::Centroid);
  // The second segment has no tune record.
  EXPECT_EQ(events[0x10000].DataType(), SFScanData::Any);
  EXPECT_EQ(raw.NumTuneData(), 1);
}

// The status log.

/// The lines that are not empty, for `OldStatusRecord` with the states 7 and 4.
Lines WholeStatus(bool autosampler, bool lcPump) {
  Lines lines = {u"API SOURCE",
                 u"Source Voltage (kV):212.00",
                 u"Source Current (uA):208.00",
                 u"Vaporizer Thermocouple OK:No",
                 u"Vaporizer Temp (C):240.00",
                 u"Sheath Gas Flow Rate ():200.00",
                 u"Aux Gas Flow Rate():204.00",
                 u"Capillary RTD OK:No",
                 u"Capillary Voltage (V):216.00",
                 u"Capillary Temp (C):236.00",
                 u"8 kV supply at limit:No",
                 u"VACUUM",
                 u"Vacuum OK:Yes",
                 u"Ion Gauge Pressure OK:Yes",
                 u"Ion Gauge Status:On",
                 u"Ion Gauge (x10e-5 Torr):160.00",
                 u"Convectron Pressure OK:Yes",
                 u"Convectron Gauge (Torr):168.00",
                 u"TURBO PUMP",
                 u"Status:Not Connected",
                 u"Life (hours):96.00",
                 u"Speed (rpm):100000.00",
                 u"Power (Watts):108.00",
                 u"Temperature (C):104.00",
                 u"ION OPTICS",
                 u"Octapole Frequency On:Yes",
                 u"Octapole 1 Offset (V):244.00",
                 u"Octapole 2 Offset (V):128.00",
                 u"Lens Voltage (V):152.00",
                 u"Trap DC Offset (V):140.00",
                 u"MAIN RF",
                 u"Reference Sine Wave OK:Yes",
                 u"Standing Wave Ratio Failed:Yes",
                 u"Main RF DAC (steps):164.00",
                 u"Main RF Detected (V):176.00",
                 u"RF Detector Temp (C):256.00",
                 u"Main RF Modulation (V):172.00",
                 u"Main RF Amplifier (Vp/p):156.00",
                 u"RF Generator Temp (C):260.00",
                 u"ION DETECTION SYSTEM",
                 u"Multiplier Actual (V):144.00",
                 u"POWER SUPPLIES",
                 u"+5V Supply Voltage (V):196.00",
                 u"-15V Supply Voltage (V):188.00",
                 u"+15V Supply Voltage (V):184.00",
                 u"+24V Supply Voltage (V):268.00",
                 u"-28V Supply Voltage (V):252.00",
                 u"+28V Supply Voltage (V):316.00",
                 u"+28V Supply Current (Amps):232.00",
                 u"+35V Supply Voltage (V):228.00",
                 u"+36V Supply Voltage (V):248.00",
                 u"-150V Supply Voltage (V):276.00",
                 u"+150V Supply Voltage (V):220.00",
                 u"-205V Supply Voltage (V):292.00",
                 u"+205V Supply Voltage (V):284.00",
                 u"Ambient Temp (C):264.00",
                 u"INSTRUMENT STATUS",
                 u"Instrument:Off",
                 u"Analysis:Idle",
                 u"AUTOSAMPLER",
                 u"Status:Cleaning with Solvent"};
  // The status line of the autosampler is there in either case. Its two readings appear only when
  // the layout has them, and the eight of the pump below follow the same rule.
  if (autosampler)
    lines.insert(lines.end(), {u"Current Vial Position:17", u"Number of Injection(s):2"});
  lines.insert(lines.end(), {u"LC PUMP", u"Status:Waiting for Injection"});
  if (lcPump) {
    lines.insert(lines.end(), {u"Run Time (min):12.00", u"Flow Rate (mL/min):16.00",
                               u"Pump Pressure (psi):24.00", u"Temperature (C):32.00",
                               u"Composition A (%):36.00", u"Composition B (%):40.00",
                               u"Composition C (%):44.00", u"Composition D (%):48.00"});
  }
  lines.insert(lines.end(),
               {u"SYRINGE PUMP", u"Status:Not Connected", u"Flow Rate (uL/min):84.00",
                u"Infused Volume (uL):88000.00", u"Syringe Diameter (mm):92.00", u"DIGITAL INPUTS",
                u"READY IN is active:False", u"START IN is active:False",
                u"Divert/Inject valve:Error", u"UV DETECTOR", u"Status:Not Connected"});
  return lines;
}

// The first record settles the layout for the whole log. The second is the one read, and its
// states are the same in all four cases, so a layout taken from the record at hand would fail.
TEST(OldStatusLog, HasTheItemsThatItsFirstRecordCallsFor) {
  for (const bool autosampler : {false, true}) {
    for (const bool lcPump : {false, true}) {
      CRawfile raw(Put(OldRawFile{
          .statusLog = {OldStatusRecord(1, autosampler, lcPump), OldStatusRecord(2, 7, 4)}}));
      Lines lines = Status(raw, 2);
      // Counted before the empty spacer lines are erased. With both devices there are 96 lines and
      // a record of 450 bytes: the two autosampler readings take 4 bytes together, the eight of
      // the pump 32.
      EXPECT_EQ(lines.size(), 86U + 2 * autosampler + 8 * lcPump);
      EXPECT_EQ(raw.GetStatusLog(1).size(), 414U + 4 * autosampler + 32 * lcPump);
      std::erase(lines, CString());
      EXPECT_EQ(lines, WholeStatus(autosampler, lcPump));
    }
  }
}

TEST(OldStatusLog, ShowsFlagsAndStates) {
  // Stores two records that differ in one value and returns the lines that changed, joined without
  // a separator. An empty result means that the change does not show at all.
  const auto changedBy = [](std::size_t at, auto value) {
    CRawfile raw(
        Put(OldRawFile{.statusLog = {OldStatusRecord(1), OldStatusRecord(2).Put(at, value)}}));
    const Lines before = Status(raw, 1);
    const Lines after = Status(raw, 2);
    CString changes;
    // Both records have the layout of the first, so line i is the same item in each.
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] != before[i]) changes += after[i];
    }
    return changes;
  };
  // The flags are bits of a number stored as a float. 2.9 is cut to 2, and a value too large for
  // an int or not a number sets none. 68 sets both valve bits, 64 and 4, which reads as Error just
  // as neither does, so no line changes. Some bits report a fault and turn a Yes into No.
  const std::pair<float, CString> flags[] = {
      {1, u"READY IN is active:True"},
      {2.9F, u"START IN is active:True"},
      {4, u"Divert/Inject valve:Inject"},
      {8, u"Vaporizer Thermocouple OK:Yes"},
      {16, u"Capillary RTD OK:Yes"},
      {32, u"Ion Gauge Pressure OK:No"},
      {64, u"Divert/Inject valve:Load"},
      {68, u""},
      {128, u"8 kV supply at limit:Yes"},
      {256, u"Octapole Frequency On:No"},
      {512, u"Vacuum OK:No"},
      {1024, u"Convectron Pressure OK:No"},
      {2048, u"Ion Gauge Status:Off"},
      {4096, u"Reference Sine Wave OK:No"},
      {8192, u"Standing Wave Ratio Failed:No"},
      {0x1p31F, u""},
      {std::numeric_limits<float>::quiet_NaN(), u""},
  };
  for (const auto& [value, change] : flags) EXPECT_EQ(changedBy(132, value), change) << value;

  EXPECT_EQ(changedBy(324, 0x11), u"Instrument:On");
  // A code without a name is shown as "Unknown ", with the space, and does not fail the query.
  EXPECT_EQ(changedBy(324, 4), u"Instrument:Unknown ");
  EXPECT_EQ(changedBy(116, 5), u"Analysis:Pause");
  EXPECT_EQ(changedBy(112, 3), u"Status:Running");
  EXPECT_EQ(changedBy(80, 4), u"Status:Connected");
  EXPECT_EQ(changedBy(52, -1), u"Status:Unknown ");
}

TEST(OldScanHeaders, TakeNewOnesOnlyIntoAFileOfTheirOwn) {
  // The three bytes in front put the header at an offset that is not aligned, so reading must not
  // rely on alignment.
  const Bytes stored = Bytes().Zeros(3).Append(OldScanHeaderBytes({.tic = 7})).Zeros(288);
  CZTRScanHeader view({}, 0);
  EXPECT_EQ(view.OnConvert(stored, 3, 0, 24), 3);
  // The number of headers is not found from the bytes; it has to be set before one is asked for.
  view.NumElements(1);
  const _kv_trailer record = view[0];
  // A list that views the bytes of a stored file takes no new headers: the call gives 0 and the
  // count stays at 1.
  EXPECT_EQ(view.put_spectrum(&record), 0);
  EXPECT_EQ(view.NumElements(), 1);

  CZTRScanHeader writer({}, 0);
  // OnCreate gives this list a temporary file of its own, and so the same record is accepted.
  ASSERT_EQ(writer.OnCreate({}, 1), 1);
  EXPECT_EQ(writer.put_spectrum(&record), 1);
  // Reads the temporary file by name while the writer still exists, so the header must be there
  // without the writer being closed. The total of 7 has then gone from the stored bytes through
  // `record` into the new file and back.
  CZTRScanHeader follower({}, 1);
  EXPECT_EQ(follower.OnConvert(writer.TmpName()), 288);
  EXPECT_EQ(follower[0].tic, 7);
}

}  // namespace
}  // namespace Vexmoor::test

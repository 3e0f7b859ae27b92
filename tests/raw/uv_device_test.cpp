// UV, PDA, analog and status devices, alone and beside a mass spectrometer.
#include <gmock/gmock.h>

#include <list>
#include <numeric>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/mixed_run.h"
#include "support/raw_bytes.h"
#include "support/traces.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

using enum ChroTraceTypes;
using Device = VirtualDeviceType;
using Units = enumAbsorbanceUnits;
using testing::DoubleEq;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;
using ScanPtr = std::unique_ptr<CRawScan>;

constexpr int kNew = CVirtualData::kNewController;

/// A run of one device, which is being acquired.
struct DeviceRun {
  // Joins the run as a new controller and writes the instrument ID before a test adds readings.
  // The axis label is written as `counts`, while the units test further down expects to read
  // `uAU`.
  explicit DeviceRun(Device type, Units units = Units::MicroAU, const CString& model = {},
                     const CString& software = {})
      : device(raw.FileName(), type, kNew, 1) {
    CInstID id;
    id.SetAbsorbanceUnits(units);
    id.InstModel(model);
    id.SoftwareRev(software);
    id.Yaxis(u"counts");
    // Non-fatal, because the ASSERT macros of gtest cannot be used in a constructor.
    EXPECT_TRUE(device.WriteInstIDData(&id));
  }

  // Keeps one reader for the growing run and maps the file again on each call, so a test can
  // write, call this and see the growth through the same object. References to that reader end
  // when `Sealed` replaces it.
  CRawfile& Live() {
    if (!reader) reader.emplace(raw.FileName());
    reader->ReMapViewOfFile();
    return *reader;
  }
  // Makes the final save and opens a new reader on the result. `emplace` destroys the reader
  // before it, so nothing obtained from `Live` or an earlier `Sealed` by reference may be used
  // afterwards.
  CRawfile& Sealed() {
    EXPECT_TRUE(raw.SaveToDisk(0));
    return reader.emplace(raw.FileName());
  }

  // The order of these members matters: `device` is constructed with the name that `raw` gives,
  // and destruction runs backwards, so the reader goes first and `raw` last.
  CRawfile raw{WorldName("run.raw"), 1};
  CVirtualUV device;
  std::optional<CRawfile> reader;
};

/// In mAU, the stored readings of `WriteSpectra` are doubled.
std::vector<double> Absorbances(int number, std::initializer_list<int> wavelengths) {
  // A stored reading r stands for r / 500, and mAU multiplies that by 1000, so a stored 30 is
  // expected as 60.
  std::vector<double> values;
  for (const int at : wavelengths) values.push_back(2 * SpectrumReading(number, at));
  return values;
}

// Checks one spectrum of 200 to 206 and 300 to 304 in steps of 2, which makes 4 + 3 = 7 points in
// two segments. The device with the spectra must be the current one of `raw`.
void ExpectSpectrum(CRawfile& raw, int number) {
  const ScanPtr scan(raw.GetScan(number));
  // Fatal, because the checks below need the second segment. It ends this helper, not the test
  // that called it.
  ASSERT_EQ(scan->GetNumSegments(), 2);
  EXPECT_EQ(Intensities(scan->Readings(0)), Absorbances(number, {200, 202, 204, 206}));
  EXPECT_EQ(Intensities(scan->Readings(1)), Absorbances(number, {300, 302, 304}));
  EXPECT_EQ(scan->Readings(1).back().mass, 304);
  _mass_range range;
  scan->GetSegmentMassRange(&range.low, &range.high, 1);
  EXPECT_EQ(range, (_mass_range{300, 304}));
  EXPECT_EQ(scan->GetScanIndex()->ScanNumber, number);
  EXPECT_EQ(scan->GetNumberOfRawDataPoints(), 7);
  EXPECT_EQ(scan->GetNumberOfRawIndexArrayStructures(), 2);
}

// All kinds in one file.

class MixedRun : public testing::TestWithParam<int> {};

// The bytes are taken before the reader opens and compared after the inner block has closed it, so
// a change made by opening, reading or closing would show.
TEST_P(MixedRun, ReadsBackWholeAndIsNotChangedByThat) {
  const CString path = WriteMixedRun("run.raw", GetParam());
  EXPECT_THAT(LibraryFiles(), IsEmpty());
  const Bytes stored = Bytes::FromFile(path.ToPath());
  {
    CRawfile raw(path);
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
    EXPECT_EQ(raw.SeqRow().SampleName().View(), kMixedRunSample);
    EXPECT_EQ(raw.GetVirtualDeviceType(), Device::UV);
    // Channel readings follow 10 * sample + channel, with samples counted from 1 and channels from
    // 0. ChannelB is channel 1, hence 11 for the first sample.
    EXPECT_THAT(Intensities(Built(raw, Trace(ChannelB))), ElementsAre(11, 21, 31, 41));
    EXPECT_TRUE(HasScans(raw.GetVirtualMS(), kMixedRunScans));

    EXPECT_EQ(raw.GetFirstVirtualUV()->GetControllerType(), Device::UV);
    EXPECT_EQ(raw.GetNextVirtualUV()->InstID().InstModel(), u"Test detector");
    // The end of the walk gives null but leaves the last device current, so the spectra below are
    // still read from it. One more call starts again at the first device.
    EXPECT_EQ(raw.GetNextVirtualUV(), nullptr);
    for (int number = 1; number <= kMixedRunScans; ++number) ExpectSpectrum(raw, number);
    EXPECT_EQ(raw.GetNextVirtualUV()->GetControllerType(), Device::UV);

    // From here on `raw` answers for the status device. The run header and the position found by
    // time depend on this selection.
    ASSERT_NE(raw.SetVirtualDataObject(Device::Status, 1), nullptr);
    EXPECT_EQ(raw.GetRunHeader().numStatusLog, kMixedRunScans);
    // A log entry begins with its time as a four-byte float, so its value lies at offset 4.
    EXPECT_EQ(LoadAt<int>(raw.GetStatusLog(raw.FindScanPosition(2.9)), 4), 300);
    EXPECT_EQ(raw.GetErrorLog(0).ErrorText(), u"Scan Number: 7");

    const Bytes method = StreamsOf(*raw.rMethodFile().GetIStorage()).at("Pump/Data");
    EXPECT_TRUE(std::ranges::equal(method.View(), std::as_bytes(std::span(kMixedRunMethod))));
    // This view runs to the end of the file, so the comparison also requires that nothing follows
    // the blob.
    const ByteView blob = stored.View().subspan(raw.RawfileInfo().BlobStart());
    EXPECT_TRUE(std::ranges::equal(blob, std::as_bytes(std::span(kMixedRunBlob))));
    EXPECT_EQ(raw.RawfileInfo().BlobSize(), blob.size());
  }
  EXPECT_TRUE(Bytes::FromFile(path.ToPath()) == stored);
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(SmallAndLarge, MixedRun, testing::Values(0, 11 << 20));

// Files that were built by hand.

TEST(UVLikeDevice, ReadsOlderRevisionsAlikeWhereverItsRunHeaderClaimsToBe) {
  for (const WORD revision : std::initializer_list<WORD>{26, 40, 63, 64, 65, 66}) {
    for (const auto& [type, second] : {std::pair(Device::MSAnalog, Analog2),
                                       {Device::ADCard, A2DChannel2},
                                       {Device::PDA, SpectrumMaximum},
                                       {Device::UV, ChannelB}}) {
      SCOPED_TRACE(testing::Message() << revision << ", device " << static_cast<int>(type));
      // Even revisions state 0, and the odd ones, 63 and 65, state INT32_MAX. The checks are the
      // same for both, so reading must not depend on the stated offset.
      const int statedOffset = revision % 2 == 0 ? 0 : INT32_MAX;
      WithChecksum(StoredUVFile(revision, static_cast<int>(type), statedOffset))
          .ToFile(WorldPath("built.raw"));
      CRawfile raw(WorldName("built.raw"));
      ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
      EXPECT_EQ(raw.GetErrorLog(0).ErrorText(), u"Lamp is old");
      EXPECT_EQ(raw.GetUVScanIndex(3).TIC, 300);

      // The trace starts at scan 2, so three stored scans give two points.
      const CRawChro trace = Built(raw, Trace(second), 2);
      EXPECT_THAT(Times(trace), Pointwise(DoubleEq(), {0.2, 0.3}));
      if (type == Device::PDA) {
        // Scan 3 has 30 and 31 in its first segment but a maximum of 32, so the maximum cannot
        // come from the first segment alone.
        EXPECT_THAT(Intensities(trace), ElementsAre(22, 32));
        EXPECT_THAT(Intensities(ScanPtr(raw.GetScan(3))->Readings(0)), ElementsAre(30, 31));
      } else {
        EXPECT_THAT(Intensities(trace), ElementsAre(21, 31));
        // For a channel device `GetScan` takes a channel, counted from 0, and returns its values
        // over all samples. For a PDA it takes a scan number.
        EXPECT_THAT(Intensities(ScanPtr(raw.GetScan(0))->Readings(0)), ElementsAre(10, 20, 30));
      }
    }
  }
}

// Channels.

TEST(ChannelDevice, GivesItsSamplesLiveAndSealedWithTheDelayAddedOnce) {
  const struct {
    Device type;
    PacketFormat format;
    bool uniform;
    ChroTraceTypes second;
  } cases[] = {{Device::UV, PacketFormat::UVChannel, true, ChannelB},
               {Device::ADCard, PacketFormat::UVChannel, false, A2DChannel2},
               {Device::MSAnalog, PacketFormat::MSAnalog, false, Analog2}};
  for (const auto& [type, format, uniform, second] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    DeviceRun run(type);
    // The trace is requested before there is any sample, with a delay of -1. The same object is
    // then extended as the run grows, which would show a delay that is added again to points it
    // already holds.
    CRawChro trace = Trace(second, {}, nullptr, -1);
    EXPECT_EQ(Extend(run.Live(), trace), 0);
    ASSERT_TRUE(WriteSamples(run.device, 1, 3, 3, format, uniform));
    // Starting at sample 2, this adds two of the three samples written.
    EXPECT_EQ(Extend(run.Live(), trace, 2), 2);

    // An abandoned sample must leave nothing behind: number 4 is begun again, and the next
    // `Extend` adds one point, not two.
    run.device.InitializeScanIndex(4, MakePacketType(format));
    run.device.DumpInstData(4);  // given up
    run.device.InitializeScanIndex(4, MakePacketType(format));
    ASSERT_TRUE(WriteSamples(run.device, 4, 4, 3, format, uniform));
    EXPECT_EQ(Extend(run.Live(), trace), 1);
    EXPECT_THAT(Intensities(trace), ElementsAre(21, 31, 41));
    EXPECT_THAT(ScanNumbers(trace), ElementsAre(2, 3, 4));
    // Sample n lies at n / 120, so sample 2 is expected at 2 / 120 - 1, about -0.983.
    EXPECT_THAT(Times(trace), Pointwise(DoubleEq(), {2 / 120.0 - 1, 3 / 120.0 - 1, 4 / 120.0 - 1}));

    CRawfile& raw = run.Sealed();
    EXPECT_TRUE(std::ranges::equal(trace.Readings(), Built(raw, trace, 2).Readings()));
    const ScanPtr third(raw.GetScan(2));
    EXPECT_THAT(Intensities(third->Readings(0)), ElementsAre(12, 22, 32, 42));
    EXPECT_EQ(third->GetScanIndex()->TIC, 2);
    // The device has channels 0 to 2. Asking for channel 3 gives a scan without segments rather
    // than null, while a trace of a channel that the device lacks gives a zero for each sample.
    EXPECT_EQ(ScanPtr(raw.GetScan(3))->GetNumSegments(), 0);
    EXPECT_THAT(Intensities(Built(raw, Trace(type == Device::UV ? ChannelD : ChannelA))),
                ElementsAre(0, 0, 0, 0));
    int count = 0;
    // The caller owns the returned array. Its last entry is sample 4 of channel 1, 10 * 4 + 1 =
    // 41.
    const std::unique_ptr<_kv_data_peak[]> points(raw.GetScanData(1, &count, 1));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(points[3].intensity, 41);
  }
}

TEST(ChannelDevice, CountsSamplesAndRefusesImpossibleOnes) {
  DeviceRun run(Device::UV);
  CVirtualUV& uv = run.device;
  uv.SimulateDataCollection(0);
  const _kv_uv_scan_index record = run.Live().GetUVScanIndex(1);
  EXPECT_EQ(std::tuple(record.ScanNumber, record.NumberOfPackets, record.TIC),
            std::tuple(1, 1, 300.01));
  const runheader& header = run.Live().GetRunHeader();
  EXPECT_EQ(std::tuple(header.lowMass, header.highMass, header.startTime, header.endTime),
            std::tuple(0.003, 30.009, 2.5, 2.5));

  const std::array<double, 6> doubles{};
  for (const int uniform : {0, 1}) {
    // Six doubles in two channels make 6 / 2 = 3 uniform samples. The record passed in says 1 both
    // times, so the 3 has to come from the data written just before it.
    ASSERT_TRUE(uv.WriteInstData(doubles.data(), sizeof doubles, 12, 2, uniform));
    ASSERT_TRUE(uv.WriteInstScanIndex(&record));
    EXPECT_EQ(uv.NumberOfPackets(uv.NumScanIndexes()), uniform ? 3 : 1);
  }
  EXPECT_EQ(uv.WriteInstData(doubles.data(), sizeof doubles, 12, 0, 1), 0);
  // With doubles of 8 bytes, 1 << 29 channels would need 2^32 bytes for one sample, which wraps to
  // 0 in 32-bit arithmetic. The call has to refuse this and not take it for an empty sample.
  EXPECT_EQ(uv.WriteInstData(doubles.data(), sizeof doubles, 13, 1 << 29, 1), 0);
  EXPECT_EQ(uv.WriteInstDataPackets(doubles.data(), sizeof doubles, 0, 1), 0);
  // Refusals are told by the return value alone; no error stays with the device.
  EXPECT_FALSE(uv.IsError());
}

// The `mass` of the point becomes the time of the sample. Type 12 is accepted through
// `put_packet`, whereas type 10 there, or type 12 through the two-argument `WriteInstData`, gives
// 0.
TEST(ChannelDevice, TakesPointsAsTimedSamplesOfOneChannel) {
  DeviceRun run(Device::UV);
  const _kv_data_peak point{.intensity = 7, .mass = 0.25};
  run.device.InitializeScanIndex(1, 10);
  EXPECT_EQ(run.device.put_packet(&point, 1), 0);
  run.device.InitializeScanIndex(1, 12);
  EXPECT_EQ(run.device.WriteInstData(&point, 1), 0);
  const _kv_uv_scan_index record{.PacketType = 12, .NumberOfChannels = 1};
  ASSERT_TRUE(run.device.put_packet(&point, 1) && run.device.WriteInstScanIndex(&record));
  EXPECT_EQ(Built(run.Sealed(), Trace(ChannelA))[0], (_kv_data_peak{7, 0.25, {0, 1}}));
}

TEST(ChannelDevice, DoesNotTakeWhatFollowsItsSamplesForMoreOfThem) {
  DeviceRun run(Device::UV);
  ASSERT_TRUE(WriteSamples(run.device, 1, 1));
  // The second record repeats the first without data of its own, so the index promises two samples
  // where one is stored. A trace reports this with an exception, `GetScan` with a scan that has no
  // segments.
  const _kv_uv_scan_index withoutSample = run.device.GetScanIndex(1);
  ASSERT_TRUE(run.device.WriteInstScanIndex(&withoutSample));
  CRawfile& raw = run.Sealed();
  EXPECT_THROW(Built(raw, Trace(ChannelA)), CFileException);
  EXPECT_EQ(ScanPtr(raw.GetScan(0))->GetNumSegments(), 0);
}

TEST(ChannelDevice, ReportsPacketsThatCannotBeSaved) {
  DeviceRun run(Device::UV);
  ASSERT_TRUE(WriteSamples(run.device, 1, 1));
  // The save fails because its target is open for reading only. The error then stays with the
  // device, which refuses the next samples.
  File readOnly = File::Open(run.raw.FileName().ToPath(), File::Mode::Read);
  std::int64_t offset = 0;
  EXPECT_EQ(run.device.OnSave(&readOnly, offset), 0);
  EXPECT_EQ(run.device.GetErrorCode(), 0xE0000000 + 24);
  EXPECT_FALSE(WriteSamples(run.device, 2, 2));
}

TEST(AnalogDevice, TurnsToAFurtherControllerForAChannelThatItLacks) {
  for (const auto& [type, first] :
       {std::pair(Device::MSAnalog, Analog1), {Device::ADCard, A2DChannel1}}) {
    DeviceRun run(type);
    // A list builds each device in place and does not move it when another is added.
    std::list<CVirtualUV> further;
    ASSERT_TRUE(WriteSamples(run.device, 1, 1, 1));
    for (const int number : {2, 3}) {
      CVirtualUV& device = further.emplace_back(run.raw.FileName(), type, kNew, 1);
      ASSERT_TRUE(device.WriteInstIDData(&run.device.InstID()));
      // Controller n holds just sample n in a single channel, so the values 10, 20 and 30 tell
      // which controller a trace came from.
      ASSERT_TRUE(WriteSamples(device, number, number, 1));
    }
    CRawfile& raw = run.Sealed();
    const auto channel = [from = static_cast<int>(first)](int n) {
      return Trace(static_cast<ChroTraceTypes>(from + n));
    };
    const CRawChro third = Built(raw, channel(2));
    EXPECT_THAT(Intensities(third), ElementsAre(30));
    // The result carries the type of the channel as its own controller counts it, so the third
    // channel overall comes back as the first.
    EXPECT_EQ(third.GetRawChroType(), first);
    EXPECT_THAT(Intensities(Built(raw, channel(3))), ElementsAre(0));
    EXPECT_THAT(Intensities(Built(raw, channel(0))), ElementsAre(10));
  }
}

// With unknown units the factors depend on model, software and header version, and can differ
// between channels and spectra. For model `Other` with software 99, version 0 gives 1e3 for both,
// but version 1 gives 1 and 1e6.
TEST(UVLikeDevice, WorksOutItsUnitsFromModelAndSoftware) {
  const struct {
    CString model;
    CString software;
    int version;
    double channelFactor;
    double spectrumFactor;
  } cases[] = {{u"HP 1", u"", 0, 1e6, 1e6},       {u"UVK40", u"", 0, 1e6, 1e6},
               {u"HalvernPDA 2", u"", 0, 1, 1e3}, {u"Other", u"99", 0, 1e3, 1e3},
               {u"Other", u"", 0, 1e3, 1e6},      {u"Other", u"99", 1, 1, 1e6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model + u"/" + c.software);
    DeviceRun uv(Device::UV, Units::Unknown, c.model, c.software);
    uv.device.RunHeader().RunHeader().version = static_cast<std::uint16_t>(c.version);
    ASSERT_TRUE(WriteSamples(uv.device, 1, 1));
    EXPECT_EQ(ScanPtr(uv.Sealed().GetScan(0))->Readings(0)[0].intensity, 10 * c.channelFactor);
    // This saves and opens the file once more. The scan above is destroyed at the end of its own
    // statement, before its reader is replaced.
    EXPECT_EQ(Built(uv.Sealed(), Trace(ChannelA))[0].intensity, 10 * c.channelFactor);

    DeviceRun pda(Device::PDA, Units::Unknown, c.model, c.software);
    pda.device.RunHeader().RunHeader().version = static_cast<std::uint16_t>(c.version);
    ASSERT_TRUE(WriteSpectra(pda.device, 1, 1));
    EXPECT_DOUBLE_EQ(ScanPtr(pda.Sealed().GetScan(1))->Readings(0)[0].intensity,
                     SpectrumReading(1, 200) / 500.0 * c.spectrumFactor);
    EXPECT_DOUBLE_EQ(Built(pda.Sealed(), Trace(TotalScan))[0].intensity, 0.5 * c.spectrumFactor);
    EXPECT_EQ(pda.reader->GetFirstVirtualUV()->InstID().Yaxis(), u"uAU");
  }
}

// Spectra.

TEST(PDADevice, GivesTheChromatogramsOfBruteForceAsTheRunGrows) {
  // Four rounds of three scans extend the same five traces. The values are compared after the last
  // round, so a point lost or doubled where two rounds meet would show.
  DeviceRun run(Device::PDA, Units::MilliAU);
  std::array traces = {Trace(TotalScan, {}, nullptr, 1),
                       Trace(WavelengthRange, {{202, 206}}, nullptr, 1),
                       Trace(WavelengthRange, {{200, 203}, {205, 303}}, nullptr, 1),
                       Trace(SpectrumMaximum, {}, nullptr, 1), Trace(BasePeak, {}, nullptr, 1)};
  const std::array pointers = {&traces[0], &traces[1], &traces[2], &traces[3], &traces[4]};
  for (int number = 1; number <= 12; number += 3) {
    ASSERT_TRUE(WriteSpectra(run.device, number, number + 2));
    std::array<int, 5> added{};
    run.Live().GetChro(pointers.data(), 5, added.data(), 0, -1, -1);
    EXPECT_THAT(added, Each(3));
    ExpectSpectrum(run.Live(), number + 2);
  }

  const auto mean = [](const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  };
  for (int number = 1; number <= 12; ++number) {
    SCOPED_TRACE(number);
    const auto reading = [&](std::size_t trace) { return traces[trace][number - 1]; };
    // For scan 1 this is 1000 / 2 = 500, which agrees with the units test: 0.5 times the factor
    // 1000.
    EXPECT_EQ(reading(0).intensity, 1000.0 * number / (4 * 0.5));
    // The upper end of a range is left out, so 202 to 206 covers 202 and 204. `extra.mass` names
    // the wavelength of the larger reading, and the lower wavelength on a tie.
    const std::vector<double> pair = Absorbances(number, {202, 204});
    EXPECT_EQ(reading(1).intensity, mean(pair));
    EXPECT_EQ(reading(1).extra.mass, pair[0] >= pair[1] ? 202 : 204);
    // The first range takes 200 and 202, the second 206, 300 and 302. All five points are averaged
    // together, across both segments.
    EXPECT_EQ(reading(2).intensity, mean(Absorbances(number, {200, 202, 206, 300, 302})));
    EXPECT_EQ(reading(3).intensity,
              std::ranges::max(Absorbances(number, {200, 202, 204, 206, 300, 302, 304})));
    EXPECT_EQ(reading(4).intensity, 0);
    for (const CRawChro& trace : traces) EXPECT_EQ(trace[number - 1].mass, number / 10.0 + 1);
  }

  // `CalcChro` changes its first operand, so a copy is used. The BasePeak trace is zero for this
  // device, and 0 - 500 gives -500.
  CRawChro difference = traces[4];
  run.Live().CalcChro(&difference, ChroTraceOperator::Minus, &traces[0], false);
  EXPECT_EQ(difference[0].intensity, -500);
}

TEST(PDADevice, IsWalkedLikeAMassSpectrometerWithOneFilter) {
  DeviceRun run(Device::PDA, Units::MilliAU);
  ASSERT_TRUE(WriteSpectra(run.device, 1, 3));
  CRawfile& raw = run.Sealed();
  QdraArray<CFilter> filters;
  raw.GetFilters(filters, -1, -1);
  ASSERT_EQ(filters.GetSize(), 1);
  EXPECT_EQ(raw.CountScans(&filters[0], -1, -1), 3);

  // The scans lie at 0.1, 0.2 and 0.3, so 0.21 leads to scan 2. `GetNextScan` moves `scan` on to
  // 3, and the later call finds nothing after it.
  int scan = raw.FindScanPosition(0.21);
  EXPECT_EQ(ScanPtr(raw.GetNextScan(&scan, &filters[0]))->GetScanIndex()->StartTime, 0.3);
  // Points count from 1 here: after the four of the first segment, the fifth is the one at 300.
  // The value is the stored one, without the doubling for mAU.
  EXPECT_EQ(raw.get_uv_packet(5, raw.GetUVScanIndex(3), 0).intensity, SpectrumReading(3, 300));
  EXPECT_EQ(raw.GetNextScan(&scan, nullptr), nullptr);
  EXPECT_EQ(ScanPtr(raw.GetUVScan(raw.GetUVScanIndex(2)))->GetScanIndex()->HighMass, 304);
  // Past the last scan there is still a scan object, but without readings.
  EXPECT_EQ(ScanPtr(raw.GetScan(4))->GetNumReadings(0), 0);
}

// Status.

TEST(StatusDevice, HasATimeRangeButNoScans) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualStatus pump(raw.FileName(), Device::Status, kNew, 1);
  const CGenericDataHeader noItems;
  ASSERT_TRUE(pump.WriteStatusLogHeader(&noItems));
  // The times are out of order, so the range must come from the smallest and the largest, not from
  // the first and last entry. All three are exact in binary and can be compared for equality.
  for (const float time : {0.5F, 0.25F, 0.75F}) ASSERT_TRUE(pump.WriteStatusLog(time, {}));

  CRawfile reader(raw.FileName());
  const runheader& run = reader.GetRunHeader();
  EXPECT_EQ(std::tuple(run.startTime, run.endTime, run.numStatusLog), std::tuple(0.25, 0.75, 3));
  EXPECT_EQ(reader.GetScan(1), nullptr);
  EXPECT_EQ(reader.CountScans(nullptr, 1, 9), 0);
  EXPECT_EQ(Built(reader, Trace(TIC)).GetReadings(), nullptr);
}

}  // namespace
}  // namespace Vexmoor::test

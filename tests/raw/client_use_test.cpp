// What a raw file hands out, put to use by the classes of the other folders.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/inst_method_bytes.h"
#include "support/mixed_run.h"
#include "support/traces.h"
#include "support/world.h"
#include "vexmoor/core/map_file_window.h"
#include "vexmoor/instmethod/inst_method.h"
#include "vexmoor/instmethod/instfile.h"
#include "vexmoor/scan/ftms/averager.h"

namespace Vexmoor::test {
namespace {

using testing::ElementsAre;

constexpr int kNew = CVirtualData::kNewController;
constexpr int kFTProfile = MakePacketType(PacketFormat::FTProfile);

// GetScan() hands over a new scan; it is copied out by value and the original is freed at once.
CRawScan Read(CRawfile& raw, int number) { return *std::unique_ptr<CRawScan>(raw.GetScan(number)); }

double Total(const CRawScan& scan) {
  double total = 0;
  for (int segment = 0; segment < scan.GetNumSegments(); ++segment) {
    for (const _kv_data_peak& point : scan.Readings(segment)) total += point.intensity;
  }
  return total;
}

TEST(ScansOfAFile, AddUpAndCancelInEveryPacketType) {
  for (const int type : kMSPacketTypes) {
    SCOPED_TRACE(type);
    CRawfile raw(WriteRun("run" + std::to_string(type) + ".raw", type, 2));
    const CRawScan first = Read(raw, 1);
    const CRawScan second = Read(raw, 2);
    // The expected total comes from the generated run, not from the scans read back, so an error
    // in reading cannot hide in both sides.
    double both = RunScan(1, type).index.TIC + RunScan(2, type).index.TIC;
    // Compressed profiles are centroided first, which leaves out the last two points.
    if (type == 22 || type == 23) {
      for (const CRawScan* scan : {&first, &second}) {
        // Both scans lose their last two points, so their intensities are taken off the expected
        // sum.
        for (const _kv_data_peak& point : scan->Readings(0).last(2)) both -= point.intensity;
      }
    }

    EXPECT_NEAR(Total(first + second), both, 1e-6);
    EXPECT_NEAR(Total(first - first), 0, 1e-6);
    EXPECT_NEAR(Total(first * 3), 3 * RunScan(1, type).index.TIC, 1e-6);
    // A computed scan must still point to its device, which supplies its filter and tolerance.
    EXPECT_EQ((first + second).VirtualMS(), raw.GetVirtualMS());
  }
}

TEST(ScansOfAFile, TakeTheirFilterAndToleranceFromTheirDevice) {
  CRawfile writer(WorldName("run.raw"), 1);
  CVirtualMS ms(writer.FileName(), kNew, 1);
  // The device gets a tolerance of 0.125, different from the 0.5 the scans carry, so the checks
  // below can tell which one is used.
  ASSERT_TRUE(WriteHeaders(ms) && ms.WriteInstMassResolution(0.125, 0) && WriteScans(ms, 1, 5));
  ASSERT_TRUE(writer.SaveToDisk(0));

  CRawfile raw(writer.FileName());
  CRawScan scan = Read(raw, 2);
  EXPECT_EQ(scan.GetMassResolution(), 0.5);
  // Without a tolerance of its own the scan falls back to that of its device.
  scan.SetMassResolution(nullptr);
  EXPECT_EQ(scan.GetMassResolution(), 0.125);
  const CFilter filter = scan.GetFilter();
  EXPECT_EQ(filter.GetFilterString(), u"+ c Full ms2 300.00@cid25.00 [100.00-1000.00]");
  for (int number = 1; number <= 5; ++number) {
    const _kv_scan_index index = raw.GetScanIndex(number);
    // The run repeats every three scans, so of the five only 2 and 5 match the filter taken from
    // scan 2.
    const bool alike = number % 3 == 2;
    EXPECT_EQ(Read(raw, number).TestScan(&filter), alike) << number;
    // The same answer must come from a filter built out of the index record alone, without reading
    // the scan.
    EXPECT_EQ(CFilter(&index, raw.GetVirtualMS()) == filter, alike) << number;
  }
}

TEST(ScansOfAFile, FTProfilesAreAveragedAndSubtractedWithTheCalibrationOfTheirEvents) {
  CRawfile raw(WriteRun("run.raw", kFTProfile, 2));
  const CRawScan first = Read(raw, 1);
  const CRawScan second = Read(raw, 2);
  const CRawScan* const scans[] = {&first, &second};
  CRawScan average;
  // The return value is the number of scans that went into the average.
  ASSERT_EQ(FTMS::FTSpectrumAverager().GetAverage(scans, 2, &average), 2);
  const CRawScan difference = second - first;

  const std::vector<_kv_data_peak> a = RunScan(1, kFTProfile).Points();
  const std::vector<_kv_data_peak> b = RunScan(2, kFTProfile).Points();
  // The last point of the profile is left out of the comparison.
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    const _kv_data_peak* mean = average.FindPeakPosition(a[i].mass - 1e-4, 0);
    const _kv_data_peak* rest = difference.FindPeakPosition(a[i].mass - 1e-4, 0);
    ASSERT_TRUE(mean && rest) << i;
    EXPECT_NEAR(mean->intensity, (a[i].intensity + b[i].intensity) / 2, 1e-3) << i;
    // Subtraction does not go below zero: 5 taken from 3 gives 0, not -2.
    EXPECT_NEAR(rest->intensity, std::max(b[i].intensity - a[i].intensity, 0.0), 1e-3) << i;
  }
}

TEST(ScansOfAFile, AreWrittenToAnotherRunAsTheyWereRead) {
  for (const int type : {18, 19, 20, 21}) {
    SCOPED_TRACE(type);
    CRawfile source(WriteRun("from" + std::to_string(type) + ".raw", type, 2));
    const CRawScan scan = Read(source, 2);
    // The event is fetched from the source device because the writer needs it along with the scan,
    // for both the data and the index.
    const CScanEvent event = source.GetVirtualMS()->GetScanEvent(*scan.GetScanIndex());

    CRawfile target(WorldName("to" + std::to_string(type) + ".raw"), 1);
    CVirtualMS ms(target.FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms));
    // The index has to be set up for the packet type before data is written. Each scan is then
    // written as data, trailer and index record.
    ms.InitializeScanIndex(1, type);
    ASSERT_TRUE(ms.WriteInstData(&scan, &event));
    ASSERT_TRUE(ms.WriteTrailerExtraData(source.GetVirtualMS()->TrailerExtraData(2)));
    ASSERT_TRUE(ms.WriteInstScanIndex(scan.GetScanIndex(), &event) && target.SaveToDisk(0));

    CRawfile copy(target.FileName());
    // Scan 2 of the source is the first scan of the target, so it must come back under number 1
    // with otherwise equal content.
    EXPECT_TRUE(HasScan(*copy.GetVirtualMS(), 1, RunScan(2, type)));
    // Label peaks are kept apart from the readings, so their number is compared separately.
    EXPECT_EQ(Read(copy, 1).GetNrOfLabelPeaks(), scan.GetNrOfLabelPeaks());
  }
}

TEST(MethodOfAFile, IsReadByTheMethodDocumentsLiveAndSealed) {
  constexpr WORD kRevision = 40;  // before checksums
  const CString method = MakeCompoundFile(
      WorldName("a.meth"),
      {{"Trap/ZTR Header", HeaderBytes(DocumentType::kInstrumentMethod, kRevision)},
       {"Trap/Data", MethodDataBytes(kRevision, {.segments = {{}, {}, {}}})}});
  {
    // The inner scope ends the method's life, so the audit entry is in the file before
    // StoreMethod() copies it into the run.
    CInstMethod stamped(method, 0);
    CAuditData entry;
    entry.Comment(u"approved");
    stamped.AuditTrail().AddAudit(entry);
    stamped.SaveChanges();
  }
  CRawfile writer(WorldName("run.raw"), 1);
  ASSERT_TRUE(writer.StoreMethod(method, {u"The trap"}, {u"Trap"}));
  CVirtualMS ms(writer.FileName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 1));

  // The first round reads the run while its writer is still open, the second after SaveToDisk().
  // The order matters because a sealed run does not become live again.
  for (const bool sealed : {false, true}) {
    SCOPED_TRACE(sealed);
    ASSERT_TRUE(!sealed || writer.SaveToDisk(0));
    CRawfile raw(writer.FileName());
    IStorage* root = raw.rMethodFile().GetIStorage();
    ASSERT_NE(root, nullptr);
    // The embedded method is opened through its root storage, without being extracted to a file of
    // its own.
    const CInstMethod whole(root);
    ASSERT_FALSE(whole.IsError()) << whole.GetErrorMessage();
    ASSERT_EQ(whole.NumAudits(), 1);
    EXPECT_EQ(whole[0].Comment(), u"approved");

    Ref<IStorage> part;
    // The instrument's part is a storage inside the method, and the instrument document opens it
    // directly. The three segments are those put into the hand-built data above.
    ASSERT_EQ(root->OpenStorage(u"Trap", kReadExclusive, part.Put()), S_OK);
    CInstfile trap(part.Get());
    ASSERT_FALSE(trap.IsError()) << trap.GetErrorMessage();
    EXPECT_EQ(trap.MSMethod().NonVMPX().NumSegments(), 3);
  }
}

TEST(AnalogProfiles, ComeBackFromADeviceScanByScan) {
  constexpr int kReadings = MakePacketType(PacketFormat::AnalogProfile);
  constexpr int kEntry = MakePacketType(PacketFormat::AnalogProfileIndex);
  CRawfile writer(WorldName("run.raw"), 1);
  CVirtualUV card(writer.FileName(), VirtualDeviceType::ADCard, kNew, 1);
  for (int scan = 1; scan <= 2; ++scan) {
    // A packet is a leading -1, which is not returned as a reading, followed by three values: 16
    // bytes in all.
    const Bytes readings = Bytes().I32(-1).I32(10 * scan).I32(99).I32(98);
    // The entry describes the packet: the 4 is the number of readings per time unit, the scan
    // number serves as start time, and the count 3 sits at offset 44.
    const Bytes entry = Bytes().I64(0).F64(4).I64(0).F64(scan).PadTo(44).I32(3).PadTo(64);
    const _kv_uv_scan_index record{
        .PacketType = kReadings, .NumberOfChannels = 1, .StartTime = 1.0 * scan};
    // Each scan is written in three steps: the readings, the entry that describes them, and the
    // scan index record.
    ASSERT_TRUE(card.WriteInstData(readings.View().data(), 16, kReadings, 1, 1));
    ASSERT_TRUE(card.WriteInstData(entry.View().data(), 64, kEntry, 1, 1));
    ASSERT_TRUE(card.WriteInstScanIndex(&record));
  }

  for (const bool sealed : {false, true}) {
    ASSERT_TRUE(!sealed || writer.SaveToDisk(0));
    CRawfile raw(writer.FileName());
    for (int scan = 1; scan <= 2; ++scan) {
      int count = 0;
      const std::unique_ptr<_kv_data_peak[]> points(raw.GetScanData(scan, &count, 0));
      // The count is asserted first because the lines below read three points from the array.
      ASSERT_EQ(count, 3) << "scan " << scan << (sealed ? ", sealed" : ", live");
      EXPECT_THAT(Intensities({points.get(), 3}), ElementsAre(10 * scan, 99, 98));
      // The time is kept in the mass field. The third reading comes two steps of 1/4 after the
      // start, so scan 1 gives 1.5.
      EXPECT_EQ(points[2].mass, scan + 0.5);
    }
  }
}

TEST(DevicesOfAFile, AreWalkedBackwardsAndByTheirIndexRecords) {
  CRawfile raw(WriteMixedRun("run.raw"));
  CVirtualMS& ms = *raw.GetVirtualMS();
  const CFilter survey = Read(raw, 1).GetFilter();
  int number = 4;
  // The search starts before scan 4, passes over 3 and 2, which do not match, and writes the
  // number it found back into number.
  const std::unique_ptr<CRawScan> previous(raw.GetPrevScan(&number, &survey));
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(Total(*previous), RunScan(1).index.TIC);
  // Nothing comes before scan 1, so the result is null.
  EXPECT_EQ(raw.GetPrevScan(&number, &survey), nullptr);

  // get_spectrum() counts from zero, so index 2 is scan 3 and kMixedRunScans is already one past
  // the end.
  const _kv_scan_index third = ms.get_spectrum(2);
  EXPECT_EQ(third.ScanNumber, 3);
  EXPECT_EQ(ms.get_packet(5, third).intensity, RunScan(3).Points()[5].intensity);
  EXPECT_THROW(ms.get_spectrum(kMixedRunScans), std::invalid_argument);
  EXPECT_EQ(raw.GetVirtualUV(VirtualDeviceType::PDA)->get_spectrum(2).TIC, 3000);
}

TEST(DevicesOfAFile, AreCopiedWithTheirRunHeaderAndOpenedThroughAWindowOrAMapping) {
  // The same number is used as index into the file's device table and as controller number when
  // the device is opened below.
  constexpr int kController = 1;
  const CString path = WriteMixedRun("run.raw");
  CRawfile raw(path);
  const CVirtualUV detector = *raw.GetVirtualUV(VirtualDeviceType::UV);
  EXPECT_EQ(detector.GetControllerType(), VirtualDeviceType::UV);
  EXPECT_EQ(detector.GetRunHeader().lastScan, kMixedRunScans);
  CVirtualMS copy = *raw.GetVirtualMS();
  EXPECT_EQ(copy.GetRunHeader().lastScan, kMixedRunScans);
  // A copied device brings its run header but not its scan index. Asking it for a scan still gives
  // an object, only without intensity.
  EXPECT_EQ(copy.NumScanIndexes(), 0);
  EXPECT_EQ(Total(*std::unique_ptr<CRawScan>(copy.GetScan(1))), 0);

  // The table holds the position at which the device's data starts in the file.
  const std::int64_t block = raw.RawfileInfo()[kController].offset;
  const File file = File::Open(path.ToPath(), File::Mode::Read);
  {
    // The window lives only within this block. The scans are read after it is gone, so the device
    // must not hold on to it.
    const CMapFileWindow window(&file, 0, static_cast<std::int64_t>(file.Size()), true);
    copy.OnConvertForLargeFile(block, 0, kCurrentRevision, &window);
  }
  EXPECT_TRUE(HasScans(&copy, kMixedRunScans));
  CVirtualMS mapped(path, kController, 0);
  // Here the device is given shared ownership of the mapping, so nothing outside has to keep it
  // alive while the scans are read.
  mapped.OnConvertForLargeFile(block, 0, kCurrentRevision, std::make_shared<FileMapping>(file));
  EXPECT_TRUE(HasScans(&mapped, kMixedRunScans));
}

}  // namespace
}  // namespace Vexmoor::test

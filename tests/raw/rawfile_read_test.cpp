// Finished files: those that the library wrote, those of older revisions, and forged ones.
#include <gmock/gmock.h>

#include <memory>

#include "support/documents.h"
#include "support/raw_bytes.h"
#include "support/runs.h"
#include "support/scan_events.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

using testing::IsEmpty;
using Scan = std::unique_ptr<CRawScan>;

constexpr UINT kCorrupted = 0xE00005DD;
// Enough filler for the reader to give up mapping, which the test confirms before it relies on it.
constexpr int kTenMiB = 10 << 20;

// Each call replaces the same file, so a reader of the previous one should be gone by then.
CString Put(const Bytes& bytes) {
  bytes.ToFile(WorldPath("built.raw"));
  return WorldName("built.raw");
}

class EveryPacketType : public testing::TestWithParam<int> {};

TEST_P(EveryPacketType, ReadsBackFromSmallAndLargeFiles) {
  for (const int filler : {0, kTenMiB}) {
    SCOPED_TRACE(filler);
    CRawfile raw(WriteRun("run.raw", GetParam(), 6, filler));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
    if (filler > 0) {
      EXPECT_TRUE(raw.FileTooLargeToMap());
    }
    CVirtualMS& ms = *raw.GetVirtualMS();
    EXPECT_EQ(ms.NumScanIndexes(), 6);
    // Going backwards shows that a scan can be read without its predecessors having been read
    // first.
    for (int number = 6; number >= 1; --number)
      EXPECT_TRUE(HasScan(ms, number, RunScan(number, GetParam())));

    const Scan scan(raw.GetScan(2));
    const Bytes file = Bytes::FromFile(raw.FileName().ToPath());
    // A scan's offset counts from the start of the packet data, so the two are added to find its
    // place in the file.
    const auto stored =
        static_cast<std::size_t>(ms.GetMSDataOffset() + scan->GetScanIndex()->DataOffset);
    EXPECT_EQ(std::memcmp(scan->GetRawIndexArray(), &file.View()[stored], 16), 0);
    const int last = scan->GetNumSegments() - 1;
    int count = 0;
    // The caller owns the returned array, and count receives its length.
    const std::unique_ptr<_kv_data_peak[]> points(raw.GetScanData(2, &count, last));
    ASSERT_EQ(count, scan->GetNumReadings(last));
    EXPECT_EQ(points[3].mass, scan->GetReadings(last)[3].mass);

    ASSERT_EQ(ms.GetStatusLogCount(), 6);
    // Log records count from 0 while scans count from 1, so record 3 belongs to scan 4, at time
    // 0.04.
    EXPECT_EQ(Bytes(raw.GetStatusLog(3)), Bytes().F32(0.04F).I32(4));
    ASSERT_EQ(raw.GetErrorCount(), 1);
    EXPECT_EQ(raw.GetErrorLog(0).ErrorText(), u"Scan Number: 3");
    EXPECT_EQ(Bytes(raw.TuneData(2)), Bytes().I32(-5));
    EXPECT_EQ(ms.InstID().InstName(), u"Test trap");
  }
  // Each reader is closed at the end of its pass, so no temporary file of the library may be left
  // by now.
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rawfile, EveryPacketType, testing::ValuesIn(kMSPacketTypes));

TEST(Rawfile, NavigatesByNumberFilterAndTime) {
  // The expectations below rest on the pattern of these seven scans: 1, 4 and 7 match the survey
  // filter, 2 and 5 the one near 300.
  CRawfile raw(WriteRun("run.raw", 1, 7));
  const CFilter survey = FilterFrom(u"ms");
  const CFilter near300 = FilterFrom(u"ms2 300.15");  // within this instrument's 0.4

  EXPECT_EQ(raw.GetNextScanIndex(0, nullptr), 1);
  EXPECT_EQ(raw.GetNextScanIndex(7, nullptr), -1);
  // Adding 1 to this number would overflow an int, so the end of the run has to be checked without
  // doing so.
  EXPECT_EQ(raw.GetNextScanIndex(INT32_MAX, nullptr), -1);
  EXPECT_EQ(raw.GetPrevScanIndex(1, nullptr), -1);
  // A search backwards may start one past the last scan, and scan 7 itself is then found.
  EXPECT_EQ(raw.GetPrevScanIndex(8, &survey), 7);
  EXPECT_EQ(raw.GetNextScanIndex(2, &near300), 5);
  EXPECT_EQ(raw.GetNextScanIndex(5, &near300), -1);
  // Bounds of -1 leave the range open. An upper bound beyond the run, as in the last count, takes
  // in what there is: scans 4 and 7.
  EXPECT_EQ(raw.CountScans(nullptr, -1, -1), 7);
  EXPECT_EQ(raw.CountScans(&survey, -1, -1), 3);
  EXPECT_EQ(raw.CountScans(&survey, 2, 100), 2);

  // The number is both start and result: it goes from 1 to 4, then back to 2, and a search that
  // finds nothing leaves it at 2.
  int number = 1;
  EXPECT_EQ(Scan(raw.GetNextScan(&number, &survey))->GetScanIndex()->ScanNumber, 4);
  EXPECT_EQ(Scan(raw.GetPrevScan(&number, &near300))->GetScanIndex()->ScanNumber, 2);
  EXPECT_EQ(raw.GetPrevScan(&number, &near300), nullptr);
  EXPECT_EQ(number, 2);
  // No scan is named here; the answer comes from scan 2, the last one found, so this line depends
  // on the searches above.
  EXPECT_EQ(raw.get_packet(1, {}).intensity, RunScan(2).Points()[1].intensity);

  // Times outside the run give its first or last scan. Between scans the nearer one wins: scans
  // are 0.01 apart, so 0.034 gives 3 and 0.036 gives 4.
  EXPECT_EQ(raw.FindScanPosition(-1), 1);
  EXPECT_EQ(raw.FindScanPosition(0.034), 3);
  EXPECT_EQ(raw.FindScanPosition(0.036), 4);
  EXPECT_EQ(raw.FindScanPosition(9), 7);

  // A number past the end still gives a scan object, with a default index and no readings, so
  // callers need not test for null.
  const Scan outside(raw.GetScan(8));
  EXPECT_EQ(*outside->GetScanIndex(), _kv_scan_index());
  EXPECT_EQ(outside->GetNumReadings(0), 0);
  EXPECT_EQ(raw.ReMapViewOfFile(), 0);
}

// A failed ASSERT leaves only this helper, and the calling test carries on after it.
void ExpectTheStoredRun(CRawfile& raw) {
  ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
  EXPECT_EQ(raw.SeqRow().SampleName(), u"Sample 7");
  EXPECT_EQ(raw.RawfileInfo().UserLabel(0), u"Study");
  CVirtualMS& ms = *raw.GetVirtualMS();
  EXPECT_EQ(ms.InstID().InstName(), u"Old trap");
  ASSERT_EQ(raw.NumScanIndexes(), 3);

  const Scan scan(raw.GetScan(3));
  ASSERT_EQ(scan->GetNumReadings(0), 3);
  EXPECT_EQ(scan->GetReadings(0)[2].mass, 200.5);
  EXPECT_EQ(scan->GetReadings(0)[2].intensity, 2000);
  EXPECT_EQ(Scan(raw.GetScan(2))->GetReadings(0)[0].mass, 80.125);
  EXPECT_EQ(raw.FindScanPosition(0.625), 2);  // a tie goes to the later scan

  EXPECT_EQ(ms.GetScanEvent(raw.GetScanIndex(2)).Reaction(0).PrecursorMass(), 200.5);
  EXPECT_EQ(ms.GetScanEvent(raw.GetScanIndex(3)).MSOrder(), SFMSOrder::MS1);
  EXPECT_EQ(ms.TrailerExtraInteger(3, u"Ions:"), 30);
  EXPECT_EQ(Bytes(raw.GetStatusLog(0)), Bytes().F32(0.5F).I32(42));
  EXPECT_EQ(raw.GetErrorLog(0).ErrorText(), u"Spray unstable");
  EXPECT_EQ(Bytes(raw.TuneData(0)), Bytes().I32(-5));
}

TEST(Rawfile, ReadsOlderRevisionsAlike) {
  for (const WORD revision : std::initializer_list<WORD>{26, 40, 63, 64, 65, 66}) {
    SCOPED_TRACE(revision);
    StoredRawFile stored;
    stored.revision = revision;
    // The file claims to be still in acquisition, but a finished file must be read as one, so the
    // header is expected to show 0.
    stored.runInAcquisition = 1;
    const Bytes bytes = WithChecksum(stored.Build());
    {
      // The reader lives in its own block so that it is closed before the file is compared.
      // Opening and saving must leave every byte as it was.
      CRawfile raw(Put(bytes));
      ExpectTheStoredRun(raw);
      EXPECT_EQ(raw.ASInfo().VialIndex(), revision < 36 ? -1 : 12);
      EXPECT_EQ(raw.GetRunHeader().inAcquisition, 0);
      EXPECT_EQ(raw.SaveToDisk(0), 1);
    }
    EXPECT_EQ(Bytes::FromFile(WorldPath("built.raw")), bytes);
  }
}

TEST(Rawfile, ReadsBeyondFourGiB) {
  StoredRawFile stored;
  // 5 GiB is more than 32 bits can count, so offsets cut to that width would miss the data. The
  // shift is done in 64 bits because 5 << 30 does not fit an int.
  stored.hole = std::int64_t{5} << 30;
  File file = File::Open(WorldPath("huge.raw"), File::Mode::Create);
  file.WriteAt(0, stored.Leading());
  // Writing past the hole avoids storing 5 GiB of zeros where the file system supports sparse
  // files.
  file.WriteAt(stored.Leading().size() + static_cast<std::uint64_t>(stored.hole), stored.Rest());
  CRawfile raw(WorldName("huge.raw"));
  ExpectTheStoredRun(raw);
}

TEST(Rawfile, LeavesAFileAloneThatItsRunHeaderNames) {
  File victim = CreateTemporaryFile("ZTR");
  victim.WriteAt(0, Bytes().Zeros(4096));
  // Without the table flag the file opens as usual with its 3 scans; with it the file is refused.
  // In both cases the file named in the header must not be used as a stream.
  for (const int flagged : {0, 1}) {
    StoredRawFile forged;
    forged.tableInAcquisition = flagged;
    forged.runInAcquisition = 1;
    forged.streamFile = CString::FromPath(victim.Path()).View();
    CRawfile raw(Put(forged.Build()));
    EXPECT_EQ(raw.GetErrorCode(), flagged ? kCorrupted : 0);
    EXPECT_EQ(raw.ReMapViewOfFile(), 0);
    EXPECT_EQ(raw.NumScanIndexes(), flagged ? 0 : 3);
  }
  EXPECT_EQ(Bytes::FromFile(victim.Path()), Bytes().Zeros(4096));
  // Removal succeeds only if the file is still there, so this also shows that no reader deleted
  // it.
  EXPECT_TRUE(RemoveFile(victim.Path()));
}

TEST(Rawfile, RefusesABlockThatIsNotAllThere) {
  const StoredRawFile stored;
  const Bytes whole = stored.Build();
  const std::size_t run = stored.Leading().size() + 6 * 8;
  // Each variant starts from a new copy of the whole file, so it has a single fault and must be
  // refused for that alone.
  const std::vector<Bytes> damaged = {
      whole.First(whole.size() - 10), Bytes(whole).Put(run + 12, INT32_MAX),  // the last scan
      Bytes(whole).Put(run + 16, -1),                                         // the status records
      Bytes(whole).Put(run + 7408, std::int64_t{-88}),  // the position of the index
  };
  for (const Bytes& bytes : damaged) {
    CRawfile raw(Put(bytes));
    // The difference of the pointers is the variant's place in the list, printed when the check
    // fails.
    EXPECT_EQ(raw.GetErrorCode(), kCorrupted) << &bytes - damaged.data();
    EXPECT_EQ(raw.GetVirtualDeviceType(), VirtualDeviceType::None);
    // A refused file leaves an object that can still be asked for scans and answers with empty
    // ones.
    EXPECT_EQ(Scan(raw.GetScan(1))->GetNumSegments(), 0);
  }
}

TEST(Rawfile, GivesAnEmptyScanForPacketsBeyondTheFile) {
  StoredRawFile stored;
  // Element 1 is scan 2, which now claims 1048576 packets. Only that scan is lost: its index is
  // null, unlike the default index given for a number past the end, and scan 3 still reads.
  stored.scans[1].numberOfPackets = 1 << 20;
  CRawfile raw(Put(stored.Build()));
  EXPECT_EQ(Scan(raw.GetScan(2))->GetScanIndex(), nullptr);
  EXPECT_EQ(Scan(raw.GetScan(3))->GetNumReadings(0), 3);
}

TEST(Rawfile, NumbersItsControllers) {
  CRawfile raw(WriteRun("run.raw"));
  // Both slots start as None, so the second shows that enumeration fills no more than it finds.
  std::array<VirtualDeviceType, 2> types = {VirtualDeviceType::None, VirtualDeviceType::None};
  EXPECT_EQ(raw.EnumerateVirtualControllers(2, types.data()), 1);
  EXPECT_THAT(types, testing::ElementsAre(VirtualDeviceType::MS, VirtualDeviceType::None));
  // Controller numbers start at 1 and indexes at 0, so number 0 has no index and index 0 is number
  // 1.
  EXPECT_EQ(raw.ControllerNumberToIndex(VirtualDeviceType::MS, 0), -1);
  EXPECT_EQ(raw.ControllerIndexToNumber(VirtualDeviceType::MS, 0), 1);
  // Asking for a device that the file lacks gives null and keeps the current selection.
  EXPECT_EQ(raw.SetVirtualDataObject(VirtualDeviceType::UV, 1), nullptr);
  EXPECT_EQ(raw.GetVirtualDeviceType(), VirtualDeviceType::MS);

  // The name is changed in memory only, so finding it in the copy proves that the copy comes from
  // the object and not from the file.
  raw.SeqRow().SampleName(u"copied");
  {
    const CRawfile copy = raw;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.SeqRow().SampleName(), u"copied");
    EXPECT_EQ(copy.RawfileInfo().NumberOfVirtualControllers(), 1);
    // The selected device is not carried over; a copy has to select its own before reading scans.
    EXPECT_EQ(copy.GetVirtualDeviceType(), VirtualDeviceType::None);
  }
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

}  // namespace
}  // namespace Vexmoor::test

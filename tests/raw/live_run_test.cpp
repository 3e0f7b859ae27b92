// A run that other processes follow while it is acquired, and whose writers may die.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <list>
#include <map>
#include <thread>

#include "support/bytes.h"
#include "support/faults.h"
#include "support/process.h"
#include "support/runs.h"
#include "support/scan_events.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"
#include "vexmoor/raw/devices/virtual_uv.h"

namespace Vexmoor::test {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

constexpr int kNew = CVirtualData::kNewController;
// The error code of a document that has no controllers yet, and of one whose writer died before
// sealing it.
constexpr UINT kCorrupted = 0xE00005DD;
// Must stay divisible by 2, 3 and 4: a third of the scans are surveys, the UV device joins
// halfway, and readers answer the second meeting only after a quarter.
constexpr int kScans = 1200;

CString RunName() { return WorldName("run.raw"); }

/// A window of the survey scans.
struct Trace {
  Trace() { chro.AddMassRange({100.4, 101.6}); }

  void Update(CRawfile& raw, int rebuild) {
    // GetChro takes an array of pointers, here an array of one. With rebuild 0 the trace goes on
    // from where it stopped, with 1 it starts over; the two -1 leave the scans unbounded.
    CRawChro* const traces = &chro;
    raw.GetChro(&traces, 1, nullptr, rebuild, -1, -1);
  }

  // Declared before the trace, whose constructor is given its address.
  CFilter surveys = FilterFrom(u"ms");
  CRawChro chro{ChroTraceTypes::MassRange, &surveys, 0, 1};
};

/// Checks every scan as soon as a refresh shows it.
void FollowToTheEnd(Channel& writer) {
  // The messages must pair up with those of the writer: one to open the run, one answered in the
  // loop, and one at the end that lets this reader go.
  writer.Receive();
  CRawfile raw(RunName());
  ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
  writer.Send();

  int checked = 0;
  Trace growing;
  // The pass in which the refresh first returns 0 still runs to its end, so the scans that arrived
  // with the seal are checked too.
  for (bool live = true; live;) {
    live = raw.ReMapViewOfFile() != 0;
    CVirtualMS& ms = *raw.GetVirtualMS();
    while (checked < ms.RunHeader().NumSpectra()) {
      ++checked;
      ASSERT_TRUE(HasScan(ms, checked, RunScan(checked)));
    }
    // Each record holds its own number, counted from 1, at offset 4, so the last record must hold
    // the count.
    if (const int records = ms.GetStatusLogCount(); records > 0) {
      ASSERT_EQ(LoadAt<int>(ms.GetStatusLog(records - 1), 4), records);
    }
    growing.Update(raw, 0);
    // Answers the meeting at scan 600, but only once 300 scans have been checked, so that the UV
    // device arrives while this reader is following. Without the test of live, a sealed run could
    // take the final message here and leave the Receive below waiting.
    if (live && checked >= kScans / 4 && writer.Poll()) writer.Send(writer.Receive());
    std::this_thread::sleep_for(100us);
  }
  EXPECT_EQ(checked, kScans);
  Trace rebuilt;
  rebuilt.Update(raw, 1);
  EXPECT_EQ(rebuilt.chro.GetNumReadings(), kScans / 3);
  // Keeps the comparison below from passing on two traces of nothing but zeros.
  EXPECT_GT(rebuilt.chro[0].intensity, 0);
  EXPECT_TRUE(std::ranges::equal(growing.chro.Readings(), rebuilt.chro.Readings()));
  EXPECT_EQ(raw.GetVirtualMS()->GetStatusLogCount(), kScans);
  EXPECT_EQ(raw.GetRunHeader().inAcquisition, 0);
  ASSERT_NE(raw.SetVirtualDataObject(VirtualDeviceType::UV, 1), nullptr);
  // The UV device is created after scan 600 is written and collects from 601 to 1200, which makes
  // 600 scans.
  EXPECT_EQ(raw.NumScanIndexes(), kScans / 2);

  // The streams go with the seal, although this reader is still attached.
  writer.Receive();
  EXPECT_TRUE(HasScans(raw.GetVirtualMS(), kScans));
}

TEST(LiveRun, IsFollowedWholeByEveryReader) {
  std::list<ChildProcess> readers;
  readers.emplace_back(FollowToTheEnd);
  readers.emplace_back(FollowToTheEnd);
  readers.emplace_back(FollowToTheEnd, CanSwitchUser() ? User::Other : User::Same);
  // Every reader is told first and awaited afterwards, so they all open or answer at the same
  // time.
  const auto meetReaders = [&] {
    for (ChildProcess& reader : readers) reader.Send();
    for (ChildProcess& reader : readers) reader.Receive();
  };
  {
    // Declared before the devices and so destroyed after them. Leaving the block ends both devices
    // and then seals the run.
    CRawfile raw(RunName(), 1);
    CVirtualMS ms(RunName(), kNew, 1);
    meetReaders();  // before the headers, so that they learn the block sizes in a refresh
    ASSERT_TRUE(WriteHeaders(ms));
    std::optional<CVirtualUV> uv;
    for (int number = 1; number <= kScans; ++number) {
      ASSERT_TRUE(WriteScans(ms, number, number));
      if (uv) uv->SimulateDataCollection(number);
      if (number == kScans / 2) {
        meetReaders();
        uv.emplace(RunName(), VirtualDeviceType::UV, kNew, 1);
      }
      if (number % 100 == 0) {
        // A save with 1 leaves the run open: the loop goes on writing after it.
        ASSERT_TRUE(raw.SaveToDisk(1));
      }
      if (number % 10 == 0) std::this_thread::sleep_for(500us);
    }
  }
  // The readers still wait for their last message here, so the folder is empty while they are
  // attached.
  EXPECT_TRUE(std::filesystem::is_empty(TemporaryFolder()));
  EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), kScans));
  for (ChildProcess& reader : readers) reader.Send();
  for (ChildProcess& reader : readers) EXPECT_TRUE(reader.Join());
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(LiveRun, ShowsAReaderOnlyWhatItsLastRefreshFound) {
  CRawfile raw(RunName(), 1);
  CVirtualMS ms(RunName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
  CRawfile reader(RunName());
  ASSERT_TRUE(WriteScans(ms, 3, 600));
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 2));
  EXPECT_EQ(reader.GetVirtualMS()->NumTrailerExtraData(), 2);

  // Nothing that a reader sets reaches the others.
  reader.GetVirtualMS()->RunHeader().NumTuneData(9);
  reader.RawfileInfo().NumberOfVirtualControllers(0);
  EXPECT_FALSE(WriteScans(
      *dynamic_cast<CVirtualMS*>(reader.SetVirtualDataObject(VirtualDeviceType::None, 1)), 3, 3));
  EXPECT_EQ(reader.ReMapViewOfFile(), 1);
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 600));
  EXPECT_EQ(reader.NumTuneData(), 1);
}

// A reader maps the growing file, and maps it again once the file outgrows the room that it left.
TEST(LiveRun, IsReadInPlaceAsItGrowsAndAsItIsOnceSealed) {
  constexpr int kFT = 20;            // whose windows are summed where they lie
  constexpr int kFiller = 11 << 20;  // also makes the sealed file a large one
  // Held in an optional so that the test can seal the run by destroying it while the reader lives
  // on.
  std::optional<CRawfile> raw(std::in_place, RunName(), 1);
  CVirtualMS ms(RunName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms));
  const auto write = [&](int first, int last) {
    for (int number = first; number <= last; ++number) {
      if (!WriteScan(ms, RunScan(number, kFT))) return false;
    }
    return true;
  };
  ASSERT_TRUE(write(1, 9));
  CRawfile reader(RunName());
  CVirtualMS& live = *reader.GetVirtualMS();
  // RunScan counts scans from 1 and get_spectrum from 0, so get_spectrum(1) below decodes this
  // same scan 2.
  const _kv_data_peak third = RunScan(2, kFT).Points()[3];
  live.get_spectrum(1);

  // The filler's 11 MiB and the scans after it lie beyond the room of the reader's first mapping.
  // Until the refresh the reader must still read scan 9 from that mapping and count nine scans.
  ASSERT_TRUE(WriteFiller(ms, kFiller) && write(10, 20));
  EXPECT_TRUE(HasScan(live, 9, RunScan(9, kFT)));
  EXPECT_EQ(live.NumScanIndexes(), 9);
  EXPECT_EQ(reader.ReMapViewOfFile(), 1);
  EXPECT_EQ(live.get_packet(3, {}).mass, third.mass);  // decoded before the file was mapped anew
  ASSERT_EQ(live.NumScanIndexes(), 20);
  for (int number = 1; number <= 20; ++number) {
    EXPECT_TRUE(HasScan(live, number, RunScan(number, kFT)));
  }
  Trace followed;
  followed.Update(reader, 1);
  // Surveys are scans 1, 4, 7, 10, 13, 16 and 19. The last reading therefore comes from behind the
  // filler.
  ASSERT_EQ(followed.chro.GetNumReadings(), 7);
  EXPECT_GT(followed.chro[6].intensity, 0);

  raw.reset();
  CRawfile sealed(RunName());
  // The sealed file is read rather than mapped, so the traces compared at the end come from two
  // different ways of reading.
  ASSERT_TRUE(sealed.FileTooLargeToMap());
  for (int number = 1; number <= 20; ++number) {
    EXPECT_TRUE(HasScan(*sealed.GetVirtualMS(), number, RunScan(number, kFT)));
  }
  Trace read;
  read.Update(sealed, 1);
  EXPECT_TRUE(std::ranges::equal(followed.chro.Readings(), read.chro.Readings()));
}

TEST(LiveRun, GivesAReaderTheControllersThatCameAndWentBetweenTwoRefreshes) {
  std::optional<CRawfile> raw(std::in_place, RunName(), 1);
  CRawfile reader(RunName());
  EXPECT_EQ(reader.GetErrorCode(), kCorrupted);  // no controllers yet
  {
    CVirtualMS ms(RunName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
  }
  raw.reset();
  // The 0 says that the run is over, yet the same refresh still loads the controller and its
  // scans. An object that opened with an error can thus recover.
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 3));
}

TEST(LiveRun, IsSealedWithWhatADeviceWriterInAKilledProcessHadPublished) {
  ChildProcess driver([](Channel& parent) {
    // The child starts before the document exists and must not add its device until told.
    parent.Receive();
    CVirtualMS ms(RunName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
    // Scan 4 gets data but no index entry. An entry is what publishes a scan, so the sealed run
    // ends at scan 3.
    ms.InitializeScanIndex(4, 1);
    ms.DumpInstData(4);
    parent.Send();
    // Keeps the device open until the kill, so that its destructor never runs.
    parent.Receive();
  });
  CRawfile raw(RunName(), 1);
  driver.Send();
  driver.Receive();
  driver.Kill();
  ASSERT_EQ(raw.SaveToDisk(0), 1);
  EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), 3));
}

TEST(LiveRun, IsSealedInPlaceWhenItsDeviceWriterDiedInTheMiddleOfAWrite) {
  CRawfile raw(RunName(), 1);
  EXPECT_FALSE(RunInChild([] {
    CVirtualMS ms(RunName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
    // Must be in place only after the three scans are written; from here on it kills the child
    // inside the next write. RunInChild then returns false.
    const FaultInjector death({.effect = Fault::Kill});
    ms.SimulateDataCollection(4);
  }));
  const FileIdentity before = StatusOf(WorldPath("run.raw")).value_or(FileStatus()).identity;
  ASSERT_EQ(raw.SaveToDisk(0), 1);
  // An unchanged identity means that the run was sealed in the same file and not in a copy put in
  // its place.
  EXPECT_TRUE(StatusOf(WorldPath("run.raw")).value_or(FileStatus()).identity == before);
  EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), 3));
}

TEST(LiveRun, KeepsItsFilesAsClosedAsItsDocument) {
  if (!CanSwitchUser()) GTEST_SKIP() << "needs a second user";
  for (const int mask : {022, 077}) {
    const World world;
    const mode_t oldMask = umask(static_cast<mode_t>(mask));
    CRawfile raw(RunName(), 1);
    // The device's files are created under a mask that forbids nothing, so any restriction found
    // on them below was taken over from the document.
    umask(0);
    CVirtualMS ms(RunName(), kNew, 1);
    umask(oldMask);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
    const auto files = LibraryFiles();
    ASSERT_GT(files.size(), 11U);
    EXPECT_TRUE(RunInChild(
        [&] {
          for (const std::filesystem::path file : files) {
            EXPECT_EQ(MayRead(file), mask == 022) << file;
            // Neither mask grants writing, so the other user may not change or delete a file even
            // where reading is allowed.
            EXPECT_FALSE(MayWrite(file) || RemoveFile(file)) << file;
          }
          EXPECT_EQ(CRawfile(RunName()).NumScanIndexes(), mask == 022 ? 2 : 0);
          EXPECT_TRUE(CVirtualUV(RunName(), VirtualDeviceType::UV, kNew, 1).IsError());
        },
        User::Other));
  }
}

TEST(LiveRun, IsNotSealedWithoutAStream) {
  CRawfile raw(RunName(), 1);
  CVirtualMS ms(RunName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
  ASSERT_TRUE(RemoveFile(ms.RunHeader().SpectFilename().ToPath()));
  // A missing stream makes the save fail. The document then appears under its CORRUPTED name, and
  // the streams that remain are not deleted.
  EXPECT_EQ(raw.SaveToDisk(0), 0);
  EXPECT_TRUE(FileExists(WorldPath("run_CORRUPTED.raw")));
  EXPECT_TRUE(FileExists(ms.RunHeader().TrailerExtraFilename().ToPath()));
}

TEST(LiveRun, RefusesA65thController) {
  CRawfile raw(RunName(), 1);
  for (int i = 0; i <= kMaxControllers; ++i) {
    // Each device is destroyed at the end of its pass but keeps its place in the count, so the
    // last pass finds no room.
    const CVirtualUV uv(RunName(), VirtualDeviceType::UV, kNew, 1);
    EXPECT_EQ(uv.IsError(), i == kMaxControllers) << i;
  }
  EXPECT_EQ(raw.RawfileInfo().NumberOfVirtualControllers(), kMaxControllers);
  raw.AbortChanges();
}

/// A writer in another process, which has written two scans and writes three more when told to.
class KilledWriter : public testing::Test {
 protected:
  // The writer member is constructed before this body runs, so a test starts with two published
  // scans.
  KilledWriter() { writer.Receive(); }

  void WriteMoreAndDie() {
    writer.Send();
    // Returns once scans 3 to 5 are written. The child then waits in its last Receive, where the
    // kill finds document and device open and nothing is sealed.
    writer.Receive();
    writer.Kill();
  }

  static std::map<std::filesystem::path, Bytes> RunFiles() {
    std::map<std::filesystem::path, Bytes> files = {{WorldPath("run.raw"), {}}};
    // The subscript only adds the path with empty bytes; the next loop reads the contents.
    // Comparing two such maps therefore notices new, missing and changed files.
    for (const auto& entry : std::filesystem::directory_iterator(TemporaryFolder())) files[entry];
    for (auto& [path, bytes] : files) bytes = Bytes::FromFile(path);
    return files;
  }

  ChildProcess writer{[](Channel& parent) {
    const CRawfile raw(RunName(), 1);
    CVirtualMS ms(RunName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
    parent.Send();
    parent.Receive();
    ASSERT_TRUE(WriteScans(ms, 3, 5));
    parent.Send();
    parent.Receive();
  }};
};

TEST_F(KilledWriter, LeavesItsReaderEveryPublishedScan) {
  // Must be opened before the kill, since a document whose writer died no longer opens.
  CRawfile reader(RunName());
  EXPECT_EQ(reader.ReMapViewOfFile(), 1);
  WriteMoreAndDie();
  // Returns 0 because the writer is gone, but still picks up the three scans it published after
  // the last refresh.
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 5));
  EXPECT_TRUE(CVirtualUV(RunName(), VirtualDeviceType::UV, kNew, 1).IsError());

  // The path serves a new run, of which the old reader sees nothing.
  ASSERT_TRUE(RemoveFile(WorldPath("run.raw")));
  EXPECT_EQ(WriteRun("run.raw", 1, 7), RunName());
  EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), 7));
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 5));
}

TEST_F(KilledWriter, LeavesAFileThatDoesNotOpenAndThatNobodyTouches) {
  WriteMoreAndDie();
  const auto before = RunFiles();
  EXPECT_GT(before.size(), 11U);
  EXPECT_EQ(CRawfile(RunName()).GetErrorCode(), kCorrupted);
  // The failed attempt to open the run has neither repaired nor removed anything.
  EXPECT_EQ(RunFiles(), before);
}

}  // namespace
}  // namespace Vexmoor::test

// A short run with every kind of device, whose disk fails or whose processes die.
#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <thread>

#include "support/compound_files.h"
#include "support/faults.h"
#include "support/mixed_run.h"
#include "support/process.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;
using Type = VirtualDeviceType;

constexpr int kNew = CVirtualData::kNewController;
constexpr UINT kCorrupted = 0xE00005DD;
// Three scans let `ScanOf` use each of its values: scan 1 gets 3, scan 2 gets 21, and scan 3, with
// remainder 0, gets 1.
constexpr int kScans = 3;
// The place of a device in this array is what the acquiring process reports and what indexes
// `Counts`, so the writers must be created in the same order.
constexpr std::array kDevices = {Type::UV,       Type::MS,     Type::PDA,
                                 Type::MSAnalog, Type::ADCard, Type::Status};

CString RunName() { return WorldName("run.raw"); }

// The instruments.

std::unique_ptr<CVirtualData> MakeWriter(Type type) {
  if (type == Type::MS) return std::make_unique<CVirtualMS>(RunName(), kNew, 1);
  if (type == Type::Status) return std::make_unique<CVirtualStatus>(RunName(), type, kNew, 1);
  return std::make_unique<CVirtualUV>(RunName(), type, kNew, 1);
}

bool WriteHeadersOf(CVirtualData& device) {
  // A mass spectrometer has headers of its own. The other devices get an ID and a status log with
  // one Long item, which matches the single I32 that `WriteScanOf` puts in a status entry.
  if (auto* ms = dynamic_cast<CVirtualMS*>(&device)) return WriteHeaders(*ms);
  CInstID id;
  id.SetAbsorbanceUnits(enumAbsorbanceUnits::MicroAU);
  CGenericDataHeader status;
  status.NumFields(1);
  status.ItemData(0, u"Pressure:", eGenericDataTypes::Long);
  return device.WriteInstIDData(&id) && device.WriteStatusLogHeader(&status);
}

/// Packets that are written as they are, with index records, and as one blob.
RunScan ScanOf(int number) { return RunScan(number, std::array{1, 3, 21}.at(number % 3U)); }

bool WriteScanOf(CVirtualData& device, int number) {
  // Null for the mass spectrometer and the status device, whose cases below do not use it.
  auto* uv = dynamic_cast<CVirtualUV*>(&device);
  switch (device.GetControllerType()) {
    case Type::MS: return WriteScan(dynamic_cast<CVirtualMS&>(device), ScanOf(number));
    case Type::PDA: return WriteSpectra(*uv, number, number);
    case Type::MSAnalog: return WriteSamples(*uv, number, number, 2, PacketFormat::MSAnalog);
    case Type::Status:
      return device.WriteStatusLog(static_cast<float>(number), Bytes().I32(number));
    default: return WriteSamples(*uv, number, number);
  }
}

/// What the acquiring process tells the test, beside the place in `kDevices` of a device that has
/// reported a scan as written. It waits for an answer each time.
enum Report { kSealed = -1, kNotSealed = -2, kSealedWithoutMethod = -3, kSealedWithoutBlob = -4 };

struct Plan {
  // The sweep over faults counts from step 1. The full-disk sweep passes this default, since there
  // the disk itself supplies the failures.
  Fault fault = {.step = 0};
  /// The sample is named late, so that the final save moves the packets. Only its steps count.
  bool packetsMove = false;
};

/// Goes on after every failure, as far as the library lets it. Returns whether all succeeded.
bool Acquire(CRawfile& raw, Channel& test) {
  bool succeeded = raw.StoreMethod(WorldName("run.meth"), {u"The pump"}, {u"Pump"});
  EXPECT_EQ(raw.IsError(), !succeeded);
  raw.SetTempBlobFilePath(WorldName("run.blob"));
  std::vector<std::unique_ptr<CVirtualData>> writers;
  // The error state has to match each result, so a device that has failed once must also refuse
  // its later writes.
  const auto note = [&](const CVirtualData& writer, bool written) {
    EXPECT_EQ(writer.IsError(), !written) << "a failure has a code, and ends the device's writing";
    succeeded &= written;
    return written;
  };
  // All headers are written before the first scan is reported, so by that time the witness can
  // open a run that knows every device.
  for (const Type type : kDevices) {
    CVirtualData& writer = *writers.emplace_back(MakeWriter(type));
    note(writer, WriteHeadersOf(writer));
  }
  for (int number = 1; number <= kScans; ++number) {
    for (std::size_t i = 0; i < writers.size(); ++i) {
      // A failed write is not reported, so the witness does not count it. The other devices carry
      // on.
      if (!note(*writers[i], WriteScanOf(*writers[i], number))) continue;
      test.Send(static_cast<int>(i));
      // The writer stands still until the witness answers, which gives the witness time to open
      // its reader and list the temporary files.
      test.Receive();
    }
    // A save that is not the final one, made while the writers are open. Scans 2 and 3 are written
    // after it.
    if (number == 1) succeeded &= raw.SaveToDisk(1) != 0;
  }
  const CErrorLogItem message;
  for (const auto& writer : writers) note(*writer, writer->WriteErrorLog(&message));
  return succeeded;
}

/// The acquiring process. Its last word is whether anything failed.
void AcquireAndSeal(const Plan& plan, Channel& test) {
  // The moment at which this is filled decides which steps are counted: from the opening of the
  // run, or, if the packets are to move, from the final save only.
  std::optional<FaultInjector> disk;
  if (!plan.packetsMove) disk.emplace(plan.fault);
  bool succeeded = false;
  int sealed = 0;
  UINT error = 0;
  if (CRawfile raw(RunName(), 1); !raw.IsError()) {
    succeeded = Acquire(raw, test);
    if (plan.packetsMove) {
      raw.SeqRow().SampleName(u"late");
      disk.emplace(plan.fault);
    }
    sealed = raw.SaveToDisk(0);
    EXPECT_EQ(raw.IsError(), !sealed);
    // Asking for the final save again must give the same answer, whether the first attempt
    // succeeded or not.
    EXPECT_EQ(raw.SaveToDisk(0), sealed);
    error = raw.GetErrorCode();
  }
  // If the run could not even be opened, `sealed` and `error` are still 0, which ends in
  // `kNotSealed`.
  test.Send(sealed                                                  ? kSealed
            : error == (0xE0000000 | RawfileError::kMethodNotSaved) ? kSealedWithoutMethod
            : error == (0xE0000000 | RawfileError::kBlobNotSaved)   ? kSealedWithoutBlob
                                                                    : kNotSealed);
  // A fault that struck without any visible effect counts as trouble too. Otherwise a sweep would
  // stop at the first fault that the library overcomes, with later steps untried.
  test.Send(disk->Struck() || !succeeded || !sealed);
}

// The witness.

using Counts = std::array<int, kDevices.size()>;

void ExpectScan(CVirtualData& device, int number) {
  const Type type = device.GetControllerType();
  if (type == Type::MS) {
    EXPECT_TRUE(HasScan(dynamic_cast<CVirtualMS&>(device), number, ScanOf(number)));
  } else if (type == Type::Status) {
    EXPECT_EQ(Bytes(device.GetStatusLog(number - 1)),
              Bytes().F32(static_cast<float>(number)).I32(number));
  } else if (type == Type::PDA) {
    const std::unique_ptr<CRawScan> scan(device.GetScan(number));
    ASSERT_EQ(scan->GetNumSegments(), 2);
    ASSERT_EQ(scan->GetNumReadings(1), 3);
    // The units are MicroAU here, so the stored reading is just divided by 500, without the factor
    // for mAU.
    EXPECT_DOUBLE_EQ(scan->Readings(1)[2].intensity, SpectrumReading(number, 304) / 500.0);
  } else {
    // `GetScan(1)` is the second channel over all samples, and sample n is its entry n - 1. Each
    // writer of this kind therefore needs at least two channels.
    const std::unique_ptr<CRawScan> channel(device.GetScan(1));
    ASSERT_GE(channel->GetNumReadings(0), number);
    EXPECT_EQ(channel->GetReadings(0)[number - 1].intensity, ChannelReading(number, 1));
  }
}

void ExpectScans(CRawfile& raw, const Counts& counts) {
  for (std::size_t i = 0; i < kDevices.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "device " << i);
    CVirtualData* device = raw.SetVirtualDataObject(kDevices[i], 1);
    const int found = !device                       ? 0
                      : kDevices[i] == Type::Status ? device->GetStatusLogCount()
                                                    : device->RunHeader().NumSpectra();
    // An exact match: a reported scan may not be missing, and a scan that was never reported may
    // not appear.
    ASSERT_EQ(found, counts[i]);
    for (int number = 1; number <= found; ++number) ExpectScan(*device, number);
  }
}

/// Follows a run from another process, and holds the disk to what the writers reported.
class Witness {
 public:
  // Both files must exist before the acquiring process starts, as it passes their names to the
  // library. The blob is one I32, hence the size of 4 checked later.
  Witness() {
    MakeCompoundFile(WorldName("run.meth"), {{"Pump/Data", Bytes().I32(7)}});
    Bytes().I32(8).ToFile(WorldPath("run.blob"));
  }

  /// Returns whether anything went wrong in the run.
  bool Watch(const Plan& plan) {
    // Runs the acquisition in a child and answers each report until a negative one ends the scans.
    // If the child dies, `Receive` throws; `troubled` then stays true, and `end` stays empty
    // unless the closing report had already arrived.
    ChildProcess writer([&](Channel& test) { AcquireAndSeal(plan, test); });
    std::optional<Report> end;
    bool troubled = true;
    try {
      int report = 0;
      while ((report = writer.Receive()) >= 0) {
        NoteScan(static_cast<std::size_t>(report));
        writer.Send();
      }
      end = static_cast<Report>(report);
      troubled = writer.Receive() != 0;
    } catch (const std::runtime_error&) {  // it has died
    }
    // Death by a kill is accepted only where the plan asked for it. Any other end must be a clean
    // exit.
    EXPECT_TRUE(writer.Join() || (plan.fault.effect == Fault::Kill && writer.WasKilled()));

    // Without a reader no scan was ever reported, so there is nothing that the disk has to keep.
    if (m_reader) {
      // This reader has been open since the first report. It must still find all reported scans,
      // whatever saving, renaming or killing has happened to the files since.
      EXPECT_EQ(m_reader->ReMapViewOfFile(), 0);
      ExpectScans(*m_reader, m_written);
      // Closed before the disk is examined, so that what is found there does not depend on a
      // reader that is still open.
      m_reader.reset();
      ExpectOnDisk(end, plan.fault.effect);
    }
    if (!troubled) {
      EXPECT_THAT(m_written, testing::Each(kScans));
    }
    return troubled;
  }

 private:
  void NoteScan(std::size_t device) {
    ++m_written.at(device);
    // The rest happens at the first report only. It records what the reader was opened on, for
    // comparison when the run has ended.
    if (m_reader) return;
    for (const auto& entry : fs::directory_iterator(TemporaryFolder())) m_streams.push_back(entry);
    m_reader.emplace(RunName());
    EXPECT_FALSE(m_reader->IsError()) << m_reader->GetErrorMessage();
    m_runFile = StatusOf(WorldPath("run.raw")).value_or(FileStatus()).identity;
  }

  /// The run is sealed and whole, or else every file from which the reader read it is still there.
  void ExpectOnDisk(std::optional<Report> end, Fault::Effect effect) const {
    // A disk without room for the method or the blob costs the run only that.
    const bool sealed = end && end != kNotSealed;
    // This holds for a reported seal only. A writer killed after sealing may not have come to the
    // cleaning up.
    EXPECT_TRUE(!sealed || fs::is_empty(TemporaryFolder()));
    CRawfile later(RunName());
    // With no report of the end, the file itself decides: if it opens, it must be a whole run.
    if (sealed || (!end && !later.IsError())) {
      ExpectScans(later, m_written);
      // What the run goes without stays with the client.
      if (end == kSealedWithoutMethod) {
        EXPECT_EQ(later.RawfileInfo().HasExpMethod(), 0);
        EXPECT_EQ(later.rMethodFile().GetIStorage(), nullptr);
        EXPECT_EQ(StreamsOfFile(WorldName("run.meth")).at("Pump/Data"), Bytes().I32(7));
      } else {
        ASSERT_NE(later.rMethodFile().GetIStorage(), nullptr);
        EXPECT_EQ(StreamsOf(*later.rMethodFile().GetIStorage()).at("Pump/Data"), Bytes().I32(7));
      }
      // Where both were left out, only the method is reported.
      const std::int64_t blobStart = later.RawfileInfo().BlobStart();
      // A start of -1 marks a run without a blob. The client's file must then still be there.
      if (blobStart == -1) {
        EXPECT_TRUE(end == kSealedWithoutBlob || end == kSealedWithoutMethod);
        EXPECT_TRUE(FileExists(WorldPath("run.blob")));
      } else {
        EXPECT_NE(end, kSealedWithoutBlob);
        EXPECT_EQ(later.RawfileInfo().BlobSize(), 4U);
        const Bytes run = Bytes::FromFile(WorldPath("run.raw"));
        // Both bounds are fatal checks, so a wrong offset fails the test before the bytes are read
        // through it.
        ASSERT_GE(blobStart, 0);
        ASSERT_LE(static_cast<std::size_t>(blobStart) + 4, run.size());
        EXPECT_EQ(run.From(static_cast<std::size_t>(blobStart)).First(4), Bytes().I32(8));
      }
      return;
    }
    // A killed writer renames nothing, and a disk that still fails may refuse to.
    const auto renamed = StatusOf(WorldPath("run_CORRUPTED.raw"));
    // Under either name it must be the same file that the reader first opened, not a new one in
    // its place.
    const auto kept = renamed ? renamed : StatusOf(WorldPath("run.raw"));
    EXPECT_TRUE(kept && kept->identity == m_runFile);
    // After a single failure the disk works again, so there the renaming has to succeed.
    EXPECT_TRUE(renamed || effect != Fault::FailOnce);
    for (const fs::path& stream : m_streams) EXPECT_TRUE(FileExists(stream)) << stream;
    EXPECT_TRUE(FileExists(WorldPath("run.blob")));
    if (later.IsError()) {
      // If the file was renamed, the old name no longer opens. If it was not, the error must say
      // that the run is corrupted.
      EXPECT_TRUE(renamed || later.GetErrorCode() == kCorrupted);
    } else {
      ExpectScans(later, m_written);  // only the last sync failed
    }
  }

  // Scans reported so far, by place in `kDevices`. The braces are needed, since a plain array of
  // int would start with undefined values.
  Counts m_written{};
  std::optional<CRawfile> m_reader;
  FileIdentity m_runFile;
  std::vector<fs::path> m_streams;
};

/// A sweep is dealt out to this many tests, which can run side by side.
constexpr int kShares = 4;

using InterruptedRun = testing::TestWithParam<std::tuple<Fault::Effect, bool, int>>;

TEST_P(InterruptedRun, KeepsEveryScanThatWasReportedAsWritten) {
  const auto [effect, packetsMove, share] = GetParam();
  // Each share takes every fourth step: share 0 tries 1, 5, 9 and share 3 tries 4, 8, 12. Together
  // the shares cover each step once.
  Plan plan{.fault = {.step = 1 + share, .effect = effect}, .packetsMove = packetsMove};
  for (;; plan.fault.step += kShares) {
    SCOPED_TRACE(testing::Message() << "step " << plan.fault.step);
    // A new world for each step, so that files left by one interrupted run cannot affect the next.
    const World world;
    // The sweep ends at the first run without trouble, where the step lies beyond the last one
    // that the run takes.
    if (!Witness().Watch(plan) || HasFailure()) break;
  }
  // Guards against a sweep that ends early because faults are not being injected, which would
  // otherwise pass without testing much.
  EXPECT_GT(plan.fault.step, packetsMove ? 20 : 150);
}

// Indexed by the value of the effect, so the order must follow that of `Fault::Effect`.
constexpr std::array kEffectNames = {"FailsOnce", "FailsFromThen", "IsKilled"};

INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedRun,
                         testing::Combine(testing::Values(Fault::FailOnce, Fault::FailFromThen,
                                                          Fault::Kill),
                                          testing::Bool(), testing::Range(0, kShares)),
                         [](const auto& test) {
                           // Gives names such as `FailsOnceWhileThePacketsMove2`. The share has to
                           // be part of the name, because gtest requires unique ones.
                           return std::string(kEffectNames.at(std::get<0>(test.param))) +
                                  (std::get<1>(test.param) ? "WhileThePacketsMove" : "") +
                                  std::to_string(std::get<2>(test.param));
                         });

using FullDisk = testing::TestWithParam<int>;

// A store through a mapping does not pass the fault hook, and without room it would be a signal.
TEST_P(FullDisk, KeepsEveryScanThatWasReportedAsWritten) {
  // The small disk is mounted in a child process. The child first reports whether that worked, so
  // the parent can skip the test where it did not.
  ChildProcess sweep([](Channel& parent) {
    const bool mounted = MountSmallDisk(WorldPath().parent_path());
    parent.Send(mounted);
    if (!mounted) return;
    constexpr std::uintmax_t kPage = 4096;
    auto pages = static_cast<std::uintmax_t>(GetParam());
    for (bool troubled = true; troubled && !HasFailure(); pages += kShares) {
      SCOPED_TRACE(testing::Message() << "room for " << pages << " pages");
      const World world;
      // Created before the ballast, so that the method and blob files are already on the disk when
      // the room runs out.
      Witness witness;
      const std::uintmax_t free = fs::space(WorldPath()).available;
      // The subtraction below is unsigned and would wrap to a huge size if less were free.
      ASSERT_GT(free, pages * kPage);
      // The ballast takes all but the chosen room: 6 pages leave 6 * 4096 = 24,576 bytes for the
      // run.
      File::Open(WorldPath("ballast"), File::Mode::Create).Reserve(free - pages * kPage);
      troubled = witness.Watch({});
    }
    EXPECT_GT(pages, 50U);
  });
  if (!sweep.Receive()) GTEST_SKIP() << "needs a mount namespace";
  EXPECT_TRUE(sweep.Join());
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FullDisk, testing::Range(0, kShares));

/// Opens the run again and again, and reads its last scan.
void KeepReading(Channel& parent) {
  // Has no end of its own; the parent kills it. A failed check leaves the loop and ends the
  // process early, which the parent notices when it asks whether the child was killed.
  for (bool first = true;; first = false) {
    CRawfile raw(RunName());
    raw.ReMapViewOfFile();
    CVirtualMS* ms = raw.GetVirtualMS();
    ASSERT_NE(ms, nullptr);
    // The count comes from the header while the writer may be adding scans, so whatever it names
    // must already be readable in full.
    const int last = ms->RunHeader().NumSpectra();
    ASSERT_TRUE(HasScan(*ms, last, RunScan(last)));
    // Sent after one complete pass, so the parent knows that reading works before it goes on.
    if (first) parent.Send();
  }
}

TEST(KilledReaders, HinderNeitherTheWriterNorTheOtherReaders) {
  constexpr int kRounds = 40;
  constexpr int kScansInARound = 15;
  std::optional<CRawfile> raw(std::in_place, RunName(), 1);
  std::optional<CVirtualMS> ms(std::in_place, RunName(), kNew, 1);
  // One scan must exist before the first reader starts, as `KeepReading` reads the last scan at
  // once.
  ASSERT_TRUE(WriteHeaders(*ms) && WriteScans(*ms, 1, 1));
  int written = 1;
  ChildProcess survivor(KeepReading);
  survivor.Receive();
  for (int round = 0; round < kRounds; ++round) {
    ChildProcess victim(KeepReading);
    victim.Receive();
    ASSERT_TRUE(WriteScans(*ms, written + 1, written + kScansInARound));
    written += kScansInARound;
    // The delay grows from 0 to 50 * 39 = 1950 microseconds, so the victims die at different
    // points of their loop.
    std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
    victim.Kill();
    ASSERT_TRUE(victim.WasKilled());
    // It may have died within an open, holding this.
    ASSERT_TRUE(NamedMutex(WorldPath("run.raw")).IsOwned());
    ASSERT_TRUE(raw->SaveToDisk(1));
  }
  ASSERT_TRUE(raw->SaveToDisk(0));
  ms.reset();
  raw.reset();
  // The temporary file object lives to the end of the statement, which keeps the device pointer
  // valid. The expected count is 1 + 40 * 15 = 601 scans.
  EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), written));
  // Checked while the survivor is still running: an active reader must not keep temporary files
  // from being removed.
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
  survivor.Kill();
  EXPECT_TRUE(survivor.WasKilled());
}

// The hole takes no room on the disk.
TEST(HugeRun, IsWrittenFollowedAndReadBeyondFourGiB) {
  // 5 * 2^30 is 5,368,709,120, more than 32 bits can hold.
  constexpr std::int64_t kFar = std::int64_t{5} << 30;
  const Counts all = {kScans, kScans, kScans, kScans, kScans, kScans};
  CRawfile raw(RunName(), 1);
  for (const Type type : kDevices) {
    const auto writer = MakeWriter(type);
    ASSERT_TRUE(WriteHeadersOf(*writer) && WriteScanOf(*writer, 1));
    if (auto* ms = dynamic_cast<CVirtualMS*>(writer.get())) {
      // Scan 1 is already stored at the start. Moving both positions makes scans 2 and 3 follow at
      // 5 GiB, with the hole between them.
      ms->PeakDataPtr()->NextStartOfData(kFar);
      ms->PeakDataPtr()->CurrentStartOfData(kFar);
    }
    for (int number = 2; number <= kScans; ++number) ASSERT_TRUE(WriteScanOf(*writer, number));
  }
  // Each writer was destroyed at the end of its round, so this reads an unsealed run whose devices
  // are no longer being written.
  CRawfile follower(RunName());
  ExpectScans(follower, all);
  ASSERT_TRUE(raw.SaveToDisk(0));

  CRawfile sealed(RunName());
  ExpectScans(sealed, all);
  // Shows that the sealed file still has the distance in it, so that the scans above were read
  // through offsets beyond 4 GiB.
  EXPECT_GE(sealed.GetVirtualMS()->GetScanIndex(2).DataOffset, kFar);
  EXPECT_GT(sealed.RawfileInfo()[0].offset, kFar);
}

}  // namespace
}  // namespace Vexmoor::test

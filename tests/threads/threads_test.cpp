// What clients may do from several threads. `./dev test --threads` runs this under ThreadSanitizer.
#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

#include "support/mixed_run.h"
#include "support/open_and_use.h"
#include "support/world.h"
#include "vexmoor/platform/user.h"
#include "vexmoor/vexmoor.h"

namespace Vexmoor::test {
namespace {

// Runs writers, readers and whole documents in parallel, then checks that nothing was lost or
// mixed up. `Together` returns only after its last task has ended, so the checks after it need no
// locks; `InEveryThread` builds on it and `Repeat` makes tasks for it. The `SharedWriter` tests
// write to one file, save it with `SaveToDisk(0)` and read it back through a new document. The
// other tests give each thread its own documents or peaks, or use what the process shares.
constexpr int kNew = CVirtualData::kNewController;
constexpr int kThreads = 4;

/// Starts every task in a thread of its own, all at once, and waits for them.
void Together(const std::vector<std::function<void()>>& tasks) {
  std::latch start(std::ssize(tasks));
  // Declared after the latch, so the threads are joined before `start` goes away.
  std::vector<std::jthread> threads;
  for (const auto& task : tasks) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      // An exception that left a thread would end the whole process; here it becomes a test
      // failure.
      EXPECT_NO_THROW(task());
    });
  }
}

/// The same with one task, which is given the number of its thread.
void InEveryThread(const std::function<void(int)>& task) {
  std::vector<std::function<void()>> tasks;
  // `i` is copied because the loop goes on changing it.
  for (int i = 0; i < kThreads; ++i) tasks.emplace_back([&, i] { task(i); });
  Together(tasks);
}

/// Calls `step` with 1 to `count`.
std::function<void()> Repeat(int count, const std::function<bool(int)>& step) {
  // `step` is copied, as the argument is often a temporary. A failed assertion ends only this
  // task; the other threads go on.
  return [=] {
    for (int number = 1; number <= count; ++number) ASSERT_TRUE(step(number)) << number;
  };
}

class SharedWriter : public testing::Test {
 protected:
  SharedWriter() { EXPECT_TRUE(WriteHeaders(ms)); }

  const CString path = WorldName("run.raw");
  CRawfile raw{path, 1};
  CVirtualMS ms{path, kNew, 1};
};

TEST_F(SharedWriter, TakesScansAndLogsWhileTheDocumentSavesAndReadersFollow) {
  constexpr int kCount = 200;
  CVirtualUV uv(path, VirtualDeviceType::UV, kNew, 1);
  const CErrorLogItem message;
  const auto log = [&](int) { return ms.WriteErrorLog(&message) && uv.WriteErrorLog(&message); };
  const auto save = [&](int) { return raw.SaveToDisk(1) && ms.SaveToDisk() && uv.SaveToDisk(); };
  CRawfile reader(path);
  Together({Repeat(kCount, [&](int n) { return WriteScan(ms, RunScan(n)); }),
            Repeat(kCount, [&](int n) { return WriteSamples(uv, n, n); }),
            Repeat(kCount, [&](int n) { return ms.WriteStatusLog(1, Bytes().I32(n)); }),
            Repeat(kCount, [&](int n) { return ms.WriteTuneData(Bytes().I32(n)); }),
            Repeat(kCount, [&](int n) { return ms.WriteInstExpectedRunTime(n); }),
            Repeat(kCount, log), Repeat(kCount, log), Repeat(20, save), Repeat(20, save),
            Repeat(20, [&](int) {
              reader.ReMapViewOfFile();
              CVirtualMS* followed = reader.GetVirtualMS();
              return !!HasScans(followed, followed->RunHeader().NumSpectra());
            })});

  ASSERT_TRUE(raw.SaveToDisk(0));
  CRawfile sealed(path);
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), kCount));
  // Both log tasks write 200 items to each of the two devices, so one device has 400.
  EXPECT_EQ(sealed.GetErrorCount(), 2 * kCount);
  EXPECT_EQ(sealed.NumTuneData(), kCount + 1);
  // Records count from 0, so index 199 is the last one, written with n = 200.
  EXPECT_EQ(LoadAt<int>(sealed.GetStatusLog(kCount - 1), 4), kCount);
  EXPECT_EQ(sealed.GetVirtualUV(VirtualDeviceType::UV)->NumScanIndexes(), kCount);
}

TEST_F(SharedWriter, LosesNothingThatItAcceptedWhileTheFileWasSealed) {
  std::atomic<int> scans = 0;
  std::atomic<int> records = 0;
  // Both writers go on until a write is refused and count only accepted ones. The saved file must
  // hold exactly these numbers.
  const auto writeScans = [&] {
    while (WriteScan(ms, RunScan(scans + 1))) ++scans;
  };
  const auto writeRecords = [&] {
    while (ms.WriteStatusLog(1, Bytes().I32(0))) ++records;
  };
  // Waiting for 50 scans puts the save in the midst of the writing. `IsError` ends the wait if the
  // writer fails earlier.
  const auto seal = [&] {
    while (scans < 50 && !ms.IsError()) std::this_thread::yield();
    EXPECT_TRUE(raw.SaveToDisk(0));
  };
  Together({writeScans, writeRecords, seal});
  CRawfile sealed(path);
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), scans));
  EXPECT_EQ(sealed.GetVirtualMS()->GetStatusLogCount(), records);
}

TEST_F(SharedWriter, IsJoinedByWritersThatAreMadeAtOnce) {
  InEveryThread([&](int) {
    CVirtualUV uv(path, VirtualDeviceType::UV, kNew, 1);
    EXPECT_TRUE(WriteSamples(uv, 1, 20));
  });
  ASSERT_TRUE(raw.SaveToDisk(0));
  CRawfile sealed(path);
  // Which thread got which number is left open, so every writer stores the same 20 samples.
  for (int number = 1; number <= kThreads; ++number) {
    ASSERT_TRUE(sealed.SetVirtualDataObject(VirtualDeviceType::UV, number));
    EXPECT_EQ(sealed.NumScanIndexes(), 20);
  }
}

TEST(OwnDocuments, OfEveryKindAreOpenedUsedAndSaved) {
  // Built once before the threads start, which then only read the shared bytes.
  std::vector<std::pair<SampleDocument, Bytes>> samples;
  for (const SampleDocument& sample : SampleDocuments())
    samples.emplace_back(sample, sample.build());
  InEveryThread([&](int) {
    for (const auto& [sample, stored] : samples) {
      EXPECT_TRUE(OpenAndUse(sample.kind, stored)) << sample.name;
    }
  });
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
}

TEST(OwnDocuments, AreAcquiredSideBySide) {
  InEveryThread([](int thread) {
    CRawfile raw(WriteRun(std::to_string(thread) + ".raw", 21));
    EXPECT_TRUE(HasScan(*raw.GetVirtualMS(), 6, RunScan(6, 21)));
  });
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
}

TEST(OwnDocuments, MayBeOfOneFile) {
  const CString path = WriteRun("run.raw");
  InEveryThread([&](int) {
    for (int round = 0; round < 10; ++round) {
      CRawfile raw(path);
      EXPECT_TRUE(HasScans(raw.GetVirtualMS(), 6));
      EXPECT_TRUE(raw.Lock());
    }
  });
  // 4 threads with 10 locks each must leave 40, even when their documents are open at the same
  // time.
  EXPECT_EQ(CRawfile(path).GetLockCount(), 10 * kThreads);
}

TEST(OwnDocuments, MayBePeaksOfOneResultsFile) {
  // Each thread reads and moves its own peaks in the midst of a walk, which must then follow them.
  constexpr std::size_t kPeaks = 2000;
  CRsltFile file;
  std::vector<CPeak*> peaks;
  for (std::size_t i = 0; i < kPeaks; ++i) {
    CPeak peak;
    peak.KeyName(CString::FromUtf8(std::to_string(100000 + i)));
    peak.Apex({.time = static_cast<double>(i + 1)});
    file.AddPeak(0, new CPeak(peak));
    peaks.push_back(file.GetPeak(0, peak.KeyName()));
  }
  POSITION pos = file.GetStartPosition(0, PeakOrder::Ascending);
  ASSERT_EQ(file.GetNextAssoc(0, pos), peaks[0]);
  InEveryThread([&](int thread) {
    // Steps of 4 keep the threads apart: thread 1 takes peaks 1, 5, 9 and so on.
    for (auto i = static_cast<std::size_t>(thread); i < kPeaks; i += kThreads) {
      CPeak& peak = *peaks[i];
      peak.Area(peak.pPeakInfo()->area + static_cast<double>(i));
      if (i == 0) continue;
      const auto later = static_cast<double>(2 * kPeaks - i);  // the last peaks come first now
      // Peak 1 moves from time 2 to 3999 and peak 1999 from 2000 to 2001, which reverses the
      // order. Odd peaks move through `Apex`, even ones by a direct write to the peak info, and
      // the walk must follow both.
      i % 2 ? peak.Apex({.time = later}) : void(peak.pPeakInfo()->apex.time = later);
      EXPECT_EQ(peak.Area(), static_cast<double>(i));
    }
  });
  std::vector<CPeak*> walked;
  while (pos) walked.push_back(file.GetNextAssoc(0, pos));
  // Peaks 1999 down to 1. `peaks[0]` is left out because the walk returned it before the threads
  // began.
  EXPECT_EQ(walked, std::vector<CPeak*>(peaks.rbegin(), peaks.rend() - 1));
}

// What the library keeps for the whole process. Each test is a process of its own, so the threads
// also race for the first use.

TEST(Statics, SettingsAreReadWhileTheyChange) {
  InEveryThread([](int thread) {
    for (int round = 0; round < 20; ++round) {
      EXPECT_TRUE(GetMassSpecDefaultsKey().WriteInt(u"Mass Precision", 3 + thread % 2));
      // 0 is not an accepted value, so a read that sets nothing fails the check.
      int decimals = 0;
      GetVexmoorMassPrecision(decimals);
      // Another thread may write between this thread's write and its read, so either value is
      // right.
      EXPECT_THAT(decimals, testing::AnyOf(3, 4));
    }
  });
}

TEST(Statics, NamesDefaultsAndRandomNumbersServeEveryThread) {
  // Each thread fills only its own slot, so the array needs no lock.
  std::array<CString, kThreads> users;
  InEveryThread([&](int thread) {
    users.at(static_cast<std::size_t>(thread)) = UserName();
    EXPECT_EQ(CString(u"Ä").CompareNoCase(u"ä"), 0);
    const CMSSegment segment;
    CReplicate replicate;
    replicate.Amount(30);
    for (int round = 0; round < 100; ++round) {
      replicate.SetFakeRatios();
      EXPECT_NEAR(replicate.AreaRatio(), 1, 0.151);
    }
  });
  EXPECT_THAT(users, testing::Each(UserName()));
}

TEST(Statics, FTScansAreAveragedAndCentroided) {
  const CString path = WriteRun("run.raw", 21);
  std::array<std::vector<double>, kThreads> masses;
  InEveryThread([&](int thread) {
    CRawfile raw(path);
    const std::unique_ptr<CRawScan> first(raw.GetScan(1));
    const std::unique_ptr<CRawScan> second(raw.GetScan(4));
    CRawScan* scans[] = {first.get(), second.get()};
    CRawScan average;
    EXPECT_EQ(FTMS::FTSpectrumAverager().GetAverage(scans, 2, &average), 2);
    average.ToCentroid();
    for (const _kv_data_peak& peak : average.Readings(0)) {
      masses.at(static_cast<std::size_t>(thread)).push_back(peak.mass);
    }
  });
  // Without this check, four empty lists would pass as equal.
  EXPECT_FALSE(masses[0].empty());
  // The comparison is exact: the same two scans must give the same doubles in every thread.
  EXPECT_THAT(masses, testing::Each(masses[0]));
}

}  // namespace
}  // namespace Vexmoor::test

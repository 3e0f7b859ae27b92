// Every kind of document, cut short and overwritten, is refused or can be used.
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <ctime>
#include <random>

#include "support/damage.h"
#include "support/open_and_use.h"
#include "support/raw_bytes.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

constexpr double kMostSeconds = 2;
constexpr std::int64_t kMostKiB = 512 << 10;
constexpr std::size_t kCuts = 40;
constexpr int kOverwrites = 300;

/// Processor time, which a busy machine does not stretch. A wait without end is ctest's to find.
double Seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void ExpectNothingLeftOrExhausted() {
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(WorldPath()));
#ifndef __SANITIZE_ADDRESS__  // It holds freed memory back.
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is the peak in KiB over the whole life of the process, so one check after all rounds
  // also sees a spike in an early one.
  EXPECT_LT(usage.ru_maxrss, kMostKiB);
#endif
}

class Damaged : public testing::TestWithParam<SampleDocument> {
 protected:
  // Opens and uses the document in this process and returns whether it opened. A refusal is no
  // failure here; an exception or more than kMostSeconds of processor time is.
  bool Survives(ByteView stored) {
    const double start = Seconds();
    bool opened = false;
    EXPECT_NO_THROW(opened = OpenAndUse(GetParam().kind, stored));
    EXPECT_LT(Seconds() - start, kMostSeconds);
    return opened;
  }
};

TEST_P(Damaged, IsRefusedOrUsable) {
  const Bytes sound = GetParam().build();
  ASSERT_TRUE(Survives(sound));

  for (std::size_t cut = 0; cut < kCuts; ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    // Spaces the cuts evenly from nothing to all but the last byte: of 391 bytes, cut 0 keeps 0,
    // cut 1 keeps 10 and cut 39 keeps 390. The result is ignored because either outcome is
    // allowed.
    Survives(sound.First((sound.size() - 1) * cut / (kCuts - 1)));
  }

  // The fixed seed repeats the same damage on each run, so a reported round can be replayed.
  std::minstd_rand random(1);
  int opened = 0;
  for (int round = 0; round < kOverwrites; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::byte> stored(sound.View().begin(), sound.View().end());
    // One, two or three overwrites, by the round.
    for (int i = 0; i <= round % 3; ++i) Overwrite(stored, random);
    opened += Survives(stored);
  }
  EXPECT_GT(opened, 0) << "the damage does not reach the reader";
  EXPECT_LT(opened, kOverwrites);
  ExpectNothingLeftOrExhausted();
}

INSTANTIATE_TEST_SUITE_P(Documents, Damaged, testing::ValuesIn(SampleDocuments()),
                         [](const auto& test) { return test.param.name; });

TEST(DamagedRawFile, LeavesTheFilesThatItNamesAlone) {
  const Bytes content = Bytes().String(u"someone else's");
  content.ToFile(WorldPath("other"));
  // Bit 0 sets tableInAcquisition and bit 1 runInAcquisition, so the four values cover each
  // combination.
  for (const int flags : {0, 1, 2, 3}) {
    const StoredRawFile file{.tableInAcquisition = flags & 1,
                             .runInAcquisition = flags >> 1,
                             .streamFile = WorldPath("other").u16string()};
    OpenAndUse(DocumentKind::Raw, file.Build());
    EXPECT_EQ(Bytes::FromFile(WorldPath("other")), content);
  }
}

}  // namespace
}  // namespace Vexmoor::test

#include "vexmoor/platform/shared_memory.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <list>

#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/named_mutex.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::IsEmpty;

constexpr std::size_t kSize = 4;
constexpr auto kReadWrite = SharedMemory::Access::ReadWrite;

SharedMemory Open(const fs::path& document, std::string_view initial = {}) {
  return SharedMemory::AttachOrCreate(SharedScope(document), u"TAG", kSize, kReadWrite,
                                      AsBytes(initial));
}

std::optional<SharedMemory> Find(const fs::path& document) {
  return SharedMemory::Attach(SharedScope(document), u"TAG", kSize, kReadWrite);
}

int& Count(SharedMemory& memory) { return *reinterpret_cast<int*>(memory.MutableView().data()); }

TEST(SharedMemory, IsSharedUntilItsLastHolderGoes) {
  const auto document = PutText("run.raw", "");
  EXPECT_FALSE(Find(document));
  SharedMemory first = Open(document, "live");
  SharedMemory second = Open(document, "late");
  EXPECT_TRUE(first.IsCreator() && !second.IsCreator());
  EXPECT_TRUE(second.IsCreatorAlive());
  first.MutableView()[0] = std::byte{'L'};
  EXPECT_EQ(AsText(second.View()), "Live");
  EXPECT_THROW(SharedMemory::Attach(SharedScope(document), u"TAG", kSize + 1, kReadWrite),
               CCorruptFileException);

  first = {};
  EXPECT_FALSE(second.IsCreatorAlive());
  EXPECT_EQ(AsText(Find(document).value().View()), "Live");
  second = {};
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(SharedMemory, BelongsToOneFileUnderAnySpelling) {
  const auto document = PutText("a/bc.raw", "");
  const SharedMemory held = Open(document);
  fs::create_symlink(document, WorldPath("link"));
  EXPECT_TRUE(Find(WorldPath("link")));
  EXPECT_TRUE(Find(WorldPath("a/../a/bc.raw")));
  EXPECT_FALSE(Find(PutText("ab/c.raw", "")));
  EXPECT_FALSE(Find(PutText("A/BC.raw", "")));
  EXPECT_FALSE(SharedMemory::Attach(SharedScope(document).Within(u"T"), u"AG", kSize, kReadWrite));

  const File predecessor = File::Open(document, File::Mode::Read);
  fs::rename(PutText("next", ""), document);
  EXPECT_FALSE(Find(document));
  EXPECT_TRUE(SharedMemory::Attach(SharedScope(predecessor), u"TAG", kSize, kReadWrite));
}

TEST(SharedMemory, LeavesNoSystemObjectWithoutADocumentOrWithoutRoom) {
  const SharedMemory unnamed = Open({}, "mine");
  EXPECT_EQ(AsText(unnamed.View()), "mine");
  const auto document = PutText("run.raw", "");
  const FaultInjector full({});
  EXPECT_EQ(ErrorFrom([&] { Open(document); }), SystemError::kDiskFull);
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(SharedMemory, ProcessesThatComeAndGoNeverHoldTwoVersions) {
  const auto document = PutText("run.raw", "");
  std::list<ChildProcess> children;
  for (int i = 0; i < 4; ++i) {
    children.emplace_back([&](Channel& parent) {
      parent.Receive();
      for (int round = 0; round < 300; ++round) {
        SharedMemory first = Open(document);
        SharedMemory second = Open(document);
        const int before = std::atomic_ref(Count(first)).fetch_add(1);
        ASSERT_FALSE(second.IsCreator());
        ASSERT_GT(LoadAcquire(Count(second)), before);
      }
    });
  }
  for (ChildProcess& child : children) child.Send();
  for (ChildProcess& child : children) EXPECT_TRUE(child.Join());
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(SharedMemory, AKilledHolderBlocksNobodyAndLeavesNothingLive) {
  const auto document = PutText("run.raw", "");
  for (const bool hasReader : {false, true}) {
    ChildProcess writer([&](Channel& parent) {
      const NamedMutex mutex(document);
      const SharedMemory memory = Open(document, "dead");
      parent.Send();
      parent.Receive();
    });
    writer.Receive();
    EXPECT_FALSE(NamedMutex(document, 10ms).IsOwned());
    const auto reader = hasReader ? Find(document) : std::nullopt;
    EXPECT_EQ(reader && reader->IsCreatorAlive(), hasReader);
    writer.Kill();

    EXPECT_TRUE(NamedMutex(document, 0ms).IsOwned());
    EXPECT_FALSE(reader && reader->IsCreatorAlive());
    EXPECT_EQ(AsText(Open(document, "anew").View()), hasReader ? "dead" : "anew");
  }
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST(SharedMemory, AForkedChildNeitherKeepsNorDropsItsParentsLocks) {
  const auto document = PutText("run.raw", "");
  SharedMemory memory = Open(document);
  std::optional<NamedMutex> mutex(document);
  EXPECT_TRUE(RunInChild([&] {
    EXPECT_FALSE(NamedMutex(document, 0ms).IsOwned());
    memory = {};
    mutex.reset();
  }));
  const auto reader = Find(document);
  EXPECT_TRUE(reader.value().IsCreatorAlive());

  ChildProcess bystander([](Channel& parent) {
    parent.Send();
    parent.Receive();
  });
  bystander.Receive();
  memory = {};
  mutex.reset();
  EXPECT_FALSE(reader->IsCreatorAlive());
  EXPECT_TRUE(NamedMutex(document, 0ms).IsOwned());
}

TEST(SharedMemory, IsNoMoreOpenThanTheDocumentAndItsFolders) {
  const struct {
    unsigned folder, document, shared;
  } cases[] = {{0755, 0664, 0664}, {0755, 0600, 0600}, {0750, 0644, 0640}, {0700, 0666, 0600}};
  for (const auto& [folder, permissions, shared] : cases) {
    const auto document = PutText("folder/run.raw", "", permissions);
    fs::permissions(document.parent_path(), static_cast<fs::perms>(folder));
    const SharedMemory memory = Open(document);
    EXPECT_EQ(PermissionsOf(LibraryFiles().at(0)) & ~shared, 0U) << std::oct << shared;
  }
}

class OtherUsers : public testing::Test {
 protected:
  void SetUp() override {
    if (!CanSwitchUser()) GTEST_SKIP() << "needs a second user";
  }

  fs::path m_document = PutText("run.raw", "");
};

TEST_F(OtherUsers, AReaderFollowsCannotWriteAndLeavesNothingWhenLast) {
  SharedMemory memory = Open(m_document, "one ");
  ChildProcess reader(
      [&](Channel& parent) {
        SharedMemory followed = Open(m_document);
        EXPECT_THROW(followed.MutableView(), CFileException);
        EXPECT_TRUE(followed.IsCreatorAlive());
        parent.Send();
        parent.Receive();
        EXPECT_EQ(AsText(followed.View()), "one!");
        EXPECT_FALSE(followed.IsCreatorAlive());
      },
      User::Other);
  reader.Receive();
  memory.MutableView()[3] = std::byte{'!'};
  memory = {};
  reader.Send();
  EXPECT_TRUE(reader.Join());
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

TEST_F(OtherUsers, AReaderPublishesNothing) {
  EXPECT_TRUE(RunInChild(
      [&] {
        const SharedMemory memory = Open(m_document);
        EXPECT_THAT(LibraryFiles(), IsEmpty());
      },
      User::Other));
}

TEST_F(OtherUsers, APlantedObjectIsNeitherBelievedNorInTheWay) {
  constexpr auto kOwner = static_cast<uid_t>(User::Third);
  ASSERT_EQ(::chown(m_document.c_str(), kOwner, kOwner), 0);
  const auto bait = PutText("bait", "", 0666);
  ChildProcess stranger(
      [&](Channel& parent) {
        const SharedMemory planted = Open(bait, "evil");
        fs::rename(LibraryFiles().at(0),
                   detail::SharedObjectFolder() / SharedScope(m_document).NameOf(u"TAG"));
        parent.Send();
        parent.Receive();
      },
      User::Other);
  stranger.Receive();
  EXPECT_FALSE(Find(m_document));

  ChildProcess writer(
      [&](Channel& parent) {
        const SharedMemory memory = Open(m_document, "good");
        parent.Send();
        parent.Receive();
      },
      User::Third);
  writer.Receive();
  EXPECT_EQ(AsText(Find(m_document).value().View()), "good");
  writer.Send();
  EXPECT_TRUE(writer.Join());
  EXPECT_EQ(LibraryFiles().size(), 1U);
}

TEST(NamedMutex, IsRecursiveAndMakesProcessesTakeTurns) {
  const auto counter = PutText("counter", "");
  std::list<ChildProcess> children;
  for (const char* spelling : {"counter", "./counter", "../files/counter"}) {
    children.emplace_back([&](Channel&) {
      for (int round = 0; round < 100; ++round) {
        const NamedMutex mutex(WorldPath(spelling), 60s);
        ASSERT_TRUE(NamedMutex(counter, 0ms).IsOwned());
        File file = File::Open(counter, File::Mode::ReadWrite);
        const std::uint64_t end = file.Size();
        ::usleep(20);
        file.WriteAt(end, AsBytes("x"));
      }
    });
  }
  for (ChildProcess& child : children) EXPECT_TRUE(child.Join());
  EXPECT_EQ(fs::file_size(counter), 300U);
}

}  // namespace
}  // namespace Vexmoor::test

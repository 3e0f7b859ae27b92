// A run whose document, device writers and readers belong to different users, none of them root.
#include <gmock/gmock.h>
#include <linux/posix_acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>

#include "support/process.h"
#include "support/runs.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;

constexpr int kNew = CVirtualData::kNewController;
constexpr User kOwner = User::Other;
constexpr User kGuest = User::Third;
constexpr User kStranger{61003};

CString RunName() { return WorldName("run.raw"); }

// SetList stores entries byte for byte, so the fields must keep the order and widths of an entry
// in the kernel's attribute: a 16-bit tag, 16-bit rights and a 32-bit id.
struct Entry {
  std::uint16_t tag;
  std::uint16_t rights;
  User id = User::Same;
};

bool SetList(const fs::path& path, const char* kind, const std::vector<Entry>& entries) {
  // The leading 2 is the version of the attribute's format; the entries follow without a count.
  const Bytes list = Bytes().U32(2).Append(std::as_bytes(std::span(entries)));
  const std::string attribute = std::string("system.posix_acl_") + kind;
  return ::setxattr(path.c_str(), attribute.c_str(), list.View().data(), list.size(), 0) == 0;
}

std::vector<Entry> ListWith(Entry named, std::uint16_t group, std::uint16_t others) {
  std::vector<Entry> list = {
      {ACL_USER_OBJ, 7}, named, {ACL_GROUP_OBJ, group}, {ACL_MASK, 7}, {ACL_OTHER, others}};
  // The kernel refuses a list whose tags are out of order, and a named group (8) belongs behind
  // ACL_GROUP_OBJ (4) while a named user (2) belongs before it.
  std::ranges::sort(list, {}, &Entry::tag);
  return list;
}

/// `user` in the group of `colleague`.
bool RunAs(User user, User colleague, const std::function<void()>& body) {
  return RunInChild([&] {
    // The group has to change first, since a process that has given up root may no longer choose
    // its group.
    ASSERT_TRUE(::setgid(static_cast<gid_t>(colleague)) == 0 &&
                ::setuid(static_cast<uid_t>(user)) == 0);
    body();
  });
}

void WriteTwoScans() {
  CVirtualMS ms(RunName(), kNew, 1);
  EXPECT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
}

class OtherUsersRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!CanSwitchUser()) GTEST_SKIP() << "needs other users";
    // Tries out a list only to learn whether the file system takes one; Start sets the lists that
    // count.
    if (!SetList(WorldPath(), "default", ListWith({ACL_USER, 0, kGuest}, 0, 0))) {
      GTEST_SKIP() << "needs access lists";
    }
    TemporaryFolder();
  }

  /// The owner starts a run, in a folder that gives new files the access list `list`.
  void Start(const std::vector<Entry>& list,
             const std::vector<Entry>& folder = ListWith({ACL_USER, 7, kGuest}, 7, 7)) {
    ASSERT_TRUE(SetList(WorldPath(), "default", list) && SetList(WorldPath(), "access", folder));
    // The child opens the run and reports, which ends Start, then waits in Receive until Seal lets
    // it save and count the two scans. The writers therefore work while the owner holds the run
    // open.
    m_owner.emplace(
        [](Channel& test) {
          CRawfile raw(RunName(), 1);
          test.Send();
          test.Receive();
          EXPECT_TRUE(raw.SaveToDisk(0)) << raw.GetErrorMessage();
          EXPECT_TRUE(HasScans(CRawfile(RunName()).GetVirtualMS(), 2));
        },
        kOwner);
    m_owner->Receive();
  }

  bool Seal() {
    m_owner->Send();
    return m_owner->Join();
  }

  /// Everyone has just the rights to the run's other files that they have to its document.
  static void ExpectRightsOfTheDocument(User writer) {
    const std::vector<fs::path> files = LibraryFiles();
    // Keeps the loops below from passing on an empty or short list of files.
    ASSERT_GT(files.size(), 11U);
    for (const User user : {kOwner, kGuest, kStranger}) {
      // Membership in the owner's group brings the group entry into play for a user whom no entry
      // names.
      for (const User group : {user, kOwner}) {
        if (user == writer && group != user) continue;  // the files are theirs in any group
        EXPECT_TRUE(RunAs(user, group,
                          [&] {
                            const fs::path document = WorldPath("run.raw");
                            for (const fs::path& file : files) {
                              ASSERT_EQ(MayRead(file), MayRead(document)) << file;
                              ASSERT_EQ(MayWrite(file), MayWrite(document)) << file;
                            }
                            EXPECT_EQ(CRawfile(RunName()).NumScanIndexes(),
                                      MayRead(document) ? 2 : 0);
                          }))
            << "user " << static_cast<int>(user) << " in group " << static_cast<int>(group);
      }
    }
  }

 private:
  std::optional<ChildProcess> m_owner;
};

TEST_F(OtherUsersRun, FollowsTheAccessListOfItsDocument) {
  // The first two cases have the owner write and the last two the guest, who needs rights of 6
  // from the entry of its name or of its group. In the second, others may read but the guest may
  // not, because a named entry goes before the one for others.
  const std::vector<std::pair<User, std::vector<Entry>>> cases = {
      {kOwner, ListWith({ACL_USER, 4, kGuest}, 0, 0)},
      {kOwner, ListWith({ACL_USER, 0, kGuest}, 4, 4)},
      {kGuest, ListWith({ACL_USER, 6, kGuest}, 4, 0)},
      {kGuest, ListWith({ACL_GROUP, 6, kGuest}, 0, 0)}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const auto& [writer, list] = cases[i];
    const World world;
    TemporaryFolder();
    Start(list);
    ASSERT_TRUE(RunInChild(WriteTwoScans, writer));
    ExpectRightsOfTheDocument(writer);
    EXPECT_TRUE(Seal());
  }
}

TEST_F(OtherUsersRun, IsClosedToThoseWhomTheListOfItsFolderKeepsOut) {
  ASSERT_EQ(::chown(WorldPath().c_str(), static_cast<uid_t>(kOwner), static_cast<gid_t>(kOwner)),
            0);
  // The document's list would let the group and others read, but the folder's list admits just the
  // guest besides its owner, and the stream files must be closed to the same people.
  Start(ListWith({ACL_USER, 4, kGuest}, 4, 4), ListWith({ACL_USER, 5, kGuest}, 0, 0));
  ASSERT_TRUE(RunInChild(WriteTwoScans, kOwner));
  for (const fs::path& stream : LibraryFiles()) {
    EXPECT_TRUE(RunAs(kStranger, kOwner, [&] { EXPECT_FALSE(MayRead(stream)); }));
    EXPECT_TRUE(RunAs(kGuest, kGuest, [&] { EXPECT_TRUE(MayRead(stream)); }));
  }
}

// Only its owner can remove a file from the temporary folder.
TEST_F(OtherUsersRun, LosesItsStreamFilesWithTheWriterThatOutlivesTheSeal) {
  Start(ListWith({ACL_USER, 6, kGuest}, 6, 6));
  ChildProcess driver(
      [](Channel& test) {
        // It lives until the Receive below returns, so its destructor runs after the seal.
        CVirtualMS ms(RunName(), kNew, 1);
        ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
        test.Send();
        test.Receive();
      },
      kGuest);
  driver.Receive();
  EXPECT_TRUE(Seal());
  driver.Send();
  EXPECT_TRUE(driver.Join());
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
}

TEST_F(OtherUsersRun, LosesItsStreamFilesWithTheNextWriterOfThatUserButNotBeforeTheSeal) {
  const auto acquireAnother = [] { WriteRun("another.raw"); };
  Start(ListWith({ACL_USER, 6, kGuest}, 6, 6));
  ASSERT_TRUE(RunInChild(WriteTwoScans, kGuest));
  // While the run is unsealed its stream files must survive this second writer: Seal fails if the
  // owner cannot find both scans.
  ASSERT_TRUE(RunInChild(acquireAnother, kGuest));
  EXPECT_TRUE(Seal());
  // Once the run is sealed, the same act by the same user clears them away.
  ASSERT_TRUE(RunInChild(acquireAnother, kGuest));
  EXPECT_TRUE(fs::is_empty(TemporaryFolder()));
}

}  // namespace
}  // namespace Vexmoor::test

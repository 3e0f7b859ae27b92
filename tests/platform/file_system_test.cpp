/*
 * Checks how files are named, replaced and shared on a real file system. Replacements are written
 * to a separate file that takes the target's place on Commit, so the tests look at the target, at
 * its permissions and at the number of files left over. Failures are injected at numbered disk
 * steps, and child processes stand in for programs that die or run as another user. The last tests
 * cover which stored paths may be opened as temporary files.
 */
#include "vexmoor/platform/file_system.h"

#include <gtest/gtest.h>

#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "vexmoor/platform/access_list.h"
#include "vexmoor/platform/places.h"
#include "vexmoor/platform/replacement_file.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;
using namespace SystemError;

// The Flush after the first character splits the text into two disk writes, which the test of
// failing steps counts on.
void Replace(const fs::path& target, std::string_view text) {
  ReplacementFile next(target);
  next.Get().Write(AsBytes(text.substr(0, 1)));
  next.Get().Flush();
  next.Get().Write(AsBytes(text.substr(1)));
  next.Commit();
}

TEST(CanonicalPath, IsTheSameBeforeAndAfterTheFileIsMade) {
  fs::create_directories(WorldPath("Real/sub"));
  fs::create_directory_symlink("Real/sub", WorldPath("folder"));
  // "folder" leads to Real/sub, so its ".." is Real. Dropping "folder/.." from the text alone
  // would give the wrong folder.
  fs::create_symlink("folder/../Run.raw", WorldPath("link"));
  // The first pass runs while Run.raw is missing and "link" dangles, the second after PutText has
  // made the file.
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* name : {"Real/./Run.raw", "Real//Run.raw", "folder/../Run.raw", "link"}) {
      EXPECT_EQ(CanonicalPath(WorldPath(name)), WorldPath("Real/Run.raw")) << name;
    }
    PutText("Real/Run.raw", "");
  }
  EXPECT_EQ(CanonicalPath("no such file"), fs::current_path() / "no such file");
}

TEST(ReplacementFile, GoesThroughALinkAndKeepsThePermissions) {
  // A name of 255 bytes is the longest that common file systems allow, so the temporary name
  // cannot be the target's name with something added.
  const auto target = PutText(std::string(255, 'n'), "old and long", 0660);
  fs::create_symlink(target, WorldPath("link"));
  Replace(WorldPath("link"), "new");
  EXPECT_TRUE(fs::is_symlink(WorldPath("link")));
  EXPECT_EQ(TextOf(target), "new");
  EXPECT_EQ(PermissionsOf(target), 0660U);

  Replace(WorldPath("copy"), "new");
  EXPECT_EQ(TextOf(WorldPath("copy")), "new");
  EXPECT_EQ(PermissionsOf(WorldPath("copy")), 0644U);
  EXPECT_EQ(NewFilePermissions(WorldPath()), 0644U);
  // The three are the target, the link and the copy, so no temporary file is left.
  EXPECT_EQ(FilesInWorld(), 3);
}

TEST(ReplacementFile, KeepsTheAccessList) {
  const auto target = PutText("a", "old", 0600);
  FileStatus model = StatusOf(target).value();
  // User 4242 gets rights 6, reading and writing, which the plain permission bits cannot express.
  detail::PutGrant(model, {Grant::Kind::User, 4242, 6});
  if (!detail::WriteAccessList(File::Open(target, File::Mode::ReadWrite), model)) {
    GTEST_SKIP() << "The file system has no access lists.";
  }

  Replace(target, "new");
  FileStatus status = StatusOf(target).value();
  detail::ReadAccessList(target, status);
  const Grant* grant = detail::FindGrant(status, Grant::Kind::User, 4242);
  ASSERT_NE(grant, nullptr);
  EXPECT_EQ(grant->rights, 6U);
  EXPECT_EQ(status.permissions, 0600U);
}

TEST(ReplacementFile, LeavesAWriteProtectedFileAlone) {
  const auto target = PutText("a", "old", 0444);
  // Root may write to protected files, so this has to run without its rights. Renaming over a file
  // needs rights on its folder only, so the file's own protection must be checked separately.
  EXPECT_TRUE(RunUnprivileged(
      [&] { EXPECT_EQ(ErrorFrom([&] { Replace(target, "new"); }), kAccessDenied); }));
  EXPECT_EQ(TextOf(target), "old");
  EXPECT_EQ(FilesInWorld(), 1);
}

TEST(ReplacementFile, AFailureOrDeathAtAnyStepKeepsTheOldVersion) {
  const auto target = PutText("a", "old");
  constexpr int kSteps = 4;  // two writes, the sync and the renaming
  for (int step = 1; step <= kSteps; ++step) {
    // The injector lasts for one round, so each round fails at its own step, and the temporary
    // file must be gone afterwards.
    const FaultInjector fault({.step = step});
    EXPECT_EQ(ErrorFrom([&] { Replace(target, "new"); }), kDiskFull) << step;
    EXPECT_EQ(FilesInWorld(), 1) << step;
  }
  // The extra round has no step left to be killed at, so the child finishes. The old text is still
  // checked at its start, after four killed savers. Files are not counted here, since a killed
  // process cannot clean up.
  for (int step = 1; step <= kSteps + 1; ++step) {
    EXPECT_EQ(TextOf(target), "old") << step;
    ChildProcess saver([&](Channel&) {
      const FaultInjector fault({.step = step, .effect = Fault::Kill});
      Replace(target, "new");
    });
    EXPECT_EQ(saver.Join(), step > kSteps);
    EXPECT_EQ(saver.WasKilled(), step <= kSteps);
  }
  EXPECT_EQ(TextOf(target), "new");
}

TEST(ReplacementFile, CanBeKeptUnderAnotherName) {
  const auto target = PutText("a", "old");
  {
    // The replacement ends without Commit, so the target keeps its text, while the unfinished one
    // survives under the new name.
    ReplacementFile next(target);
    next.Get().Write(AsBytes("half"));
    EXPECT_TRUE(next.KeepAs(WorldPath("kept")));
  }
  EXPECT_EQ(TextOf(target), "old");
  EXPECT_EQ(TextOf(WorldPath("kept")), "half");
}

TEST(TemporaryFiles, AStoredPathOpensNothingElse) {
  const auto victim = PutText("victim", "precious");
  const fs::path folder = TemporaryFolder();
  const fs::path own = CreateTemporaryFile("ZTR").Path();
  EXPECT_EQ(PermissionsOf(own), 0600U);
  // The library's own file must open, otherwise the refusals below would prove nothing.
  EXPECT_NO_THROW(OpenTemporaryFile(own, File::Mode::ReadWrite));

  fs::create_symlink(victim, folder / "soft");
  fs::create_hard_link(victim, folder / "hard");
  fs::create_directory_symlink(WorldPath(), folder / "sub");
  const fs::path common = folder.parent_path().parent_path();
  fs::copy_file(victim, common / "another program's.tmp");
  // The paths leave the folder in different ways: directly, through links to a file or a folder,
  // and through "..". The hard link lies inside it but shares its contents with the victim, and
  // the last file merely has a similar place.
  for (const fs::path& path :
       {victim, folder / "soft", folder / "hard", folder / "sub/victim", folder / "..", fs::path(),
        folder / victim.lexically_relative(folder), common / "another program's.tmp"}) {
    EXPECT_THROW(OpenTemporaryFile(path, File::Mode::ReadWrite), CFileException) << path;
  }
}

TEST(TemporaryFiles, StayOutOfAStrangersFolderAndAStrangersAreNotTrusted) {
  if (!CanSwitchUser()) GTEST_SKIP() << "needs a second user";
  ASSERT_TRUE(RunInChild([] { CreateTemporaryFile("ZTR"); }, User::Other));
  const fs::path strangers = LibraryFiles().at(0);
  const FileStatus document = StatusOf(PutText("run.raw", "")).value();
  // The document belongs to this user and the temporary file to the other one, so the document
  // does not vouch for it.
  EXPECT_THROW(OpenTemporaryFile(strangers, File::Mode::Read, &document), CFileException);

  File own = CreateTemporaryFile("ZTR");
  // Sharing gives the file the document's readers, so the other user can open it below but still
  // cannot remove it.
  own.ShareLike(document);
  EXPECT_NE(own.Path().parent_path(), strangers.parent_path());
  EXPECT_TRUE(RunInChild(
      [&] {
        OpenTemporaryFile(own.Path(), File::Mode::Read, &document);
        EXPECT_FALSE(RemoveFile(own.Path()));
      },
      User::Other));
}

}  // namespace
}  // namespace Vexmoor::test

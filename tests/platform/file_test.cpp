/*
 * Checks the buffered file class and the mappings built on it. Small writes collect in a buffer,
 * so the tests mix writes, reads, seeks and mappings and check that each sees the bytes still
 * waiting there. FaultInjector counts disk operations or makes them fail, which shows when the
 * buffer reaches the disk and what becomes of bytes that could not be written.
 */
#include "vexmoor/platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/faults.h"
#include "support/files.h"
#include "vexmoor/platform/file_mapping.h"

namespace Vexmoor::test {
namespace {

using namespace SystemError;
using enum File::Mode;

// The period of 251 is prime and fits no block size, so a block that is lost or misplaced changes
// the text.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i % 251);
  return text;
}

TEST(File, OpeningReportsWhatIsWrongAndNeverBlocks) {
  const auto existing = PutText("a", "kept");
  // Opening a pipe without a writer would normally wait, so a plain open would hang the test here.
  ASSERT_EQ(::mkfifo(WorldPath("pipe").c_str(), 0644), 0);
  // The path with the null character would be cut to the existing file by a C call, and Create
  // would then empty it. The check for "kept" below rules that out.
  const struct {
    std::filesystem::path path;
    File::Mode mode;
    DWORD error;
  } cases[] = {
      {WorldPath("missing"), Read, kFileNotFound},
      {WorldPath("missing/a"), Create, kPathNotFound},
      {existing, CreateNew, kFileExists},
      {existing.native() + '\0' + "b", Create, kInvalidParameter},
      {WorldPath(), Read, kAccessDenied},
      {WorldPath("pipe"), Read, kAccessDenied},
      {"/dev/zero", Read, kAccessDenied},
      {WorldPath(std::string(256, 'n')), Create, kNameTooLong},
  };
  for (const auto& [path, mode, error] : cases) {
    EXPECT_EQ(ErrorFrom([&] { File::Open(path, mode); }), error) << path;
    EXPECT_EQ(GetLastError(), error) << path;
  }
  EXPECT_EQ(TextOf(existing), "kept");
  EXPECT_EQ(ErrorFrom([&] { File::Open(existing, Read).Write(AsBytes("x")); }), kAccessDenied);
}

TEST(File, WritesOfEverySizeLandInOrderAndSmallOnesAreGathered) {
  const std::string text = Pattern(300'000);
  File file = File::Open(WorldPath("a"), Create);
  // Step 0 lets all operations pass and only counts them. It must be set before the first write.
  const FaultInjector counter({.step = 0});
  ByteView rest = AsBytes(text);
  // These are 100,000 bytes in pieces of four. Size() already includes what is still in the
  // buffer.
  for (int i = 0; i < 25'000; ++i, rest = rest.subspan(4)) file.Write(rest.first(4));
  EXPECT_EQ(file.Size(), 100'000U);
  file.Write(rest.first(199'999));
  file.Write(rest.last(1));
  EXPECT_EQ(file.Position(), text.size());
  file.Close();
  // 25,002 calls to Write may cause at most four disk operations.
  EXPECT_LE(counter.Steps(), 4);
  EXPECT_EQ(TextOf(WorldPath("a")), text);
}

TEST(File, ReadsSeeksAndMappingsSeeBufferedBytes) {
  File file = File::Open(WorldPath("a"), Create);
  file.Write(AsBytes("abcdef"));
  // WriteAt leaves the position at 6, so the "g" is appended.
  file.WriteAt(1, AsBytes("B"));
  file.Write(AsBytes("g"));
  file.Seek(2);
  file.Write(AsBytes("C"));
  std::byte bytes[8];
  // After the "C" the position is 3, so the read returns the four bytes up to the end and the "h"
  // lands at 7.
  EXPECT_EQ(AsText(std::span(bytes).first(file.Read(bytes))), "defg");
  file.Write(AsBytes("h"));
  EXPECT_EQ(AsText(FileMapping(file).View()), "aBCdefgh");

  // An offset near the top of the range must not wrap round when the length is added.
  EXPECT_EQ(file.ReadAt(~std::uint64_t{0}, bytes), 0U);
  EXPECT_THROW(file.ReadExactAt(1, bytes), CCorruptFileException);
  EXPECT_EQ(ErrorFrom([&] { file.Seek(-1); }), kNegativeSeek);
  EXPECT_EQ(file.Position(), 8U);
}

TEST(File, BytesThatFailedAreNeverSkippedUnlessTakenBack) {
  File file = File::Open(WorldPath("a"), Create);
  file.Write(AsBytes("good"));
  file.Write(AsBytes("bad"));
  {
    const FaultInjector full({.effect = Fault::FailFromThen});
    EXPECT_EQ(ErrorFrom([&] { file.Flush(); }), kDiskFull);
    // Seeking has to write the buffer first, so it fails as well and does not drop "bad".
    EXPECT_EQ(ErrorFrom([&] { file.Seek(0); }), kDiskFull);
  }
  // Rewinding to 4 takes back "bad" but keeps "good", which has not reached the disk either.
  file.Rewind(4);
  file.Write(AsBytes("!"));
  file.Sync();
  EXPECT_EQ(TextOf(file.Path()), "good!");

  file.Write(AsBytes("lost"));
  const FaultInjector full({});
  // Close reports the loss, yet the file counts as closed afterwards, so it is not tried again.
  EXPECT_EQ(ErrorFrom([&] { file.Close(); }), kDiskFull);
  EXPECT_FALSE(file.IsOpen());
}

TEST(File, CopiesRangesAndNoticesASourceThatEndsEarly) {
  const std::string text = Pattern(3'000'000);
  const File source = File::Open(PutText("source", text), Read);
  File file = File::Open(WorldPath("a"), Create);
  file.Write(AsBytes("<"));
  file.WriteFrom(source, 7, 2'500'000);
  // This range lies before the previous one, so copying must go by the given offset and not by a
  // position in the source.
  file.WriteFrom(source, 1, 10);
  file.Write(AsBytes(">"));
  file.Flush();
  EXPECT_TRUE(TextOf(file.Path()) == "<" + text.substr(7, 2'500'000) + text.substr(1, 10) + ">");
  // From offset 1 the source has one byte less than is asked for.
  EXPECT_THROW(file.WriteFrom(source, 1, text.size()), CCorruptFileException);
}

TEST(FileMapping, ViewsAnyRangeThatTheFileHas) {
  // The offset needs more than 32 bits and lies one byte past a page boundary, while the system
  // maps whole pages only.
  constexpr std::uint64_t kFar = (std::uint64_t{5} << 30) + 4097;
  File file = File::Open(WorldPath("a"), Create);
  EXPECT_TRUE(FileMapping(file).View().empty());
  file.WriteAt(kFar, AsBytes("far away"));
  EXPECT_THROW(FileMapping(file, kFar, 9), CCorruptFileException);
  // 2 plus the largest length wraps to 1, which would look like a valid end.
  EXPECT_THROW(FileMapping(file, 2, ~std::uint64_t{0}), CCorruptFileException);

  const FileMapping mapping(file, kFar + 4, 4);
  // The view must outlive the closed file.
  file.Close();
  EXPECT_EQ(AsText(mapping.View()), "away");
  EXPECT_THROW(mapping.MutableView(), CFileException);
}

TEST(FileMapping, ForWritingReservesItsSpaceAndNeverShortens) {
  File file = File::Open(PutText("a", "abcdef"), ReadWrite);
  // Index 1 of a view that starts at 1 is byte 2. The range ends at 3, but the file keeps its six
  // bytes.
  FileMapping::ForWriting(file, 1, 2).MutableView()[1] = std::byte{'C'};
  EXPECT_EQ(TextOf(file.Path()), "abCdef");
  EXPECT_EQ(FileMapping::ForWriting(file, 0, 10'000).View().size(), 10'000U);
  EXPECT_EQ(file.Size(), 10'000U);

  // Space is reserved before mapping, so a full disk gives an error here instead of a signal on a
  // later store.
  const FaultInjector full({.only = DiskOperation::Reserve});
  EXPECT_EQ(ErrorFrom([&] { FileMapping::ForWriting(file, 0, 20'000); }), kDiskFull);
}

}  // namespace
}  // namespace Vexmoor::test

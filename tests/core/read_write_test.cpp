/*
 * Drives a record writer, read-only followers of its file, and blobs that hand a temporary file
 * over to a destination. Records reach the writer's file either through a pending buffer, emptied
 * on a flush, or by a direct write, which first sends what is pending so that order holds.
 * Followers see new data only after mapping the file again. Other tests inject disk faults and
 * check which counts, records and files survive.
 */
#include "vexmoor/core/read_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/bytes.h"
#include "support/faults.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;

// Opens protected members of CReadWrite to the tests and fixes the record size at four bytes, one
// 32-bit integer per record.
class Stream : public CReadWrite {
 public:
  explicit Stream(int readOnly = 0) : CReadWrite(4, u"run", u"TEST", readOnly) {}

  using CReadWrite::OnTransfer;
  using CReadWrite::ReMapViewOfFile;
  using CReadWrite::ReMapViewOfFilePartial;

  int Add(std::int32_t value, int flush) {
    // The value must lie in the pending room before OnAdd counts it; with flush set, OnAdd also
    // writes out what is pending.
    std::ranges::copy(BytesOf(value), PendingRoom().begin());
    return OnAdd(1, flush);
  }
  int Write(std::int32_t value) { return OnWriteData(&value, sizeof value, 1); }
};

TEST(ReadWrite, PendingRecordsAndDirectWritesArriveInOrder) {
  Stream writer;
  ASSERT_EQ(writer.OnCreate(CString(), 1), 4000);
  Stream follower(1);
  ASSERT_EQ(follower.OnConvert(writer.TmpName()), 4000);

  writer.Add(1, 0);
  // Record 1 is still in the writer's buffer, so a new mapping finds neither bytes nor a count.
  follower.ReMapViewOfFile(1);
  EXPECT_TRUE(follower.Data().empty());
  EXPECT_EQ(follower.NumElements(), 0) << "a record whose bytes it cannot read";
  EXPECT_EQ(writer.Current(), 1);
  EXPECT_TRUE(writer.InBuffer(0));
  writer.Add(2, 1);
  follower.ReMapViewOfFile(1);
  EXPECT_EQ(follower.NumElements(), 2);
  EXPECT_EQ(Bytes(follower.Data()), Bytes().I32(1).I32(2));
  writer.Add(3, 0);
  // Record 3 is pending at this point and has to reach the file before 4, or the order would be 1,
  // 2, 4, 3.
  writer.Write(4);
  // An empty write returns 0 and leaves the count at 4.
  EXPECT_EQ(writer.OnWriteData("", 0, 1), 0);

  const Bytes all = Bytes().I32(1).I32(2).I32(3).I32(4);
  EXPECT_EQ(writer.NumElements(), 4);
  EXPECT_EQ(writer.Current(), 0);
  EXPECT_EQ(writer.EndPosition(), 16);
  // Offset 12 skips three records of four bytes, so only the fourth is in view.
  ASSERT_EQ(follower.ReMapViewOfFilePartial(12), 1);
  EXPECT_EQ(Bytes(follower.Data()), Bytes().I32(4));
  File copy = File::Open(WorldPath("copy"), File::Mode::Create);
  // The transfer copies the whole file, although the follower's view covers just its last record.
  ASSERT_EQ(follower.OnTransfer(&copy), 1);
  EXPECT_EQ(Bytes::FromFile(WorldPath("copy")), all);
  EXPECT_EQ(follower.Write(5), 0);
}

TEST(ReadWrite, AFollowerKeepsUpWithAFileThatOutgrowsItsMapping) {
  Stream writer;
  writer.OnCreate(CString(), 1);
  Stream follower(1);
  follower.OnConvert(writer.TmpName());
  const Bytes block = Bytes().Zeros(700'000);

  // Each round adds 700,004 bytes, 4,200,024 in the end. The closing integer differs per round, so
  // a view left at an older length or content would show.
  for (int i = 1; i <= 6; ++i) {
    writer.OnWriteData(block.View().data(), static_cast<int>(block.size()), 1);
    writer.Write(i);
    ASSERT_EQ(follower.ReMapViewOfFile(1), 1);
    ASSERT_EQ(std::ssize(follower.Data()), writer.EndPosition());
    EXPECT_EQ(Bytes(follower.Data().last(4)), Bytes().I32(i));
  }
}

TEST(ReadWrite, AFailedWriteKeepsCountsAndPendingRecords) {
  Stream writer;
  writer.OnCreate(CString(), 1);
  writer.Add(1, 0);
  {
    const FaultInjector fault({.effect = Fault::FailFromThen});
    // The flush fails, so record 2 is dropped and the call returns 0, while record 1 stays
    // pending: Current is 1 and nothing counts as written.
    EXPECT_EQ(writer.Add(2, 1), 0);
    EXPECT_EQ(writer.Write(3), 0);
  }
  EXPECT_EQ(writer.GetErrorCode(), SystemError::kDiskFull);
  EXPECT_EQ(writer.NumElements(), 0);
  EXPECT_EQ(writer.Current(), 1);
  EXPECT_EQ(writer.EndPosition(), 0);

  // The fault ended with the block above, so this flush writes the kept record 1 together with 4.
  EXPECT_EQ(writer.Add(4, 1), 1);
  EXPECT_EQ(writer.NumElements(), 2);
  EXPECT_EQ(Bytes::FromFile(writer.TmpName().ToPath()), Bytes().I32(1).I32(4));
  File copy = File::Open(WorldPath("copy"), File::Mode::Create);
  // The loss of a record is remembered: even with the disk working again, the transfer reports
  // failure.
  EXPECT_EQ(writer.OnTransfer(&copy), 0) << "a record was lost on the way";
}

TEST(ReadWrite, AppendsToACallersFileAndLeavesItThere) {
  Bytes().I32(9).ToFile(WorldPath("run.raw"));
  {
    Stream writer;
    // The name has to be set before OnCreate, which then appends to this file and makes no
    // temporary one.
    writer.TmpName(WorldName("run.raw"));
    writer.OnCreate(0, DWORD{0});
    writer.Write(1);
    writer.Add(2, 1);
    // Only the 8 bytes added here count; the 4 that were already in the file do not, though the
    // reader below maps all 12.
    EXPECT_EQ(writer.EndPosition(), 8);
    Stream reader(1);
    reader.OnConvert(WorldName("run.raw"));
    EXPECT_EQ(reader.Data().size(), 12);
    EXPECT_TRUE(LibraryFiles().empty());
  }
  EXPECT_EQ(Bytes::FromFile(WorldPath("run.raw")), Bytes().I32(9).I32(1).I32(2));
}

TEST(BlobInfo, TakesOverTheFileThatItIsGiven) {
  const Bytes content = Bytes().Zeros(200'000).I32(7);
  content.ToFile(WorldPath("blob"));
  content.ToFile(WorldPath("kept"));
  File file = File::Open(WorldPath("copy"), File::Mode::Create);
  {
    CBlobInfo blob;
    blob.SetTempName(WorldName("blob"));
    CBlobInfo none;
    CBlobInfo missing;
    missing.SetTempName(WorldName("missing"));
    CBlobInfo kept;
    kept.SetTempName(WorldName("kept"));
    // Without this call the file would go the way of "blob", which no longer exists after the
    // block.
    kept.KeepFile();

    EXPECT_FALSE(none.HasDataToWrite());
    EXPECT_TRUE(blob.HasDataToWrite());
    // A blob without a name and one whose file does not exist both save successfully and add no
    // bytes, so the copy ends up equal to the content of "blob" alone.
    for (CBlobInfo* each : {&none, &missing, &blob}) {
      EXPECT_EQ(each->OnSave(&file), 1);
      EXPECT_FALSE(each->SourceFailed());
    }
  }
  EXPECT_EQ(Bytes::FromFile(WorldPath("copy")), content);
  EXPECT_FALSE(fs::exists(WorldPath("blob")));
  EXPECT_FALSE(fs::exists(WorldPath("missing")));
  EXPECT_TRUE(fs::exists(WorldPath("kept")));
}

TEST(BlobInfo, TellsAFileThatCannotBeTakenInFromADestinationThatFails) {
  const Bytes content = Bytes().I32(7);
  content.ToFile(WorldPath("blob"));
  File file = File::Open(WorldPath("copy"), File::Mode::Create);
  CBlobInfo blob;
  blob.SetTempName(WorldName("blob"));
  CBlobInfo lost;
  // Here the folder is absent too, and unlike a merely absent file that counts as a failed source.
  lost.SetTempName(WorldName("gone/blob"));

  EXPECT_EQ(lost.OnSave(&file), 0);
  EXPECT_TRUE(lost.SourceFailed());
  // The content is 4 bytes, one above the limit of 3. The limit of 4 further down is just enough.
  EXPECT_EQ(blob.OnSave(&file, 3), 0) << "more than it may hold";
  EXPECT_TRUE(blob.SourceFailed());
  EXPECT_EQ(blob.GetErrorCode(), SystemError::kFileTooLarge);

  File readOnly = File::Open(WorldPath("copy"), File::Mode::Read);
  // A destination that cannot be written clears the source failure left by the call before, so the
  // flag describes the latest save only.
  EXPECT_EQ(blob.OnSave(&readOnly), 0);
  EXPECT_FALSE(blob.SourceFailed());
  EXPECT_EQ(blob.OnSave(&file, 4), 1);
  EXPECT_FALSE(blob.SourceFailed());
  EXPECT_EQ(Bytes::FromFile(WorldPath("copy")), content);
}

}  // namespace
}  // namespace Vexmoor::test

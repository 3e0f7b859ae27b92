/*
 * Tests record streams kept in temporary files that a writer appends to while others, even in
 * other processes, read along. A writer calls OnCreate and adds records; a follower calls
 * OnConvert with the writer's path and sees new records after ReMapViewOfFile. Without an owning
 * document the file goes with its last holder, and with one it stays until RemoveFile. Further
 * tests read a caller's own data in place, or take the disk space away to see that counted records
 * survive.
 */
#include "vexmoor/core/file_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "support/bytes.h"
#include "support/faults.h"
#include "support/process.h"
#include "support/world.h"
#include "vexmoor/core/map_file_window.h"
#include "vexmoor/core/shared_record.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;

using Record = std::array<std::int64_t, 11>;

// Values start at 1, so zeroed space that was reserved but not written cannot pass for a record.
Record RecordFor(int index) {
  Record record;
  record.fill(index + 1);
  return record;
}

class Text : public CQDObject {
 public:
  explicit Text(const CString& text) : m_text(text) {}

 private:
  void Transfer(Archive& ar) override { ar.String(m_text); }
  CString m_text;
};

class Stream : public CFileMap {
 public:
  explicit Stream(int readOnly = 0, int size = sizeof(Record), const CString& tag = u"TEST")
      : CFileMap(size, u"run", tag, readOnly) {}

  using CFileMap::Data;
  using CFileMap::OnAdd;
  using CFileMap::OnArrayAdd;
  using CFileMap::OnArrayAddInitialize;
  using CFileMap::OnArrayTransfer;
  using CFileMap::OnTransfer;

  /// The result of `OnAdd`, or -1 when there was no room.
  int Put() {
    // The record is written in place first and counted by OnAdd afterwards. Until then NumElements
    // is the index of the new record, which RecordFor needs.
    const MutableByteView room = NextRecord();
    if (room.empty()) return -1;
    const Record record = RecordFor(NumElements());
    std::ranges::copy(BytesOf(record), room.begin());
    return OnAdd(1);
  }
  bool IsSound(int index) const {
    return LoadAt<Record>(RecordBytes(index), 0) == RecordFor(index);
  }
};

Bytes Transferred(const auto& transfer) {
  File file = File::Open(WorldPath("copy"), File::Mode::Create);
  EXPECT_EQ(transfer(&file), 1);
  return Bytes::FromFile(WorldPath("copy"));
}

CString MakeDocument(std::string_view name, fs::perms permissions = fs::perms(0644)) {
  Bytes().I32(0).ToFile(WorldPath(name));
  // Set after creation, so the process's umask has no say in the mode.
  fs::permissions(WorldPath(name), permissions);
  return WorldName(name);
}

TEST(FileMap, GrowsInStepsAndTransfersOnlyItsRecords) {
  Stream writer;
  EXPECT_TRUE(LibraryFiles().empty());
  ASSERT_EQ(writer.OnCreate({}, 1), 88);
  // One step is 500 records of 88 bytes. The add at index 499 fills it, returns 1 and grows the
  // file to two steps. In the end 502 records use 44,176 of 88,000 bytes, and the transfer must
  // leave out the rest.
  EXPECT_EQ(fs::file_size(writer.TmpName().ToPath()), 44'000);

  Bytes expected;
  for (int i = 0; i < 502; ++i) {
    ASSERT_EQ(writer.Put(), i == 499) << i;
    expected.Append(BytesOf(RecordFor(i)));
  }

  EXPECT_EQ(fs::file_size(writer.TmpName().ToPath()), 88'000);
  EXPECT_EQ(writer.Current(), 2);
  EXPECT_FALSE(writer.InBuffer(499));
  EXPECT_TRUE(writer.InBuffer(501));
  EXPECT_EQ(Transferred([&](File* file) { return writer.OnTransfer(file); }), expected);
  EXPECT_EQ(writer.OnTransfer(nullptr), 0);
  EXPECT_EQ(writer.GetErrorCode(), 0xE0040001);
}

TEST(FileMap, KeepsEveryRecordWhenItOutgrowsItsAddressSpace) {
  constexpr int kRecords = 40'000;
  Stream writer;
  ASSERT_NE(writer.OnCreate({}, 1), 0);
  // 40,000 records fill 80 steps. Reading starts over at 0 once the writing is done, so the
  // earliest records must still be reachable.
  for (int i = 0; i < kRecords; ++i) ASSERT_GE(writer.Put(), 0) << i;
  for (int i = 0; i < kRecords; ++i) ASSERT_TRUE(writer.IsSound(i)) << i;
}

TEST(FileMap, AReaderProcessChecksEveryRecordAndRemovesTheFileAsLastHolder) {
  constexpr int kRecords = 3200;
  const fs::path pathFile = WorldPath("path");
  ChildProcess writerProcess([&](Channel& reader) {
    Stream writer;
    ASSERT_NE(writer.OnCreate({}, 1), 0);
    // The link hands over the path, which is its target. It has to exist before Send wakes the
    // reader.
    fs::create_symlink(writer.TmpName().ToPath(), pathFile);
    reader.Send();
    for (int i = 0; i < kRecords; ++i) {
      if (i % 700 == 0) reader.Receive();
      ASSERT_GE(writer.Put(), 0);
    }
  });
  writerProcess.Receive();
  const CString path = CString::FromPath(fs::read_symlink(pathFile));
  std::optional<Stream> reader(1);
  ASSERT_EQ(reader->OnConvert(path), 88);
  EXPECT_FALSE(reader->NewMap());

  // Reader and writer meet at 0, 700, 1400, 2100 and 2800: five sends for five receives. The
  // writer cannot pass the current goal, so checked stops exactly on it and the next send is not
  // missed.
  for (int checked = 0; checked < kRecords;) {
    if (checked % 700 == 0) writerProcess.Send();
    const int goal = std::min(checked + 700, kRecords);
    while (checked < goal) {
      ASSERT_EQ(reader->ReMapViewOfFile(path), 1);
      for (; checked < reader->NumElements(); ++checked) ASSERT_TRUE(reader->IsSound(checked));
    }
  }

  ASSERT_TRUE(writerProcess.Join());
  EXPECT_TRUE(fs::exists(path.ToPath()));
  // The reader is now the last holder, so its end removes the file that outlived the writer.
  reader.reset();
  EXPECT_TRUE(LibraryFiles().empty());
}

TEST(FileMap, AFollowerKeepsTheCountOfItsLastRefreshAndNeverWrites) {
  std::optional<Stream> writer(0);
  writer->OnCreate({}, 1);
  writer->Put();
  {
    Stream follower;
    follower.OnConvert(writer->TmpName());
    writer->Put();

    EXPECT_EQ(writer->ReferenceCount(), 2);
    // The second record is in the file, but the follower's count dates from OnConvert. It also
    // gets no room to add, and its LimitCount leaves the writer's count alone.
    EXPECT_EQ(follower.NumElements(), 1);
    EXPECT_TRUE(follower.RecordBytes(1).empty());
    EXPECT_EQ(follower.Put(), -1);
    follower.LimitCount(0);
    EXPECT_EQ(writer->NumElements(), 2);
  }
  EXPECT_EQ(writer->ReferenceCount(), 1);
  EXPECT_TRUE(fs::exists(writer->TmpName().ToPath()));
  writer.reset();
  EXPECT_TRUE(LibraryFiles().empty());
}

TEST(FileMap, TheRecordsOfAKilledWriterStay) {
  ChildProcess writerProcess([&](Channel& parent) {
    Stream writer;
    writer.OnCreate({}, 1);
    for (int i = 0; i < 3; ++i) writer.Put();
    fs::create_symlink(writer.TmpName().ToPath(), WorldPath("path"));
    parent.Send();
    parent.Receive();
  });
  writerProcess.Receive();
  // A killed process runs no destructor, so its hold on the file is not given back. The reader
  // finds the 3 counted records and does not remove the file when it leaves.
  writerProcess.Kill();
  const fs::path path = fs::read_symlink(WorldPath("path"));
  {
    Stream reader(1);
    reader.OnConvert(CString::FromPath(path));
    EXPECT_EQ(reader.NumElements(), 3);
  }
  EXPECT_TRUE(fs::exists(path));
}

TEST(FileMap, ADocumentsStreamOutlivesItsWriterUntilItIsRemoved) {
  const CString document = MakeDocument("run.raw", fs::perms(0640));
  CString path;
  {
    Stream writer;
    // The owner is named before OnCreate, so the files can get the document's mode, 0640, when
    // they are made.
    writer.BelongsTo(document);
    writer.OnCreate({}, 1);
    writer.Put();
    writer.RandomOrder(1);
    path = writer.TmpName();
  }
  ASSERT_FALSE(LibraryFiles().empty());
  for (const fs::path& file : LibraryFiles()) {
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  }

  Stream follower;
  follower.BelongsTo(CString::FromPath(WorldPath() / "." / "run.raw"));
  follower.OnConvert(path);
  // Deletes the files at once, yet the follower goes on reading what it has open, down to the
  // order flag the writer stored.
  follower.RemoveFile();

  EXPECT_TRUE(LibraryFiles().empty());
  EXPECT_EQ(follower.ReMapViewOfFile(path), 1);
  EXPECT_EQ(follower.RandomOrder(), 1);
  EXPECT_EQ(Transferred([&](File* file) { return follower.OnTransfer(file); }),
            Bytes(BytesOf(RecordFor(0))));
}

TEST(FileMap, AnotherUserFollowsWithoutWriteAccess) {
  if (!CanSwitchUser()) GTEST_SKIP() << "needs root";
  Stream writer;
  writer.BelongsTo(MakeDocument("run.raw"));
  writer.OnCreate({}, 1);
  writer.Put();

  const auto follow = [&] {
    Stream follower;
    follower.BelongsTo(WorldName("run.raw"));
    follower.OnConvert(writer.TmpName());
    EXPECT_TRUE(follower.IsSound(0));
    // The other user can read the stream of a 0644 document, but asking for removal must leave the
    // writer's file in place.
    follower.RemoveFile();
  };

  EXPECT_TRUE(RunInChild(follow, User::Other));
  EXPECT_TRUE(fs::exists(writer.TmpName().ToPath()));
}

TEST(FileMap, ADocumentFollowsOnlyItsOwnStreams) {
  const CString document = MakeDocument("run.raw");
  Stream ofAnotherRun;
  ofAnotherRun.BelongsTo(MakeDocument("RUN.raw"));
  ofAnotherRun.OnCreate({}, 1);
  Stream ofAnotherKind(0, sizeof(Record), u"OTHER");
  ofAnotherKind.BelongsTo(document);
  ofAnotherKind.OnCreate({}, 1);
  const CString stray = CString::FromPath(CreateTemporaryFile("ZTR").Path());

  // The candidates are the document itself, a temporary file that is no stream, a stream whose
  // document differs by case, and one with another tag. After the refusal RemoveFile must not
  // delete what the follower was pointed at.
  for (const CString& path : {document, stray, ofAnotherRun.TmpName(), ofAnotherKind.TmpName()}) {
    {
      Stream follower;
      follower.BelongsTo(document);
      EXPECT_THROW(follower.OnConvert(path), CFileException) << path;
      follower.RemoveFile();
    }
    EXPECT_TRUE(fs::exists(path.ToPath())) << path;
  }
}

TEST(FileMap, ReadsACallersFileAViewOrAWindowAndDeletesNothing) {
  const Bytes records = Bytes(BytesOf(RecordFor(0))).Append(BytesOf(RecordFor(1)));
  records.ToFile(WorldPath("records"));
  // Three leading bytes put the records at an odd offset, so reading may not depend on alignment.
  const Bytes document = Bytes().Zeros(3).Append(records);
  document.ToFile(WorldPath("document"));
  {
    Stream plain;
    plain.OnConvert(WorldName("records"));
    EXPECT_EQ(plain.NumElements(), 2);
    plain.RemoveFile();

    Stream view;
    // Three records are claimed, but 3 + 2 * 88 = 179 bytes hold two. Index 2 would end at 267, so
    // it throws instead of reading past the end.
    view.NumElements(3);
    view.OnConvert(document, 3, 1, 66);
    EXPECT_TRUE(view.IsSound(1));
    EXPECT_THROW(view.RecordBytes(2), CCorruptFileException);
    EXPECT_THROW(view.OnConvert(document, -1, 1, 66), CCorruptFileException);
    EXPECT_EQ(view.ReMapViewOfFile(WorldName("records")), 0);
    File copy = File::Open(WorldPath("copy"), File::Mode::Create);
    EXPECT_EQ(view.OnTransfer(&copy), 0);
    EXPECT_EQ(view.GetErrorCode(), 0xE0040003);

    const File file = File::Open(WorldPath("document"), File::Mode::Read);
    std::optional<CMapFileWindow> window(std::in_place, &file, 0, document.size(), true);
    view.OnConvertForLargeFile(&*window, 3, 1, 66);
    // The view has to go on without the caller's window object, while the file itself stays open.
    window.reset();
    EXPECT_TRUE(view.UseMapFileWindow());
    EXPECT_TRUE(view.IsSound(1));
  }
  EXPECT_EQ(Bytes::FromFile(WorldPath("records")), records);

  try {
    Stream().OnConvert(WorldName("missing"));
    ADD_FAILURE();
  } catch (const CFileException& fault) {
    EXPECT_EQ(fault.m_cause, CFileException::fileNotFound);
  }
}

TEST(FileMap, AFullDiskRefusesRecordsUntilThereIsRoomAgain) {
  // Fails the first and then the second operation that the injector counts, so OnCreate has to
  // clean up from either point.
  for (int step = 1; step <= 2; ++step) {
    const FaultInjector fault({.step = step});
    Stream writer;
    EXPECT_EQ(writer.OnCreate({}, 1), 0);
    EXPECT_EQ(writer.GetErrorCode(), SystemError::kDiskFull);
  }
  EXPECT_TRUE(LibraryFiles().empty());

  Stream writer;
  writer.OnCreate({}, 1);
  {
    const FaultInjector fault({.effect = Fault::FailFromThen});
    // With space, index 499 returns 1. Here the file cannot grow, so it returns 0, though the
    // record counts, and the next add finds no room and gives -1. Once the fault is gone, that
    // same add grows the file first and succeeds.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(writer.Put(), 0);
    EXPECT_EQ(writer.Put(), -1);
    File copy = File::Open(WorldPath("copy"), File::Mode::Create);
    EXPECT_EQ(writer.OnTransfer(&copy), 0);
  }
  EXPECT_EQ(writer.NumElements(), 500);
  EXPECT_EQ(writer.Put(), 1);
  EXPECT_TRUE(writer.IsSound(499) && writer.IsSound(500));
}

TEST(FileMap, AListEndsWithItsLastCountedRecord) {
  Stream writer(0, CFileMap::kVariableSize);
  // OnCreate answers with the record size, which is 88 for the fixed records and -1 for varying
  // ones.
  ASSERT_EQ(writer.OnCreate({}, 1), -1);
  const Text first(u"first");
  const Text lost(CString(u'x', 40'000));
  const Text last(u"last");

  ASSERT_EQ(writer.OnArrayAddInitialize(), 1);
  EXPECT_EQ(writer.OnArrayAdd(&first), 1);
  {
    // Failing the second operation stops the long entry partway. It is not counted, and the next
    // entry must take its place with no remainder in between.
    const FaultInjector fault({.step = 2});
    EXPECT_EQ(writer.OnArrayAdd(&lost), 0);
  }
  // The first call put the leading 4-byte zero there; a repeat adds nothing and returns 0.
  EXPECT_EQ(writer.OnArrayAddInitialize(), 0);
  EXPECT_EQ(writer.OnArrayAdd(&last), 1);

  EXPECT_EQ(writer.NumElements(), 2);
  EXPECT_EQ(Transferred([&](File* file) { return writer.OnArrayTransfer(file); }),
            Bytes().I32(0).String(u"first").String(u"last"));
}

TEST(FileMap, ReplacingARecordLeavesAFollowersBytesAlone) {
  Stream writer(0, CFileMap::kVariableSize);
  writer.OnCreate({}, 1);
  const Text before(u"a long first version");
  writer.OnAdd(&before);
  Stream follower(1, CFileMap::kVariableSize);
  follower.OnConvert(writer.TmpName());

  CSQDObject after(4, u"TAG", {}, 0);
  after.OnConvert(Bytes().I32(7), 0, 0, 66);
  // The 4 new bytes may not be written over the text that the follower is still reading; it sees
  // them once it refreshes.
  ASSERT_EQ(writer.OnAdd(&after), 1);

  EXPECT_EQ(Bytes(follower.Data()), Bytes().String(u"a long first version"));
  follower.ReMapViewOfFile({});
  EXPECT_EQ(Bytes(follower.Data()), Bytes().I32(7));
  EXPECT_EQ(Transferred([&](File* file) { return writer.OnTransfer(file, nullptr); }),
            Bytes().I32(7));
}

}  // namespace
}  // namespace Vexmoor::test

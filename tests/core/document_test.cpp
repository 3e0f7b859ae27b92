/*
 * Exercises documents stored as a 1,356-byte header followed by their content, from the checksum
 * to nested documents and error texts. The constructor loads the content or leaves an error code.
 * SaveChanges marks a document as changed, SaveToDisk or the destructor then writes it, and Save
 * on the sample note reports 1 or 0. Expected files are built byte by byte, then damaged, cut or
 * given other revisions. Several openers and processes also meet on one path, which brings in
 * locks, shared headers and leftover files.
 */
#include "vexmoor/core/document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <random>

#include "core/sample_document.h"
#include "support/documents.h"
#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "support/world.h"
#include "vexmoor/core/checksum.h"
#include "vexmoor/core/file_names.h"
#include "vexmoor/core/header_file.h"
#include "vexmoor/core/shared_record.h"

namespace Vexmoor::test {
namespace {

namespace fs = std::filesystem;

constexpr UINT kCorrupted = 0xE00005DD;
constexpr OpenOptions kReadOnly{.readOnly = 1};

Bytes NoteContent(std::u16string_view text = u"old") { return Bytes().String(text).I32(7); }
CString WriteNote() { return WriteDocument("a.SLD", Note::kType, 66, NoteContent()); }
Bytes OnDisk(const CString& path) { return Bytes::FromFile(path.ToPath()); }

TEST(Checksum, EqualsZlibsAtEveryLengthAndOnTheLargestBytes) {
  std::mt19937 random(1);
  Bytes mixed;
  while (mixed.size() < 400'000) mixed.U32(static_cast<std::uint32_t>(random()));
  const std::vector<std::byte> largest(400'000, std::byte{0xFF});

  for (const ByteView bytes : {mixed.View(), ByteView(largest)}) {
    // The lengths straddle 512 and 131,072, and the run starts one byte off alignment. The initial
    // 0xFFF0 is 65,520, the largest remainder either half of an Adler-32 sum can have, so with
    // 0xFF throughout a reduction done too late would overflow.
    for (const std::size_t size : {0, 3, 511, 512, 513, 131'072, 131'585, 399'999}) {
      const ByteView run = bytes.subspan(1, size);
      EXPECT_EQ(detail::UpdateChecksum(0xFFF0FFF0, run), Adler32(run, 0xFFF0FFF0)) << size;
    }
  }
}

TEST(Document, SavesTheHeaderThatTheDataSystemExpects) {
  // A 2-byte identifier, a 32-byte signature and three 2-byte words put the creation time at 40.
  // That time takes 8 bytes, two names 50 each and one more field 4, so the time of change is at
  // 152.
  constexpr std::size_t kCreated = 40;
  constexpr std::size_t kChanged = 152;
  {
    Note note(WorldName("first"));
    EXPECT_TRUE(note.IsNewFile());
    note.number = 7;
    note.Header().WriteDesc(u"about");
    note.Header().IncTimesCalibrated();
    note.SaveChanges();
  }

  const Bytes saved = OnDisk(WorldName("first.SLD"));
  const CString user = CurrentLogon();
  Bytes expected;
  expected.U16(0xA101).Text(u"Meridane", 16).U16(2).U16(66).U16(0);
  expected.I64(saved.Get<std::int64_t>(kCreated)).Text(user, 25).Text(user, 25).U32(0);
  expected.I64(saved.Get<std::int64_t>(kChanged)).Text(user, 25).Text(user, 25).U16(1).U16(1);
  // The description takes 512 two-byte characters, from 328 to 1352, and padding brings the header
  // to 1356, where the content begins.
  expected.PadTo(328).Text(u"about", 512).PadTo(1356).Append(NoteContent(u"new"));
  EXPECT_EQ(saved, WithChecksum(expected));

  Note again(WorldName("first."), kReadOnly);
  SYSTEMTIME created;
  again.Header().GetTimeCreated(created);
  EXPECT_FALSE(again.IsError());
  EXPECT_GE(created.wYear, 2020);
  EXPECT_EQ(again.EndOfFile(), std::ssize(saved));
}

TEST(Document, ASaveKeepsHistoryAndUnknownBytesButNotTheOldTail) {
  // Offset 300 lies in the gap between the last counter, which ends at 264, and the description at
  // 328. At revision 39 a note is stored as its text alone, so the save below adds the number, 0.
  Bytes old = HeaderBytes(Note::kType, 39).Put(300, DWORD{0xC0FFEE}).String(u"a long old text");
  old.ToFile(WorldPath("a.SLD"));

  ASSERT_EQ(Note(WorldName("a.SLD")).Save(u"x"), 1);

  CHeaderFile file(WorldName("a.SLD"));
  EXPECT_EQ(file.Status(), 1);
  EXPECT_EQ(file.Header().Revision(), 66);
  EXPECT_EQ(file.Header().TimesEdited(), 2);
  EXPECT_EQ(file.Header().WhoCreatedId(), u"creator");
  EXPECT_EQ(file.Header().WhoChangedId(), CurrentLogon());
  EXPECT_EQ(OnDisk(file.FileName()).Get<DWORD>(300), 0xC0FFEE);
  EXPECT_EQ(ContentOf(file.FileName()), Bytes().String(u"x").I32(0));
}

TEST(Document, AcceptsOrRefusesEachRevision) {
  // Type 2 is accepted from revision 1, with holes such as 25 and 38, while types 64 and 0x1040
  // are refused at 33 and 11 and accepted one later. Revision 67, one past the one that is
  // written, gets 50 instead of 11.
  const struct {
    WORD type;
    WORD revision;
    UINT error;
  } cases[] = {{2, 0, 11},   {2, 1, 0},   {2, 24, 0},       {2, 25, 11},    {2, 26, 0},
               {2, 38, 11},  {2, 56, 0},  {2, 66, 0},       {2, 67, 50},    {64, 26, 11},
               {64, 33, 11}, {64, 34, 0}, {0x1040, 11, 11}, {0x1040, 12, 0}};
  for (const auto& [type, revision, error] : cases) {
    const Note note(WriteDocument("a.doc", type, revision, NoteContent()), kReadOnly, type);
    EXPECT_EQ(note.GetErrorCode(), error) << type << " at " << revision;
    EXPECT_EQ(note.text, error ? u"" : u"old");
  }
}

TEST(Document, ReportsWhatIsWrongWithAFileAndDoesNotSaveOverIt) {
  const Bytes good = OnDisk(WriteNote());
  // With the sum zeroed, the cut and the bad count have to be caught while reading the content,
  // not by a checksum mismatch. The content starts at 1356 with a 4-byte string count, so 1360
  // below is the first character.
  const Bytes unsealed = Bytes(good).Put(kChecksumOffset, DWORD{0});
  const struct {
    const char* what;
    Bytes bytes;
    UINT error;
  } cases[] = {
      {"identifier", Bytes(good).Put(0, WORD{0xA102}), 13},
      {"signature", Bytes(good).Put(2, u'm'), 13},
      {"type", WithChecksum(Bytes(good).Put(34, WORD{4})), 13},
      {"a short foreign file", Bytes().String(u"hello"), 13},
      {"content", Bytes(good).Put(1360, u'O'), 13498},
      {"cut header", good.First(1000), kCorrupted},
      {"cut content", unsealed.First(good.size() - 1), kCorrupted},
      {"string count", Bytes(unsealed).Put(1356, -1), kCorrupted},
  };
  // The identifier and signature cases keep the old sum and still give 13, so those fields are
  // judged before the checksum.
  for (const auto& [what, bytes, error] : cases) {
    SCOPED_TRACE(what);
    bytes.ToFile(WorldPath("a.SLD"));
    Note note(WorldName("a.SLD"));
    EXPECT_EQ(note.GetErrorCode(), error);
    EXPECT_EQ(note.Save(u"defaults"), 0);
    EXPECT_EQ(OnDisk(note.FileName()), bytes);
  }
}

TEST(Document, TheChecksumEndsAtTenMebibytesFromRevision57) {
  constexpr std::size_t kLimit = 10 << 20;
  const struct {
    WORD revision;
    std::size_t damaged;
    UINT error;
  } cases[] = {{57, kLimit - 1, 13498}, {57, kLimit, 0}, {56, kLimit, 13498}, {49, 2000, 0}};
  // At 57 the sum ends with offset 10,485,759, so damage at 10,485,760 goes unseen. At 56 that
  // byte is covered too, and at 49 a wrong sum is not reported. The damage falls in the padding
  // behind the short content, where reading cannot notice it.
  for (const auto& [revision, damaged, error] : cases) {
    Bytes bytes = HeaderBytes(8, revision).Append(NoteContent()).PadTo(kLimit + 1);
    WithChecksum(bytes).Put(damaged, BYTE{1}).ToFile(WorldPath("a.RAW"));
    const Note note(WorldName("a.RAW"), kReadOnly, 8);
    EXPECT_EQ(note.GetErrorCode(), error) << revision << ", " << damaged;
    EXPECT_TRUE(note.IsWindowed());
    EXPECT_EQ(CHeaderFile(note.FileName(), 0).Status(), 1);
  }
}

TEST(Document, MissingEmptyAndUnnamedFilesAreNew) {
  const Note missing(WorldName("none.SLD"), kReadOnly);
  EXPECT_EQ(missing.GetErrorCode(), 0xE0000002);
  EXPECT_EQ(missing.GetErrorMessage(), WorldName("none.SLD") + u" does not exist.");

  Bytes().ToFile(WorldPath("empty.SLD"));
  // Unlike a missing file, an empty one is no error even when read-only, and the note keeps its
  // defaults.
  const Note empty(WorldName("empty.SLD"), kReadOnly);
  EXPECT_TRUE(empty.IsNewFile() && empty.IsEmptyFile() && !empty.IsError());
  EXPECT_EQ(empty.text, u"new");

  Note unnamed;
  // Nothing was marked as changed, so this succeeds without creating a file.
  EXPECT_EQ(unnamed.SaveToDisk(), 1);
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
  EXPECT_EQ(FilesInWorld(), 1);
  ASSERT_EQ(unnamed.Save(u"kept"), 1);
  EXPECT_EQ(Note(unnamed.FileName()).text, u"kept");
}

TEST(Document, NeverTakesOverARunOrAFileWhenAskedNotTo) {
  const CString path = WriteDocument("run.RAW", 8, 66, NoteContent());
  const Bytes before = OnDisk(path);
  {
    // Opening a run for writing works on a new file with 12 digits added to its name, which leaves
    // the original as it was. The temporary one goes with its object, so three files become two.
    const Note first(path, {}, 8);
    const Note second(path, {.temporary = 1}, 8);
    EXPECT_THAT(first.FileName().ToUtf8(), testing::ContainsRegex("/run_[0-9]{12}\\.RAW$"));
    EXPECT_NE(first.FileName(), second.FileName());
    EXPECT_EQ(FilesInWorld(), 3);
  }
  EXPECT_EQ(FilesInWorld(), 2);
  EXPECT_EQ(OnDisk(path), before);
  EXPECT_TRUE(Note(WriteNote(), {.uniqueName = 1}).IsNewFile());

  // 251 + 4 = 255 characters is the longest file name on common Linux file systems, which leaves
  // no room for the added digits.
  const std::string longest = std::string(251, 'x') + ".RAW";
  EXPECT_TRUE(Note(WriteDocument(longest, 8, 66, {}), {}, 8).IsError());
}

TEST(Document, ATextTooLongToReadBackFailsTheSave) {
  Note note(WriteNote());
  // 99,999 characters is the most that can be read back. The failed attempt is set aside under
  // another name and the old file stays in place, so the same note can save again.
  EXPECT_EQ(note.Save(CString(u'x', 100'000)), 0);
  EXPECT_TRUE(note.IsError());
  EXPECT_TRUE(fs::exists(WorldPath("a_CORRUPTED.SLD")));
  EXPECT_EQ(Note(note.FileName()).text, u"old");

  EXPECT_EQ(note.Save(CString(u'x', 99'999)), 1);
  EXPECT_EQ(Note(note.FileName()).text.GetLength(), 99'999);
}

TEST(Document, AFileThatMayNotBeWrittenStaysUntouched) {
  const CString path = WriteNote();
  EXPECT_TRUE(RunUnprivileged([&] {
    Note note(path);
    // The write permission goes after the note has opened, so the failure comes from Save. The
    // block runs unprivileged because root may write whatever the mode says.
    fs::permissions(path.ToPath(), fs::perms::owner_read);
    EXPECT_EQ(note.Save(u"newer"), 0);
    EXPECT_EQ(note.GetErrorCode(), SystemError::kAccessDenied);
    EXPECT_EQ(Note(path).GetErrorMessage(), u"Access is denied");
    EXPECT_EQ(Note(path, kReadOnly).text, u"old");
  }));
  EXPECT_EQ(FilesInWorld(), 1);
}

TEST(Document, LocksAreCountedByTheFileAndStopASave) {
  Note note(WriteNote());
  Note other(WorldName("./a.SLD"));
  EXPECT_EQ(note.Lock() + other.Lock(), 2);
  EXPECT_EQ(note.GetLockCount(), 2);
  EXPECT_EQ(Note(WorldName("A.SLD")).GetLockCount(), 0);
  EXPECT_EQ(note.Save(u"newer"), 0);

  // A note gives back just its own lock. The first Unlock leaves 1, the second changes nothing and
  // returns 1 again, and the other note brings the count to 0.
  EXPECT_EQ(note.Unlock() + note.Unlock(), 2);
  EXPECT_EQ(other.Unlock(), 0);
  EXPECT_EQ(note.Save(u"newer"), 1);
}

TEST(Document, OpenersShareAHeaderButVerifyTheFile) {
  Note writer(WriteNote());
  writer.Header().WriteDesc(u"unsaved");
  // A later opener starts from the writer's unsaved header but holds a copy, so its own changes do
  // not travel back.
  Note reader(writer.FileName(), kReadOnly);
  EXPECT_EQ(reader.Header().ReadDesc(), u"unsaved");
  reader.Header().WriteDesc(u"the reader's own");
  EXPECT_EQ(writer.Header().ReadDesc(), u"unsaved");

  // The 99 in the shared header must not count: the next opener checks the file, which says 66.
  writer.Header().Revision(99);
  const Note later(writer.FileName(), kReadOnly);
  EXPECT_FALSE(later.IsError());
  EXPECT_EQ(later.Header().Revision(), 66);
}

TEST(Document, ManyProcessesOpenAndSaveOneFileAtOnce) {
  const CString path = WriteNote();
  std::list<ChildProcess> children;
  for (int i = 0; i < 6; ++i) {
    children.emplace_back([&, saves = i < 2](Channel& parent) {
      // Holds the child until all six exist, so that opens and saves overlap.
      parent.Receive();
      for (int round = 0; round < (saves ? 30 : 300); ++round) {
        Note note(path, {.readOnly = !saves && round % 2});
        ASSERT_EQ(note.GetErrorCode(), 0);
        ASSERT_TRUE(!saves || note.Save(CString(u'x', round)));
      }
    });
  }
  for (ChildProcess& child : children) child.Send();
  for (ChildProcess& child : children) EXPECT_TRUE(child.Join());
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
}

// The content of a folder: two complete documents, each with its own header, then the number 9.
// The first is at revision 39 and so has no number.
Bytes TwoNotes(WORD secondRevision = 66) {
  return HeaderBytes(Note::kType, 39)
      .String(u"one")
      .Append(HeaderBytes(Note::kType, secondRevision))
      .Append(NoteContent(u"two"))
      .I32(9);
}

TEST(EmbeddedDocument, ChildrenHaveTheirOwnRevisionsAndTheParentDecidesOnSaving) {
  const CString path = WriteDocument("a.VQN", Folder::kType, 66, TwoNotes());
  const Bytes before = OnDisk(path);
  {
    Folder folder(path, 0);
    ASSERT_FALSE(folder.IsError());
    EXPECT_EQ(folder.first.Header().Revision(), 39);
    EXPECT_EQ(folder.second.number, 7);
    EXPECT_EQ(folder.last, 9);

    folder.first.number = 5;
    folder.Lock();
    folder.SaveChanges();
    EXPECT_EQ(folder.SaveToDisk(), 0);
    EXPECT_EQ(OnDisk(path), before);
    // The folder's own lock blocks SaveToDisk until locks are ignored. The save also brings the
    // first child to the current layout, since its 5 is read back below.
    folder.IgnoreLocks(1);
    EXPECT_EQ(folder.SaveToDisk(), 1);
    folder.AbortChanges();
  }
  Folder folder(path, 1);
  EXPECT_EQ(folder.first.number, 5);
  EXPECT_EQ(folder.first.Header().CRC(), 0);
  folder.FileName(WorldName("b.VQN"));
  folder.SaveChanges();
  ASSERT_EQ(folder.SaveToDisk(), 1);
  EXPECT_EQ(Folder(WorldName("b.VQN"), 1).second.text, u"two");
}

TEST(EmbeddedDocument, AChildsErrorIsItsParents) {
  EXPECT_EQ(Folder(WriteDocument("a.VQN", Folder::kType, 66, TwoNotes(67)), 1).GetErrorCode(), 50);
  // The first child takes less than 1,400 bytes, so a cut at 2000 ends the content inside the
  // second child's header.
  EXPECT_EQ(
      Folder(WriteDocument("a.VQN", Folder::kType, 66, TwoNotes().First(2000)), 1).GetErrorCode(),
      kCorrupted);
}

TEST(EmbeddedDocument, OpensAtAnOffsetAndWritesThroughAGivenFile) {
  Folder folder(WriteDocument("a.VQN", Folder::kType, 66, TwoNotes()), 1);
  const Note first(&folder, kHeaderBytes);
  // EndOfFile is an offset in the parent's file, so the next child begins where the first one
  // ends.
  Note second(&folder, first.EndOfFile());
  EXPECT_EQ(second.text, u"two");
  EXPECT_EQ(second.EndOfFile(), folder.EndOfFile() - 4);

  File file = File::Open(WorldPath("out"), File::Mode::Create);
  second.FileHandle(&file);
  second.SaveChanges();
  EXPECT_EQ(second.SaveToDisk(), 1);
  file.Close();
  EXPECT_EQ(ContentOf(WorldName("out")), NoteContent(u"two"));
}

TEST(ErrorValue, ExplainsItself) {
  // Bare leaves a value as it is. Fatal puts the low 16 bits under 0xE0000000, and since 0x10000
  // has none of them set, it reads as no error value.
  const struct {
    ErrorValue error;
    UINT value;
    const char16_t* message;
  } cases[] = {
      {{}, 0, u""},
      {ErrorValue::Bare(0x80030005), 0x80030005, u"System Storage Warning message 5 (80030005)"},
      {ErrorValue::Bare(0x80004005), 0x80004005, u"System Warning message 16389 (80004005)"},
      {ErrorValue::Bare(13), 13, u"The data is invalid"},
      {ErrorValue::Bare(2), 2, u"f does not exist."},
      {ErrorValue::Fatal(1501), 0xE00005DD, u"The file has been corrupted."},
      {ErrorValue::Fatal(0x10000), 0xE0000000, u"No error value was returned."},
      {ErrorValue::Composed(0x8000, 6, 1102), 0xA000044E,
       u"Application Kelvara Warning message 1102 (a000044e)"},
  };
  for (const auto& [error, value, message] : cases) {
    EXPECT_EQ(error.Value(), value);
    EXPECT_EQ(error.Message(u"f"), message);
  }
}

TEST(FileNames, LayoutsAreKnownByTheirLastComponent) {
  for (const char16_t* path : {u"view.GZT", u"./v.gzt", u"/my.folder/view.gzt"}) {
    EXPECT_EQ(IsGlarionLayoutFile(path), 1) << CString(path);
  }
  for (const char16_t* path : {u".gzt", u"a/.gzt", u"a.gzt.bak", u"gzt"}) {
    EXPECT_EQ(IsGlarionLayoutFile(path), 0) << CString(path);
  }
}

TEST(Document, ACopyNamesTheSameFileButHasItsOwnHeaderAndNoChangesToSave) {
  const CString path = WorldName("a.SLD");
  Note original(path);
  ASSERT_EQ(original.Save(u"first"), 1);
  const Bytes saved = OnDisk(path);
  // Leaves the original with a save pending. The copy must not inherit it, or its destructor would
  // write its changed text. The file is compared before the original's own destructor runs.
  original.SaveChanges();
  {
    Note copy = original;
    EXPECT_EQ(copy.FileName(), path);
    copy.text = u"second";
    copy.Header().CRC(~original.Header().CRC());
    EXPECT_NE(copy.Header().CRC(), original.Header().CRC());
  }
  EXPECT_EQ(OnDisk(path), saved);
}

TEST(SharedRecord, IsReadFromAFileIntoEveryCopyAndKeptWhenTheFileEnds) {
  // The file has 6 bytes: the first read takes 4, the second finds 2 and fails, and the record
  // keeps its 7.
  Bytes().I32(7).I16(8).ToFile(WorldPath("in"));
  File in = File::Open(WorldPath("in"), File::Mode::Read);
  CSQDObject record(4, u"TAG", u"prefix", 0);
  CSQDObject copy = record;
  CSQDObject assigned(8, u"OTHER", {}, 0);
  // Assignment joins the data of record and drops the size of 8, so the read below reaches all
  // three objects.
  assigned = record;
  EXPECT_EQ(record.OnRead(&in), 4);
  EXPECT_EQ(record.OnRead(&in), 0);
  EXPECT_EQ(record.GetErrorCode(), SystemError::kEndOfFile);

  File out = File::Open(WorldPath("out"), File::Mode::Create);
  ASSERT_TRUE(copy.OnSave(&out) && assigned.OnSave(&out) && copy.OnCStringWrite(&out, u"end"));
  out.Close();
  EXPECT_EQ(Bytes::FromFile(WorldPath("out")), Bytes().I32(7).I32(7).String(u"end"));
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Drives small sample documents that live in compound files, either inside a storage the test
 * holds or in a file named by path. A note is opened by its constructor, which leaves an error
 * code on trouble, and written by Save, which returns 1 or 0. The tests then compare the streams
 * themselves or open the result again. An open note keeps its file in use, so notes whose file is
 * reopened are temporaries or sit in inner scopes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/sample_document.h"
#include "support/compound_files.h"
#include "support/documents.h"
#include "support/faults.h"
#include "support/process.h"
#include "support/world.h"
#include "vexmoor/core/header_file.h"

namespace Vexmoor::test {
namespace {

Bytes Name(std::u16string_view name) { return Bytes().Text(name, name.size()); }

// Listed out of order and with one stream two storages deep, so that the sum's own order and depth
// show.
StreamMap ForeignStreams() {
  return {{"Pump/b", Bytes().I32(2)}, {"Pump/A", Bytes().I32(1)}, {"Pump/Deep/c", Bytes().I32(3)}};
}

CString SavedNote() {
  const CString path = WorldName("a.EMD");
  EXPECT_EQ(CompoundNote(nullptr, path).Save(u"old"), 1);
  return path;
}

TEST(CompoundDocument, TheFirstSaveStampsAStorageAndSumsItInDirectoryOrder) {
  const Ref<IStorage> storage = StorageWith(ForeignStreams());
  CompoundNote note(storage.Get(), {});
  EXPECT_EQ(note.GetErrorCode(), 13498);
  ASSERT_EQ(note.Save(u"text"), 1);
  EXPECT_FALSE(note.IsError());

  StreamMap streams = StreamsOf(*storage);
  // The header's bytes come first, with the checksum field zeroed because the sum cannot cover
  // itself. Its name still takes its turn at the end, and Deep adds neither name nor content.
  Bytes covered = Bytes(streams["ZTR Header"]).Put(kChecksumOffset, DWORD{0});
  covered.Append(Name(u"Data")).String(u"text");
  covered.Append(Name(u"Pump")).Append(Name(u"A")).I32(1).Append(Name(u"b")).I32(2);
  covered.Append(Name(u"ZTR Header"));
  EXPECT_EQ(streams["ZTR Header"].Get<DWORD>(kChecksumOffset), Adler32(covered));
  EXPECT_EQ(CompoundNote(storage.Get(), {}).text, u"text");
  EXPECT_EQ(CHeaderFile(storage.Get()).FileType(), CompoundNote::kType);

  // A stamped storage with a stale sum gives the same code as one without a header, but here the
  // save must be refused.
  PutStreams(*storage, {{"Pump/A", Bytes().I32(9)}});
  CompoundNote changed(storage.Get(), {});
  EXPECT_EQ(changed.GetErrorCode(), 13498);
  EXPECT_EQ(changed.Save(u"defaults"), 0);
}

TEST(CompoundDocument, CreatesNothingUnlessItIsNamedAndWritableOrSaved) {
  EXPECT_EQ(CompoundNote(nullptr, WorldName("none.EMD"), 1).GetErrorCode(), 0xE0000002);
  EXPECT_TRUE(CompoundNote(nullptr, WorldName("no/folder.EMD")).IsError());
  CString name;
  {
    CompoundNote unnamed(nullptr, {});
    EXPECT_TRUE(std::filesystem::is_empty(WorldPath()));
    EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
    ASSERT_EQ(unnamed.Save(u"kept"), 1);
    name = unnamed.FileName();
  }
  EXPECT_EQ(CompoundNote(nullptr, name, 1).text, u"kept");
  EXPECT_EQ(CompoundNote(nullptr, WriteDocument("flat.EMD", 1, 66, {})).GetErrorCode(), 13);
}

TEST(CompoundDocument, ReportsTheSystemsErrorForAFileInUse) {
  const CompoundNote holder(nullptr, SavedNote());
  EXPECT_EQ(CompoundNote(nullptr, holder.FileName(), 1).GetErrorMessage(), u"The file is in use");
}

TEST(CompoundDocument, SavesOverTheEmptyFileOfAKilledWriterButNotOverAForeignOne) {
  const CString path = WorldName("a.EMD");
  ChildProcess writer([&](Channel& parent) {
    const CompoundNote unsaved(nullptr, path);
    // Tells the parent that the note is open. The kill then ends the child while it waits, so no
    // destructor tidies up.
    parent.Send();
    parent.Receive();
  });
  writer.Receive();
  EXPECT_EQ(CompoundNote(nullptr, path).Save(u"too early"), 0);
  writer.Kill();
  EXPECT_EQ(CompoundNote(nullptr, path).Save(u"kept"), 1);
  EXPECT_EQ(CompoundNote(nullptr, path, 1).text, u"kept");
  EXPECT_EQ(CompoundNote(nullptr, WriteDocument("flat.EMD", 1, 66, {})).Save(u"lost"), 0);
}

TEST(CompoundDocument, ASaveWithoutANameFails) {
  CompoundNote note(nullptr, {});
  // Setting an empty name differs from giving none at the start, where Save finds a name itself.
  note.FileName({});
  EXPECT_EQ(note.Save(u"nowhere"), 0);
  EXPECT_TRUE(note.IsError());
}

TEST(CompoundDocument, AFailedSaveKeepsTheClientsOwnUncommittedChanges) {
  const Ref<IStorage> storage = StorageWith();
  CompoundNote note(storage.Get(), {});
  PutStreams(*storage, ForeignStreams());
  // The first round fails on a storage not yet stamped, the second on one that the kept save has
  // stamped.
  for (int round = 0; round < 2; ++round) {
    const StreamMap before = StreamsOf(*storage);
    note.failsAfterWriting = true;
    EXPECT_EQ(note.Save(u"lost"), 0);
    EXPECT_EQ(StreamsOf(*storage), before);
    note.failsAfterWriting = false;
    EXPECT_EQ(note.Save(u"kept"), 1);
  }
}

TEST(CompoundDocument, SavesUnderANewNameAndLeavesTheOldFile) {
  const CString path = SavedNote();
  {
    // Although opened read-only, the note can be saved once it has another name.
    CompoundNote note(nullptr, path, 1);
    note.FileName(WorldName("b.EMD"));
    ASSERT_EQ(note.Save(u"newer"), 1);
    ASSERT_EQ(note.Save(u"newest"), 1);
  }
  EXPECT_EQ(CompoundNote(nullptr, path, 1).text, u"old");
  EXPECT_EQ(CompoundNote(nullptr, WorldName("b.EMD"), 1).text, u"newest");
}

TEST(CompoundDocument, TheFirstSaveOfAStorageWithoutAHeaderKeepsWhatItHolds) {
  // One entry: an 8-byte time, two names of 25 two-byte characters, a 4-byte and an 8-byte field
  // make 8 + 50 + 50 + 4 + 8 = 120 bytes.
  const Bytes trail = Bytes().I32(1).Zeros(120).String(u"first");
  const Ref<IStorage> storage = StorageWith({{"AuditData", trail}});
  {
    AuditedStorage unstamped(storage.Get());
    EXPECT_EQ(unstamped.GetErrorCode(), 13498);
    EXPECT_EQ(unstamped.trail.NumAudits(), 1);
    ASSERT_EQ(unstamped.Save(u"second"), 1);
  }
  const AuditedStorage stamped(storage.Get());
  EXPECT_FALSE(stamped.IsError());
  ASSERT_EQ(stamped.trail.NumAudits(), 2);
  EXPECT_EQ(stamped.trail[0].Comment(), u"first");
  EXPECT_EQ(stamped.trail[1].Comment(), u"second");

  // What cannot be read is not saved over.
  const Bytes damaged = Bytes(trail).First(100);
  const Ref<IStorage> other = StorageWith({{"AuditData", damaged}});
  AuditedStorage unreadable(other.Get());
  EXPECT_TRUE(unreadable.IsError());
  // 13498 would pass for a storage that merely lacks its header, and such a one may be saved.
  EXPECT_NE(unreadable.GetErrorCode(), 13498);
  EXPECT_EQ(unreadable.Save(u"lost"), 0);
  EXPECT_EQ(StreamsOf(*other), (StreamMap{{"AuditData", damaged}}));
}

}  // namespace
}  // namespace Vexmoor::test

#include "vexmoor/platform/storage.h"

#include <gtest/gtest.h>

#include "support/compound_files.h"
#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"

namespace Vexmoor::test {
namespace {

constexpr DWORD kReadShared = STGM_READ | STGM_SHARE_DENY_WRITE;

Bytes Number(int value) { return Bytes().I32(value); }
StreamMap Before() { return {{"Kept", Number(1)}, {"Sub/Data", Number(2)}}; }
StreamMap After() { return {{"Kept", Number(1)}, {"Sub/Data", Number(3)}}; }

HRESULT TryOpen(const CString& path, DWORD mode) {
  Ref<IStorage> root;
  return StgOpenStorage(path, mode, root.Put());
}

Ref<IStorage> Open(const CString& path, DWORD mode) {
  Ref<IStorage> root;
  ThrowIfFailed(StgOpenStorage(path, mode, root.Put()));
  return root;
}

TEST(Storage, StreamsReadWriteAndSeek) {
  const Ref<IStorage> root = StorageWith({{"Data", Number(7)}});
  Ref<IStream> stream;
  ASSERT_EQ(root->OpenStream(u"DATA", kWriteExclusive, stream.Put()), S_OK);
  std::uint64_t position = 0;
  EXPECT_EQ(stream->Seek(-5, STREAM_SEEK_END, &position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek(2, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 6U);
  EXPECT_EQ(stream->Write("xy", 2, nullptr), S_OK);

  std::array<std::byte, 16> buffer{};
  DWORD read = 0;
  EXPECT_EQ(stream->Seek(-8, STREAM_SEEK_CUR, nullptr), S_OK);
  EXPECT_EQ(stream->Read(buffer.data(), buffer.size(), &read), S_OK);
  EXPECT_EQ(Bytes(buffer).First(read), Number(7).Zeros(2).U8('x').U8('y'));

  EXPECT_EQ(stream->Seek(INT64_MAX, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_MEDIUMFULL);
  EXPECT_EQ(stream->SetSize(4), S_OK);
  stream.Reset();
  EXPECT_EQ(StreamsOf(*root).at("Data"), Number(7));
}

TEST(Storage, EnumeratesShorterNamesFirstThenByUpperCase) {
  const Ref<IStorage> root =
      StorageWith({{"AA", {}}, {"_", {}}, {"b", {}}, {"C/x", {}}, {"a", {}}});
  Ref<IEnumSTATSTG> elements;
  ASSERT_EQ(root->EnumElements(elements.Put()), S_OK);
  std::array<STATSTG, 6> found;
  DWORD count = 0;
  EXPECT_EQ(elements->Next(found.size(), found.data(), &count), S_FALSE);
  EXPECT_EQ(count, 5U);
  CString names;
  for (const STATSTG& element : found) names += element.pwcsName;
  EXPECT_EQ(names, u"abC_AA");
}

TEST(Storage, TellsItsFailuresApart) {
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  Number(1).ToFile(WorldPath("plain"));
  EXPECT_EQ(StgIsStorageFile(path), S_OK);
  EXPECT_EQ(StgIsStorageFile(WorldName("plain")), S_FALSE);
  EXPECT_EQ(StgIsStorageFile(WorldName("missing")), STG_E_FILENOTFOUND);
  EXPECT_EQ(TryOpen(WorldName("missing"), kWriteExclusive), STG_E_FILENOTFOUND);
  EXPECT_EQ(TryOpen(WorldName("plain"), kReadShared), STG_E_FILEALREADYEXISTS);
  Ref<IStorage> root;
  EXPECT_EQ(StgCreateDocfile(path, kWriteExclusive, root.Put()), STG_E_FILEALREADYEXISTS);

  Ref<IStream> stream;
  Ref<IStream> second;
  EXPECT_EQ(Open(path, kReadShared)->OpenStream(u"Kept", kWriteExclusive, stream.Put()),
            STG_E_ACCESSDENIED);
  root = Open(path, kWriteExclusive);
  EXPECT_EQ(root->OpenStream(u"None", kReadExclusive, stream.Put()), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStream(u"Sub", kReadExclusive, stream.Put()), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->CreateStream(u"kept", kWriteExclusive, stream.Put()), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(root->CreateStream(CString(u'x', 32), kWriteExclusive, stream.Put()),
            STG_E_INVALIDNAME);
  ASSERT_EQ(root->OpenStream(u"Kept", kReadExclusive, stream.Put()), S_OK);
  EXPECT_EQ(root->OpenStream(u"Kept", kReadExclusive, second.Put()), STG_E_ACCESSDENIED);
  EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
  root.Reset();
  EXPECT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), STG_E_REVERTED);
}

TEST(Storage, CopiesMergeAndMovesReplace) {
  const Ref<IStorage> source = StorageWith(Before());
  const Ref<IStorage> target = StorageWith({{"Sub/Data", Number(8)}, {"Sub/Own", Number(9)}});
  ASSERT_EQ(source->CopyTo(target.Get()), S_OK);
  StreamMap merged = Before();
  merged["Sub/Own"] = Number(9);
  EXPECT_EQ(StreamsOf(*target), merged);

  ASSERT_EQ(source->MoveElementTo(u"Sub", target.Get(), u"Sub", STGMOVE_MOVE), S_OK);
  EXPECT_EQ(StreamsOf(*target), Before());
  EXPECT_EQ(StreamsOf(*source), (StreamMap{{"Kept", Number(1)}}));

  // Moved onto or into itself, an element would be lost.
  Ref<IStorage> sub;
  ASSERT_EQ(target->OpenStorage(u"Sub", kWriteExclusive, sub.Put()), S_OK);
  EXPECT_EQ(target->MoveElementTo(u"Sub", sub.Get(), u"In", STGMOVE_MOVE), STG_E_ACCESSDENIED);
  EXPECT_EQ(target->MoveElementTo(u"Sub", target.Get(), u"SUB", STGMOVE_MOVE), STG_E_ACCESSDENIED);
  sub.Reset();
  EXPECT_EQ(StreamsOf(*target), Before());
}

TEST(Storage, TheLastReleaseWritesOnlyWhatChanged) {
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  {
    const FaultInjector counter({.step = 0});
    const Ref<IStorage> root = Open(path, kWriteExclusive);
    StreamsOf(*root);
    EXPECT_EQ(root->Commit(), S_OK);
    EXPECT_EQ(counter.Steps(), 0);
  }
  Ref<IStorage> root = Open(path, STGM_READWRITE | STGM_SHARE_DENY_WRITE);
  PutStreams(*root, {{"Sub/Data", Number(3)}});
  EXPECT_EQ(StreamsOfFile(path), Before());
  root.Reset();
  EXPECT_EQ(StreamsOfFile(path), After());
}

TEST(Storage, AFailedCommitKeepsTheFileAndCanBeDiscarded) {
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  for (int step = 1;; ++step) {
    const Ref<IStorage> root = Open(path, kWriteExclusive);
    PutStreams(*root, After());
    const FaultInjector fault({.step = step});
    const HRESULT status = root->Commit();
    if (!fault.Struck()) {
      EXPECT_GT(step, 3);
      break;
    }
    EXPECT_EQ(status, STG_E_MEDIUMFULL);
    EXPECT_EQ(root->Revert(), S_OK);
    EXPECT_EQ(StreamsOf(*root), Before());
    EXPECT_EQ(TryOpen(path, kReadShared), STG_E_SHAREVIOLATION);
    EXPECT_EQ(FilesInWorld(), 1);
  }
  EXPECT_EQ(StreamsOfFile(path), After());
}

TEST(Storage, ARevertedCreationLeavesThingsAsTheyWere) {
  const CString old = MakeCompoundFile(WorldName("old"), Before());
  for (const CString& path : {old, WorldName("new")}) {
    Ref<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(path, kWriteExclusive | STGM_CREATE, root.Put()), S_OK);
    PutStreams(*root, After());
    EXPECT_EQ(root->Revert(), S_OK);
  }
  EXPECT_EQ(StreamsOfFile(old), Before());
  EXPECT_FALSE(FileExists(WorldPath("new")));
}

TEST(Storage, EnforcesShareModes) {
  constexpr DWORD kTolerant = STGM_READ | STGM_SHARE_DENY_NONE;
  constexpr DWORD kTolerantWriter = STGM_READWRITE | STGM_SHARE_DENY_NONE;
  const struct {
    DWORD first;
    DWORD second;
    bool shares;
  } cases[] = {
      {kReadShared, kReadShared, true},
      {kTolerant, kTolerantWriter, true},
      {kReadShared, kTolerantWriter, false},
      {kReadExclusive, kTolerant, false},
      {STGM_READWRITE | STGM_SHARE_DENY_READ, kTolerant, false},
      {kTolerantWriter, kTolerantWriter, false},
  };
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  for (const auto& [first, second, shares] : cases) {
    for (const auto& [held, asked] : {std::pair(first, second), std::pair(second, first)}) {
      const Ref<IStorage> holder = Open(path, held);
      EXPECT_EQ(TryOpen(path, asked), shares ? S_OK : STG_E_SHAREVIOLATION) << held << ' ' << asked;
    }
  }
}

TEST(Storage, AClaimOutlastsACommitButNotItsProcess) {
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  ChildProcess writer([&](Channel& parent) {
    const Ref<IStorage> root = Open(path, kWriteExclusive);
    PutStreams(*root, After());
    const HRESULT status = root->Commit();
    PutStreams(*root, {{"Unsaved", Number(4)}});
    parent.Send(status);
    parent.Receive();
  });
  ASSERT_EQ(writer.Receive(), S_OK);
  EXPECT_EQ(TryOpen(path, kReadShared), STG_E_SHAREVIOLATION);
  writer.Kill();
  EXPECT_EQ(StreamsOfFile(path), After());
}

TEST(Storage, AWriteProtectedFileIsOnlyRead) {
  const CString path = MakeCompoundFile(WorldName("file"), Before());
  std::filesystem::permissions(path.ToPath(), std::filesystem::perms::owner_read);
  EXPECT_TRUE(RunUnprivileged([&] {
    EXPECT_EQ(TryOpen(path, kWriteExclusive), STG_E_ACCESSDENIED);
    const Ref<IStorage> reader = Open(path, kReadExclusive);
    EXPECT_EQ(TryOpen(path, kReadShared), STG_E_SHAREVIOLATION);
  }));
}

}  // namespace
}  // namespace Vexmoor::test

// The bytes of compound files, held against hand-built files and against libgsf's `gsf`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support/compound_files.h"
#include "support/files.h"
#include "support/world.h"

namespace Vexmoor::test {
namespace {

constexpr DWORD kNone = 0xFFFFFFFF;
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kEntrySize = 128;

// The size is the seed, so equal sizes give equal bytes and a test can call this again for the
// expected value. The extra word covers sizes that are no multiple of 8.
Bytes Noise(std::size_t size) {
  std::mt19937_64 random(size);
  std::vector<std::uint64_t> words(size / 8 + 1);
  for (auto& word : words) word = random();
  return Bytes(std::as_bytes(std::span(words)).first(size));
}

/// The largest stream needs two DIFAT sectors.
StreamMap EveryKindOfStream() {
  // 16 MiB fill 32768 sectors of 512 bytes, whose FAT needs at least 256 sectors of 128 entries.
  // The header lists 109 of them and a DIFAT sector 127 more, so one is not enough.
  StreamMap streams{{"top/Method/Deep/Data", Noise(100)}, {"top/Method/Large", Noise(16 << 20)}};
  // The sizes surround the two limits of the format: mini sectors of 64 bytes, and the cutoff of
  // 4096 below which a stream lives in the mini stream.
  for (const int size : {0, 1, 64, 65, 4095, 4096, 4097}) {
    streams["top/Size" + std::to_string(size)] = Noise(size);
  }
  return streams;
}

TEST(CompoundFormat, GsfReadsWhatWeWrite) {
  const StreamMap streams = EveryKindOfStream();
  const CString path = MakeCompoundFile(WorldName("ours"), streams);
  for (const auto& [name, bytes] : streams) {
    ASSERT_TRUE(Gsf("cat ours " + name + " >stream")) << "gsf comes with libgsf-bin";
    EXPECT_TRUE(Bytes::FromFile(WorldPath("stream")) == bytes) << name;
    EXPECT_EQ(std::filesystem::file_size(WorldPath("log")), 0U) << name;
  }
  EXPECT_TRUE(StreamsOfFile(path) == streams);
}

TEST(CompoundFormat, WeReadWhatGsfWrites) {
  const StreamMap streams = EveryKindOfStream();
  for (const auto& [name, bytes] : streams) {
    std::filesystem::create_directories(WorldPath(name).parent_path());
    bytes.ToFile(WorldPath(name));
  }
  // gsf packs the folder "top" itself, so the stream names keep their "top/" prefix and match the
  // map.
  ASSERT_TRUE(Gsf("createole theirs top >/dev/null")) << "gsf comes with libgsf-bin";
  EXPECT_TRUE(StreamsOfFile(WorldName("theirs")) == streams);
}

Bytes Entry(std::u16string_view name, BYTE type, DWORD right, DWORD child, DWORD first,
            DWORD size) {
  Bytes entry;
  // The name fills 64 bytes, and its length counts bytes with the terminator, so "A" has 4. The
  // second byte after it is the colour, 1 for black, and the left sibling is always absent.
  entry.Text(name, 32).U16(2 * name.size() + 2).U8(type).U8(1).U32(kNone).U32(right).U32(child);
  return entry.PadTo(116).U32(first).I64(size);
}

/// A file with the streams "A" and "Big", whose chains run backwards. Its sectors: the FAT, the
/// directory, the mini FAT, the mini stream, and then the long stream.
struct HandBuilt {
  explicit HandBuilt(WORD version) : sector(version == 3 ? 512 : 4096) {
    // The long stream fills sectors 4 to last: sixteen sectors up to 19 in version 3, two up to 5
    // in version 4.
    const DWORD last = 3 + 8192 / sector;
    bytes.U32(0xE011CFD0).U32(0xE11AB1A1).PadTo(24).U16(0x3E).U16(version).U16(0xFFFE);
    bytes.U16(version == 3 ? 9 : 12).U16(6).PadTo(40).U32(version == 3 ? 0 : 1).U32(1).U32(1);
    // The final 0 is the first DIFAT entry and puts the FAT in sector 0. The unused entries after
    // it must read as free.
    bytes.U32(0).U32(4096).U32(2).U32(1).U32(kEndOfChain).U32(0).U32(0);
    while (bytes.size() < 512) bytes.U32(kNone);

    bytes.PadTo(Sector(0)).U32(0xFFFFFFFD);
    // Sectors 1 to 4 end their chains, and each later one points to its predecessor, so "Big"
    // starts at last and runs down to 4.
    for (DWORD index = 1; index <= last; ++index) bytes.U32(index <= 4 ? kEndOfChain : index - 1);
    bytes.PadTo(Sector(1)).Append(Entry(u"Root Entry", 5, kNone, 1, 3, 128));
    bytes.Append(Entry(u"A", 2, 2, kNone, 1, 70))
        .Append(Entry(u"Big", 2, kNone, kNone, last, 8192));
    // Mini sector 1 leads to 0, so the tail of "A", bytes 64 to 69, is stored before its first 64
    // bytes.
    bytes.PadTo(Sector(2)).U32(kEndOfChain).U32(0);
    bytes.PadTo(Sector(3)).Append(streams["A"].From(64)).PadTo(Sector(3) + 64);
    bytes.Append(streams["A"].First(64)).PadTo(Sector(4));
    // The sectors are written from the end of the stream to its start, to match the descending
    // chain.
    for (std::size_t end = 8192; end > 0; end -= sector) {
      bytes.Append(streams["Big"].First(end).From(end - sector));
    }
  }

  // The header takes up a whole sector, also when sectors have 4096 bytes, hence the one added.
  std::size_t Sector(std::size_t index) const { return (index + 1) * sector; }
  std::size_t Directory(std::size_t index) const { return Sector(1) + index * kEntrySize; }

  std::size_t sector;
  StreamMap streams{{"A", Noise(70)}, {"Big", Noise(8192)}};
  Bytes bytes;
};

TEST(CompoundFormat, ReadsVersions3And4) {
  for (const WORD version : {3, 4}) {
    HandBuilt file(version);
    if (version == 3)
      file.bytes.Put(file.Directory(1) + 124, 0xCDCDCDCD);  // the size's unused half
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenInMemory(file.bytes, kReadExclusive, root.Put()), S_OK) << version;
    EXPECT_EQ(StreamsOf(*root), file.streams);
  }
}

TEST(CompoundFormat, KeepsTheClassThatAnotherProgramSet) {
  HandBuilt file(4);
  // The class identifier is the 16 bytes at offset 80 of the root entry.
  file.bytes.Overwrite(file.Directory(0) + 80, Noise(16)).ToFile(WorldPath("file"));
  Ref<IStorage> root;
  ASSERT_EQ(StgOpenStorage(WorldName("file"), kWriteExclusive, root.Put()), S_OK);
  PutStreams(*root, {{"New", Noise(3)}});
  // The storage has to be released before its file is read back.
  root.Reset();
  const Bytes saved = Bytes::FromFile(WorldPath("file"));
  // Word 48 of the header is the directory's first sector. The saved file has sectors of 512 bytes
  // although the original had 4096, so the class was carried into a newly laid out file.
  EXPECT_EQ(saved.From((saved.Get<DWORD>(48) + 1) * 512 + 80).First(16), Noise(16));
}

TEST(CompoundFormat, RefusesDamage) {
  const HandBuilt file(3);
  // Each value replaces four bytes, so neighbouring fields are repeated where they should stay
  // intact: 0x01020100 sets a name length of 256 but keeps type 2 and colour 1. FAT entry 10 set
  // to 12 closes the loop 12, 11, 10, while ending the chain there leaves 10 sectors, 5120 of the
  // 8192 bytes. The directory sector holds entries 0 to 3, so sibling 4 is the first outside.
  const struct {
    const char* what;
    std::size_t offset;
    DWORD value;
  } cases[] = {
      {"sector size", 30, 0x0006001F},
      {"FAT count", 44, kNone},
      {"looping directory", file.Sector(0) + 4, 1},
      {"looping stream", file.Sector(0) + 40, 12},
      {"short chain", file.Sector(0) + 40, kEndOfChain},
      {"looping mini stream", file.Sector(2) + 4, 1},
      {"looping siblings", file.Directory(2) + 72, 1},
      {"sibling beyond the directory", file.Directory(2) + 72, 4},
      {"name length", file.Directory(1) + 64, 0x01020100},
      {"huge stream", file.Directory(2) + 120, 0xFFFFFFF0},
      {"huge mini stream", file.Directory(0) + 120, 0x7FFFFFFF},
  };
  Ref<IStorage> root;
  for (const auto& [what, offset, value] : cases) {
    // The damage goes into a copy, so the cases do not add up.
    EXPECT_EQ(StgOpenInMemory(Bytes(file.bytes).Put(offset, value), kReadExclusive, root.Put()),
              STG_E_DOCFILECORRUPT)
        << what;
  }
  // The last sector holds the start of "Big", so a cut anywhere loses needed bytes. The step of 61
  // moves the cuts through the sectors.
  for (std::size_t size = 8; size < file.bytes.size(); size += 61) {
    EXPECT_EQ(StgOpenInMemory(file.bytes.First(size), kReadExclusive, root.Put()),
              STG_E_DOCFILECORRUPT);
  }
}

TEST(CompoundFormat, AnyDamagedWordIsRefusedOrHarmless) {
  const HandBuilt file(3);
  // The range ends before the stream contents, where a changed word could not be noticed.
  for (std::size_t offset = 8; offset < file.Sector(3); offset += 4) {
    for (const DWORD value : {0U, 1U, 2U, 0x7FFFFFFFU, kEndOfChain, kNone}) {
      Ref<IStorage> root;
      const HRESULT status =
          StgOpenInMemory(Bytes(file.bytes).Put(offset, value), kReadExclusive, root.Put());
      ASSERT_TRUE(status == S_OK || status == STG_E_DOCFILECORRUPT) << offset;
      // Opening may leave a chain unread, so the streams are read as well.
      if (root) StreamsOf(*root);
    }
  }
}

/// Checks the colours below an entry, lists the names' first units, and returns the black height.
int Walk(const Bytes& directory, DWORD index, bool parentIsRed, std::string& names) {
  if (index == kNone) return 0;
  const Bytes entry = directory.From(index * kEntrySize);
  const bool isRed = entry.Get<BYTE>(67) == 0;
  // A red entry must not have a red parent.
  EXPECT_FALSE(isRed && parentIsRed);
  const int height = Walk(directory, entry.Get<DWORD>(68), isRed, names);
  names += entry.Get<char>(0);
  // Both subtrees need the same number of black entries on their paths. The names are added
  // between the two walks, so they come out in search order.
  EXPECT_EQ(Walk(directory, entry.Get<DWORD>(72), isRed, names), height);
  return height + (isRed ? 0 : 1);
}

// Other programs search the tree, where gsf and our own reader only list it.
TEST(CompoundFormat, SiblingsFormARedBlackSearchTree) {
  StreamMap streams;
  std::string expected;
  // The trees grow from 1 to 17 entries. Mixed case shows that the order ignores case, and "_"
  // comes after "P" only if letters are compared in upper case.
  for (const char name : std::string_view("aBcDeFgHiJkLmNoP_")) {
    streams[{name}] = {};
    expected += name;
    const Bytes file = Bytes::FromFile(MakeCompoundFile(WorldName("file"), streams).ToPath());
    // The entries are indexed straight through the rest of the file, which needs the directory's
    // sectors to be adjacent.
    const Bytes directory = file.From((file.Get<DWORD>(48) + 1) * std::size_t{512});
    std::string names;
    // Passing true for the parent makes a red top entry fail too.
    Walk(directory, directory.Get<DWORD>(76), true, names);
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Checks how records are loaded and saved across revisions, how damaged bytes are refused, and how
 * arrays and shared headers manage what they hold. Sample stands for a typical record: one
 * Transfer routine serves both loading and saving, so its order of calls is the stored layout.
 * Later tests follow QdraArray's element lifetimes by counting objects, and CHeader records that
 * share content under one name.
 */
#include "vexmoor/core/record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/faults.h"
#include "support/records.h"
#include "support/world.h"
#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/header.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/storage.h"

namespace Vexmoor::test {
namespace {

using testing::ElementsAre;

class Sample : public CQDObject {
 public:
  bool operator==(const Sample&) const = default;

  std::array<int, 3> block{1, 2, 3};
  CString name;
  QdraArray<double> values;
  std::vector<CString> labels;

 private:
  void Transfer(Archive& ar) override {
    // Revisions below 30 stored 4 bytes of the block and those below 60 stored 8; later ones store
    // all 12. What an old block lacks keeps its default, so revision 29 with a 7 gives 7, 2, 3.
    ar.Block(block, {{30, 4}, {60, 8}});
    ar.String(name);
    ar.List(values);
    ar.List(labels);
  }
};

Bytes Tail() { return Bytes().String(u"n").I32(2).F64(0.5).F64(1.5).I32(1).String(u"label"); }

// The storage goes back through root so that the caller holds it for as long as the stream is in
// use.
Ref<IStream> NewStream(Ref<IStorage>& root) {
  Ref<IStream> stream;
  ThrowIfFailed(StgCreateInMemory(root.Put()));
  ThrowIfFailed(root->CreateStream(u"s", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, stream.Put()));
  return stream;
}

TEST(Record, AnOldBlockFillsTheStartOfTheCurrentOne) {
  EXPECT_THAT(Loaded<Sample>(Bytes().I32(7).Append(Tail()), 29).block, ElementsAre(7, 2, 3));
  const auto sample = Loaded<Sample>(Bytes().I32(7).I32(8).Append(Tail()), 30);
  EXPECT_EQ(Saved(sample), Bytes().I32(7).I32(8).I32(3).Append(Tail()));
  EXPECT_EQ(sample.ObjectSize(), 12);
  EXPECT_EQ(CAuditTrail().ObjectSize(), 0);
}

TEST(Record, FilesAndStreamsHoldTheSameForm) {
  Sample sample;
  sample.name = CString(u'x', 3000);
  for (int i = 0; i < 20'000; ++i) sample.values.Add(i);
  // The size is 12 for the block, 6,004 for the name, 160,004 for the values and 4 for the empty
  // labels: 166,024 bytes.
  const int size = static_cast<int>(Saved(sample).size());

  File file = File::Open(WorldPath("f"), File::Mode::Create);
  Ref<IStorage> root;
  const Ref<IStream> stream = NewStream(root);
  // The short puts the record at offset 2. The second save leaves data behind the first, so a
  // reader that ran on to the end of the file would be noticed.
  ASSERT_TRUE(Sample::OnShortWrite(&file, 5) && sample.OnSave(&file) && sample.OnSave(&file));
  ASSERT_TRUE(Sample::OnShortWrite(stream.Get(), 5) && sample.OnSave(stream.Get()));

  Sample fromFile;
  Sample fromStream;
  EXPECT_EQ(fromFile.OnConvertFromReadFile(&file, 2, 66), size);
  EXPECT_EQ(file.Position(), 2 + size);
  EXPECT_EQ(fromStream.OnConvert(stream.Get(), 2, 1, 66), size);
  EXPECT_EQ(fromFile, sample);
  EXPECT_EQ(fromStream, sample);

  const FaultInjector fault({.effect = Fault::FailFromThen});
  EXPECT_EQ(sample.OnSave(&file), 0);
  EXPECT_EQ(GetLastError(), SystemError::kDiskFull);
}

TEST(Record, BytesThatCannotBeARecordAreCorruption) {
  const Bytes good = Bytes().Zeros(12).Append(Tail());
  // Offset 12 holds the length of the name and offset 18 the count of values, after 4 + 2 bytes
  // for "n". The last entry has bytes enough for 100,000 characters, so there it is the length
  // itself that is refused.
  std::vector<Bytes> bad = {Bytes(good).Put(12, -1), Bytes(good).Put(18, -1),
                            Bytes(good).Put(18, 0x7FFFFFFF),
                            Bytes().Zeros(12).I32(100'000).Zeros(300'000)};
  // Every cut, from empty to one byte short, must be refused as well.
  for (std::size_t size = 0; size < good.size(); ++size) bad.push_back(good.First(size));
  for (const Bytes& bytes : bad) {
    EXPECT_THROW(Sample().OnConvert(bytes.View(), 0, 1, 66), CCorruptFileException) << bytes;
  }
}

TEST(Record, TheStringReadersKeepTheirOwnLimits) {
  CString text = u"kept";
  // A refused length uses up only its own 4 bytes and leaves the text alone.
  EXPECT_EQ(Sample::OnCStringRead(Bytes().I32(100'000), 0, text), 4);
  EXPECT_EQ(text, u"kept");
  // All 4 + 3 * 2 bytes are consumed, but the text ends at the zero character.
  EXPECT_EQ(Sample::OnCStringRead(Bytes().I32(3).U16('a').U16(0).U16('b'), 0, text), 10);
  EXPECT_EQ(text, u"a");

  Ref<IStorage> root;
  const Ref<IStream> stream = NewStream(root);
  ASSERT_TRUE(Sample::OnCStringWrite(stream.Get(), CString(u'x', 150'000)));
  ASSERT_TRUE(Sample::OnLongWrite(stream.Get(), 2'048'576));
  // The stream reader accepts 150,000 characters, more than the in-memory reader refused above,
  // and returns 4 + 300,000.
  EXPECT_EQ(Sample::OnCStringRead(stream.Get(), 0, text), 300'004);
  EXPECT_THROW(Sample::OnCStringRead(stream.Get(), 300'004, text), CMemoryException);
}

TEST(QdraArray, ElementsStayWhereTheyAreAndComeBackFresh) {
  QdraArray<int> list{1, 2, 3};
  const int* second = &list[1];
  list.SetSize(5);
  // The argument refers to an element of the same list, so its value must survive the shift: 3, 1,
  // 2, 3, 0, 0.
  list.InsertAt(0, list[2]);
  list.RemoveAt(1);
  EXPECT_THAT(list, ElementsAre(3, 2, 3, 0, 0));
  for (int i = 0; i < 1'000'000; ++i) list.Add(i);
  // Growth must not relocate elements, or pointers held by callers would dangle.
  EXPECT_EQ(&list[1], second);

  list.SetSize(1);
  // Growing again gives fresh zeros, not the 2 and 3 that stood there before.
  list.SetSize(3);
  EXPECT_THAT(list, ElementsAre(3, 0, 0));
  EXPECT_THROW(list[3], std::invalid_argument);
  EXPECT_THROW(list.InsertAt(-1, 0), std::invalid_argument);
}

TEST(QdraArray, CopiesAreDeepAndUnreachedElementsMatchAny) {
  QdraArray<CString> list(2);
  list[0] = u"a";
  QdraArray<CString> copy = list;
  copy[1] = u"b";
  // list[1] was never accessed, so it matches the "b" in the copy.
  EXPECT_TRUE(copy == list);
  copy[0] = u"c";
  EXPECT_FALSE(copy == list);
  // Saved by itself the array yields just its count, without the "a".
  EXPECT_EQ(Saved(list), Bytes().I32(2));
}

// Counts the elements alive, and refuses to be copied once `copiesLeft` runs out.
struct Counted {
  static inline int alive = 0;
  static inline int copiesLeft = 1'000;
  alignas(64) int value = 0;

  Counted() { ++alive; }
  Counted(int v) : value(v) { ++alive; }  // NOLINT(google-explicit-constructor)
  Counted(const Counted& other) : value(other.value) {
    // Throws before counting, because no destructor runs for an object whose constructor failed.
    if (copiesLeft-- == 0) throw std::runtime_error("no more copies");
    ++alive;
  }
  // A moved-from object is still destroyed later, so the new one has to be counted too.
  Counted(Counted&& other) noexcept : value(other.value) { ++alive; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --alive; }
  bool operator==(const Counted&) const = default;
};

TEST(QdraArray, EndsEachElementOnceAndKeepsItsAlignment) {
  {
    QdraArray<Counted> list{1, 2, 3, 4};
    EXPECT_THROW(list[4], std::invalid_argument);
    list.SetSize(6);
    list[5].value = 6;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&list[5]) % 64, 0U);
    list.SetSize(2);
    EXPECT_EQ(Counted::alive, 2);
    list.RemoveAt(0);
    // Index 1 equals the size at this point, so the insertion appends.
    list.InsertAt(1, Counted(7));
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(list[1].value, 7);

    QdraArray<Counted> copy = list;
    EXPECT_TRUE(copy == list);
    Counted::copiesLeft = 1;
    // The first element is copied and the second throws. The count stays at 4 only if the
    // half-built array destroys the element it already has.
    EXPECT_THROW(QdraArray<Counted>{list}, std::runtime_error);
    Counted::copiesLeft = 1'000;
    EXPECT_EQ(Counted::alive, 4);
    // The two elements that copy held before must end here, which takes the count from 4 to 2.
    copy = std::move(list);
    EXPECT_EQ(Counted::alive, 2);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(SharedRecord, OnlyItsCreatorLoadsItAndItGoesWithItsLastHolder) {
  const Bytes stored = Bytes().Zeros(34).U16(4).PadTo(1356);
  {
    CHeader first(u"c:\\name", 0);
    CHeader second(u"c:\\name", 0);
    CHeader copy = first;
    EXPECT_EQ(first.MapName(), u"c:nameQDRA_HEADER");
    // Only the first holder of the name loads; this call changes nothing, while the load through
    // first is seen by second. The copy has content of its own and stays at 0.
    second.OnConvert(stored.View(), 0, 0);
    EXPECT_EQ(first.FileType(), 0);
    first.OnConvert(stored.View(), 0, 0);
    EXPECT_EQ(second.FileType(), 4);
    EXPECT_EQ(copy.FileType(), 0);
  }
  EXPECT_EQ(CHeader(u"c:\\name", 0).FileType(), 0);
  EXPECT_THAT(LibraryFiles(), testing::IsEmpty());
}

TEST(Header, ARunIsEditedOnceAndKeepsAGivenCreationDate) {
  CHeader header;
  header.FileType(DocumentType::kRaw);
  header.WhoChangedId(u"a name of more than 24 characters");
  SYSTEMTIME date = LocalTime();
  // 2004 is a leap year, so the date stays valid even when today is 29 February.
  date.wYear = 2004;
  header.SetOriginalFileCreationDate(date);

  header.UpdateHeader(1);
  header.UpdateHeader(0);

  header.GetTimeCreated(date);
  EXPECT_EQ(date.wYear, 2004);
  // Two updates of the same object count as one edit.
  EXPECT_EQ(header.TimesEdited(), 1);
  EXPECT_EQ(header.WhoChangedId(), u"a name of more than 24 c");
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Runs the stream classes as pairs: a writer fills a temporary file, and a follower opens it by
 * TmpName and sees additions only after ReMapViewOfFile. Other tests bind a stream to stored bytes
 * through OnConvert, where the element count comes from NumElements or from the run header, not
 * from the bytes. SavedStream writes a stream to a file and reads it back for comparison. Streams
 * of fixed-size blocks also need their block size before anything can be written or found, while
 * error logs and scan events depend on the run header they are given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/records.h"
#include "support/world.h"
#include "vexmoor/raw/run_header.h"
#include "vexmoor/raw/streams/block_streams.h"
#include "vexmoor/raw/streams/error_log.h"
#include "vexmoor/raw/streams/header_streams.h"
#include "vexmoor/raw/streams/scan_event_streams.h"
#include "vexmoor/raw/streams/scan_header.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor::test {
namespace {

// Extra arguments go straight to OnSave, which is how a save order reaches the trailers. The file
// is closed before it is read back.
Bytes SavedStream(auto& stream, const auto&... arguments) {
  File file = File::Open(WorldPath("saved"), File::Mode::Create);
  EXPECT_EQ(stream.OnSave(&file, arguments...), 1);
  file.Close();
  return Bytes::FromFile(WorldPath("saved"));
}

TEST(HeaderStreams, HoldWhatWasWrittenFromTheNextRefresh) {
  CStatusLogHeaderFileMap writer({}, 0);
  ASSERT_EQ(writer.OnCreate({}, 1), 1);
  CStatusLogHeaderFileMap follower({}, 1);
  // The new file already holds an empty header, which takes 4 bytes for its field count.
  EXPECT_EQ(follower.OnConvert(writer.TmpName()), 4);
  CGenericDataHeader header;
  header.NumFields(1);
  header.ItemData(0, u"Volts:", eGenericDataTypes::Double);

  ASSERT_EQ(writer.WriteStatusLogHeader(&header), 1);

  EXPECT_EQ(follower.CalcBufferSize(), 4);
  ASSERT_EQ(follower.ReMapViewOfFile(writer.TmpName()), 1);
  // The size was 4 without fields; the double adds 8.
  EXPECT_EQ(follower.CalcBufferSize(), 12);
  EXPECT_EQ(SavedStream(writer), Saved(header));
  EXPECT_EQ(CStatusLogHeaderFileMap(follower).Field(0).Label(), u"Volts:");
}

TEST(HeaderStreams, ARefreshReadsAnIdentificationOnlyWhenItIsNew) {
  CInstIDFileMap writer({}, 0);
  writer.OnCreate({}, 1);
  CInstIDFileMap follower({}, 1);
  follower.OnConvert(writer.TmpName());
  // A value set only in the follower's memory serves as a marker: reading the record again would
  // overwrite it. It survives the first refresh and is replaced once the writer has stored a new
  // identification.
  follower.InstID().SetAbsorbanceUnits(enumAbsorbanceUnits::AU);

  follower.ReMapViewOfFile({});
  EXPECT_EQ(follower.InstID().GetAbsorbanceUnits(), enumAbsorbanceUnits::AU);

  CInstID id;
  id.InstName(u"detector");
  writer.WriteInstIDData(&id);
  follower.ReMapViewOfFile({});
  EXPECT_EQ(follower.InstID().InstName(), u"detector");
}

TEST(BlockStreams, BlocksHaveOneSizeWhichAFollowerMustKnow) {
  CStatusLogFileMap writer({}, 0);
  writer.OnCreate({}, 1);
  // With no block size set, a write is refused.
  EXPECT_EQ(writer.WriteStatusLogItem(1, Bytes().I64(0)), 0);
  CStatusLogFileMap follower({}, 1);
  ASSERT_EQ(follower.BlockSize(4, writer.TmpName()), 1);

  ASSERT_EQ(writer.BlockSize(8, writer.TmpName()), 1);
  // A block of 8 bytes is a 4-byte time and 4 bytes of data. Two bytes of data are too few and are
  // refused; of the eight in the next call only the first four, the 7, are kept.
  EXPECT_EQ(writer.WriteStatusLogItem(1, Bytes().I16(1)), 0);
  EXPECT_EQ(writer.WriteStatusLogItem(1.5, Bytes().I32(7).I32(-1)), 1);
  EXPECT_EQ(writer.BlockSize(12), 0);

  // Read with a block size of 4, the 8 bytes could pass for two blocks, but the follower counts
  // none until it is given the right size.
  follower.ReMapViewOfFile({});
  EXPECT_EQ(follower.NumElements(), 0);
  EXPECT_EQ(writer.BlockSize(), 8);
  follower.BlockSize(8, writer.TmpName());
  EXPECT_EQ(Bytes(follower[0]), Bytes().F32(1.5).I32(7));
  EXPECT_EQ(SavedStream(follower), Bytes().F32(1.5).I32(7));
}

TEST(BlockStreams, TheStatusLogIsSearchedByTime) {
  CStatusLogFileMap log({}, 1);
  ByteView block;
  // An empty log answers with 0, with the time -1000 and with position 1, and does not throw.
  EXPECT_EQ(log.AtTime(1, &block), 0);
  EXPECT_EQ(log.GetTime(0), -1000);
  EXPECT_EQ(log.FindScanPosition(1), 1);

  // The stream starts at offset 1, behind a filler byte. With a block size of 4 a block is nothing
  // but its time, and OnConvert returns the 12 bytes of the three blocks, not the end position 13.
  const Bytes stored = Bytes().U8(0).F32(0.5).F32(1).F32(1.5);
  log.BlockSize(4);
  log.NumElements(3);
  ASSERT_EQ(log.OnConvert(stored, 1, 1, 66), 12);

  // 1.25 is equally far from 1 and 1.5, and the earlier block wins. GetTime then takes index 5 as
  // the last block for its result but leaves the block argument alone, so it still holds 1.
  EXPECT_EQ(log.AtTime(1.25, &block), 1);
  EXPECT_EQ(log.GetTime(5, &block), 1.5);
  EXPECT_EQ(Bytes(block), Bytes().F32(1));
  EXPECT_EQ(log.GetTime(-1), -1000);
  // A time between blocks gives the nearer one: 1.2 gives 1 and 1.4 gives 2. An exact match gives
  // the position after it, so 1 gives 2. Times outside the log give the first or last block, and
  // NaN gives the count, 3.
  const std::pair<double, int> positions[] = {{1, 2},   {1.2, 1}, {1.4, 2},
                                              {0.2, 0}, {9, 2},   {NAN, 3}};
  for (const auto& [time, position] : positions)
    EXPECT_EQ(log.FindScanPosition(time), position) << time;

  // Four blocks need 16 bytes where 12 are left. 1 << 30 blocks of 4 bytes make 2^32, which would
  // wrap to 0 in 32 bits and seem to fit.
  for (const int count : {4, -1, 1 << 30}) {
    log.NumElements(count);
    EXPECT_THROW(log.OnConvert(stored, 1, 1, 66), CCorruptFileException) << count;
  }
}

TEST(BlockStreams, ASingleTuneBlockServesEverySegment) {
  CTuneDataFileMap tune({}, 0);
  tune.OnCreate({}, 1);
  tune.BlockSize(1);
  tune.WriteTuneDataItem(Bytes().U8(1));
  // While there is one block, an index past it still returns that block. From the second block on,
  // such an index gives an empty view.
  EXPECT_EQ(Bytes(tune[3]), Bytes().U8(1));
  tune.WriteTuneDataItem(Bytes().U8(2));
  EXPECT_EQ(Bytes(tune[1]), Bytes().U8(2));
  EXPECT_TRUE(tune[3].empty());
}

TEST(ScanIndexStreams, RandomOrderSortsIntoTheFileAndCarriesTrailersAlong) {
  CScanHeader index({}, 0);
  index.OnCreate({}, 1);
  CTrailerExtraFileMap trailers({}, 0);
  trailers.OnCreate({}, 1);
  trailers.BlockSize(1);
  for (int i = 0; const double time : {2.0, std::nan(""), 1.0, 2.0}) {
    // TrailerOffset records the order of arrival, so the sorted file shows where each scan came
    // from.
    const _kv_scan_index record{.TrailerOffset = i, .ScanNumber = i + 1, .StartTime = time};
    ASSERT_EQ(index.put_spectrum(&record), 1);
    trailers.WriteTrailerExtraItem(Bytes().U8(static_cast<std::uint8_t>(i++)));
  }
  EXPECT_EQ(SavedStream(index).Get<_kv_scan_index>(0).StartTime, 2);

  index.RandomOrder(1);
  const Bytes sorted = SavedStream(index);

  ASSERT_EQ(sorted.size(), 4 * 88);
  // Sorted by time this is 1.0, then the two 2.0 in order of arrival, then NaN. Scan numbers are
  // written anew from 1; i has already been raised when it is compared.
  for (std::size_t i = 0; const int arrival : {2, 0, 3, 1}) {
    const auto record = sorted.Get<_kv_scan_index>(88 * i++);
    EXPECT_EQ(record.TrailerOffset, arrival);
    EXPECT_EQ(record.ScanNumber, i);
  }
  // Sorting affects only the saved file; in memory the scans stay in order of arrival.
  EXPECT_EQ(index[0].StartTime, 2);
  EXPECT_EQ(SavedStream(trailers, index.SaveOrder()), Bytes().U8(2).U8(0).U8(3).U8(1));
  File file = File::Open(WorldPath("short"), File::Mode::Create);
  // The order names trailer 4, but only 0 to 3 exist, so the save fails.
  EXPECT_EQ(trailers.OnSave(&file, std::vector{0, 1, 2, 4}), 0);
  trailers.WriteTrailerExtraItem(Bytes().U8(4));
  // SaveOrder has four entries for what are now five trailers. An order of the wrong length is
  // ignored, and the trailers are saved as they arrived.
  EXPECT_EQ(SavedStream(trailers, index.SaveOrder()), Bytes().U8(0).U8(1).U8(2).U8(3).U8(4));
}

TEST(ScanIndexStreams, OldRecordsAreWidenedAsTheyAreRead) {
  const Bytes stored = Bytes().Zeros(3 + 64).U32(0x8000'0000).I32(2).PadTo(3 + 128);
  CUVScanHeader index({}, 1);
  EXPECT_EQ(index.OnConvert(stored, 3, 1, 60), 3);
  // The order of calls matters: bind the bytes, set the count, then widen that many records from
  // the given revision.
  index.NumElements(2);
  index.TransferToPost64Bits(60);

  EXPECT_EQ(index[1].DataOffset, 0x8000'0000);
  int count = 0;
  const std::unique_ptr<_kv_uv_scan_index[]> all(index.GetScanIndexes(count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(all[1], index[1]);
  EXPECT_THROW(index[2], std::invalid_argument);
  EXPECT_EQ(index.put_uvindex(all.get()), 0);
  // At revision 64 a record takes 72 bytes, so two need 144, but only 128 follow the offset.
  EXPECT_THROW(index.TransferToPost64Bits(64), CCorruptFileException);
}

TEST(ErrorLog, ListsAndSavesWhatTheRunHeaderCounts) {
  CRunHeader written;
  CErrorLogFileMap writer({}, 0);
  writer.RunHeader(&written);
  ASSERT_EQ(writer.OnCreate({}, 1), 1);
  for (const auto& [time, text] : {std::pair(0.5F, u"A"), {2.0F, u"B"}, {2.1F, u"C"}}) {
    CErrorLogItem item;
    item.Time(time);
    item.ErrorText(text);
    ASSERT_EQ(writer.WriteErrorLogItemData(&item), 1);
  }
  // Each write raises the count in the run header. The number at the front of the stream stays 0
  // and is no count.
  EXPECT_EQ(written.NumErrorLog(), 3);
  const Bytes first = Bytes().I32(0).F32(0.5).String(u"A");

  CRunHeader seen;
  seen.NumErrorLog(1);
  CErrorLogFileMap follower({}, 1);
  follower.RunHeader(&seen);
  EXPECT_EQ(follower.OnConvert(writer.TmpName()), first.size());
  EXPECT_EQ(SavedStream(follower), first);

  // In a temporary file a count of 9 is tolerated and the three items present are listed. The same
  // count throws at the end of the test, where the items come from stored bytes.
  seen.NumErrorLog(9);
  follower.ReMapViewOfFile({});
  EXPECT_EQ(follower.NumErrorLogItems(), 3);
  // 1.25 lies midway between 0.5 and 2.0 and takes the earlier item; 2.06 is nearer to 2.1.
  for (const auto& [time, text] : {std::pair(1.25, u"A"), {2.06, u"C"}}) {
    CErrorLogItem item;
    EXPECT_EQ(follower.AtTime(time, item), 1);
    EXPECT_EQ(item.ErrorText(), text);
  }
  const Bytes all = SavedStream(writer);
  EXPECT_EQ(all, Bytes(first).F32(2).String(u"B").F32(2.1F).String(u"C"));
  EXPECT_THROW(follower.OnConvert(all, 0, 1, 66), CCorruptFileException);
}

// Precursors from 300 up get negative polarity, so a filter on polarity can pick out the event at
// 300.
CScanEvent EventFor(double precursor, double width = 1) {
  CScanEvent event;
  event.Polarity(precursor < 300 ? SFPolarity::Positive : SFPolarity::Negative);
  event.NumReactions(1);
  event.Reaction(0).PrecursorMass(precursor);
  event.Reaction(0).IsolationWidth(width);
  return event;
}

// Lets a writer and a reader share one run header, so each event written also raises the count
// that the reader works with. The header is declared before both streams and is therefore
// destroyed after them, as they hold its address. ASSERT_EQ in Write leaves only Write when it
// fails; the test goes on.
class TrailerEvents : public testing::Test {
 protected:
  TrailerEvents() {
    writer.RunHeader(&runHeader);
    writer.OnCreate({}, 1);
    reader.RunHeader(&runHeader);
  }
  void Write(const CScanEvent& event) { ASSERT_EQ(writer.WriteScanEventData(&event), 1); }

  CRunHeader runHeader;
  CTrailerScanEventFileMap writer{{}, 0};
  CTrailerScanEventFileMap reader{{}, 1};
};

TEST_F(TrailerEvents, AreGroupedAcrossRefreshesWhileEachScanKeepsItsOwn) {
  Write(EventFor(200));
  Write(EventFor(100));
  reader.OnConvert(writer.TmpName());
  const CScanEvent& firstUnique = reader.GetUniqueScanEvent(0);
  for (const CScanEvent& event : {EventFor(200), EventFor(200, 3), EventFor(300), EventFor(100)}) {
    Write(event);
  }
  EXPECT_EQ(reader.NumScanEventItems(), 2);

  ASSERT_EQ(reader.ReMapViewOfFile({}), 1);

  // Scan 3 differs from scan 0 only in isolation width and joins its group, yet it returns its own
  // width 3. The event at 300 opens the third group, and the last scan rejoins the group of the
  // second.
  for (int scan = 0; const int unique : {0, 1, 0, 0, 2, 1}) {
    EXPECT_EQ(reader.GetScanIndexToUniqueScanEventIndex(scan++), unique);
  }
  // References to unique events must survive a refresh, even when new groups are added.
  EXPECT_EQ(&reader.GetUniqueScanEvent(0), &firstUnique);
  EXPECT_EQ(firstUnique.Reaction(0).IsolationWidth(), 1);
  EXPECT_EQ(reader[3].Reaction(0).IsolationWidth(), 3);
  EXPECT_EQ(reader.GetScanEventRef(3).Reaction(0).IsolationWidth(), 3);
  EXPECT_THROW(reader.GetUniqueScanEvent(3), std::invalid_argument);
  EXPECT_THROW(reader.GetScanIndexToUniqueScanEventIndex(-1), std::invalid_argument);
  EXPECT_THROW(reader[6], std::invalid_argument);

  QdraArray<CFilter> filters(1);
  filters[0].Polarity(SFPolarity::Negative);
  std::vector<std::map<int, int>> maps;
  EXPECT_EQ(reader.GetUniqueScanIndexesAssociatedWithFilter(maps, filters), 1);
  EXPECT_EQ(maps, (std::vector<std::map<int, int>>{{{2, 0}}}));
}

TEST_F(TrailerEvents, SaveWhatTheRunHeaderCounts) {
  // With no events not even the leading number is written.
  EXPECT_EQ(SavedStream(writer).size(), 0);
  Write(EventFor(100));
  Write(EventFor(200));
  const Bytes first = Bytes().I32(0).Append(Saved(EventFor(100)));
  EXPECT_EQ(SavedStream(writer), Bytes(first).Append(Saved(EventFor(200))));

  runHeader.NumTrailerScanEvents(1);
  reader.OnConvert(writer.TmpName());
  EXPECT_EQ(SavedStream(reader), first);
}

TEST_F(TrailerEvents, AreNotReadUntilTheyAreAskedFor) {
  auto stored = std::make_unique<Bytes>(Bytes().I32(0).Append(Saved(EventFor(100))));
  // The second event is damaged: 136 zero bytes, then a number that makes reading it fail.
  // OnConvert reads all counted events and throws at once, while BindUnread leaves the error to
  // the access that meets it.
  stored->Zeros(136).I32(1 << 30).Zeros(100);
  runHeader.NumTrailerScanEvents(2);

  EXPECT_THROW(reader.OnConvert(*stored, 0, 1, 66), CCorruptFileException);
  reader.BindUnread(*stored, 0, 66);

  EXPECT_EQ(reader[0], EventFor(100));
  EXPECT_THROW(reader[1], CCorruptFileException);
  runHeader.NumTrailerScanEvents(1 << 30);
  EXPECT_THROW(reader.OnConvert(*stored, 0, 1, 66), CCorruptFileException);

  runHeader.NumTrailerScanEvents(1);
  EXPECT_EQ(reader.OnConvert(*stored, 0, 1, 66), 4 + Saved(EventFor(100)).size());
  const CTrailerScanEventFileMap copy = reader;
  // The events of the copy no longer depend on the stored bytes, which are freed before it is
  // asked.
  stored.reset();
  EXPECT_EQ(copy.GetUniqueScanEvent(0), EventFor(100));
}

TEST_F(TrailerEvents, ADamagedEventIsReadOnceAndLosesThoseAfterIt) {
  const Bytes sound = Saved(EventFor(100));
  const Bytes stored = Bytes().I32(0).Append(sound).Zeros(136).I32(1 << 30).Zeros(100);
  runHeader.NumTrailerScanEvents(3);
  reader.BindUnread(stored, 0, 66);
  // Damage is known only after a read has been tried. Events lie end to end, so when the second
  // cannot be read the third is lost with it, while the first stays usable.
  EXPECT_FALSE(reader.IsKnownDamaged(1));

  EXPECT_EQ(reader[0], EventFor(100));
  EXPECT_THROW(reader[1], CCorruptFileException);
  EXPECT_FALSE(reader.IsKnownDamaged(0));
  EXPECT_TRUE(reader.IsKnownDamaged(1));
  EXPECT_TRUE(reader.IsKnownDamaged(2));
  EXPECT_THROW(reader.GetScanIndexToUniqueScanEventIndex(2), CCorruptFileException);
  EXPECT_EQ(reader.GetScanIndexToUniqueScanEventIndex(0), 0);
}

TEST_F(TrailerEvents, FallBackOnEventsInMemory) {
  reader.FallbackEvents().Add(EventFor(100));
  CScanEvent scratch;
  // With no stream bound, the event in memory is counted and returned but forms no unique group.
  EXPECT_EQ(reader.NumScanEventItems(), 1);
  EXPECT_EQ(reader.NumberUniqueScanEvents(), 0);
  EXPECT_EQ(reader.GetScanEvent(0, scratch), EventFor(100));
}

}  // namespace
}  // namespace Vexmoor::test

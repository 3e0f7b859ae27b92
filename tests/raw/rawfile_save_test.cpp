// Acquiring and sealing within one process.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "support/compound_files.h"
#include "support/documents.h"
#include "support/faults.h"
#include "support/files.h"
#include "support/process.h"
#include "support/runs.h"
#include "support/world.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/platform/places.h"

namespace Vexmoor::test {
namespace {

using testing::IsEmpty;

constexpr int kNew = CVirtualMS::kNewController;

// The static map is built on the first call and outlives its callers, so a test can store it and
// later compare what it reads back with the same object. The stream holds a 4-byte number and 5000
// zeros, 5004 bytes.
const StreamMap& MethodStreams() {
  static const StreamMap streams = {{"Trap/Data", Bytes().I32(7).Zeros(5000)}};
  return streams;
}

// Makes `a.meth` anew at each call and hands it to the run. The result is 1 when the method went
// in at once. It is 0 both when the method has to wait for the final save, because packets already
// stand in its way, and when the run is sealed and refuses it, so a test has to know which of the
// two it expects.
int StoreMethod(CRawfile& raw) {
  return raw.StoreMethod(MakeCompoundFile(WorldName("a.meth"), MethodStreams()), {u"The trap"},
                         {u"Trap"});
}

/// While it lives, `action` runs once: in the thread that is about to make the next `operation`.
class Interruption {
 public:
  // The hook captures nothing, so what it needs is kept in static members, and two interruptions
  // cannot live at the same time. The state is set before the hook is installed, since another
  // thread may meet the hook at once.
  Interruption(DiskOperation operation, std::function<void()> action) {
    s_operation = operation;
    s_action = std::move(action);
    s_isDue = true;
    detail::SetFaultHook([](DiskOperation next, const std::filesystem::path&) {
      // The exchange lets one thread through, once. The flag is down before the action starts, so
      // an action that itself makes the same operation, such as one that creates a writer, does
      // not run again inside itself. Other threads pass without waiting for it.
      if (next == s_operation && s_isDue.exchange(false)) s_action();
      // Zero lets the operation go ahead, so the action delays it but does not make it fail.
      return 0;
    });
  }
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;
  ~Interruption() {
    // The hook goes first, so that nothing can start the action after the check below. That check
    // fails a test whose awaited operation did not come, as such a test would have proved nothing
    // about the interruption.
    detail::SetFaultHook(nullptr);
    EXPECT_FALSE(s_isDue);
  }

 private:
  static inline DiskOperation s_operation;
  static inline std::function<void()> s_action;
  static inline std::atomic<bool> s_isDue;
};

/// Steps through a file by the lengths that the format gives, without the library's help.
class Walk {
 public:
  explicit Walk(Bytes file) : bytes(std::move(file)) {}

  /// Returns where the step began.
  std::size_t Over(std::int64_t size) {
    // Returns the old position and moves on in one expression, so a caller can step over a record
    // and read a field of it at once: `Over(88) + 72` is a field of the record just passed. The
    // end of the bytes is not checked here.
    return std::exchange(at, at + static_cast<std::size_t>(size));
  }
  // Reads a 32-bit count and leaves the position just after it, at the first of the things it
  // counts.
  int Count() { return bytes.Get<std::int32_t>(Over(4)); }
  // A string is a count of 16-bit characters followed by the characters, without a terminator.
  // "blob" thus takes 4 + 2 * 4 = 12 bytes, and an empty string takes 4.
  void Strings(int count) {
    while (count-- > 0) Over(std::int64_t{2} * Count());
  }
  /// The test runs have only 32-bit items. Returns the size of a block.
  std::int64_t GenericHeader() {
    // The header is a count, then for each item 8 bytes and a label. The blocks it describes come
    // later in the file and hold 4 bytes per item, so the caller has to keep the returned size
    // until it reaches them.
    const int items = Count();
    for (int i = 0; i < items; ++i) {
      Over(8);
      Strings(1);
    }
    return std::int64_t{4} * items;
  }
  // An event has no stored length: 136 fixed bytes are followed by five arrays, each with its own
  // count before its elements, and one string. The arrays have to be stepped over in this order,
  // because the place of one count depends on the length of the array before it.
  void Event() {
    Over(136);
    for (const std::int64_t element : {56, 16, 8, 8, 16}) Over(element * Count());
    Strings(1);
  }
  // Compares a 64-bit file position stored at `field` with the place the walk has reached. A wrong
  // length in any step before it therefore shows up here, and the field's place is reported to
  // tell which record to look at.
  void ExpectAt(std::size_t field) const {
    EXPECT_EQ(bytes.Get<std::uint64_t>(field), at) << "field at " << field;
  }

  Bytes bytes;
  std::size_t at = 0;
};

// The run is written in an inner scope with no call to `SaveToDisk`: destroying the document seals
// it. The walk then has to account for the bytes from the first to the last, checking the stored
// positions on its way.
TEST(RawfileSave, LaysOutEveryByteAsTheFormatSays) {
  Bytes().String(u"blob").ToFile(WorldPath("blob"));
  {
    CRawfile raw(WorldName("run"), 1);
    // A name without an extension gets `.RAW`, which is why the file is looked up under that name
    // below.
    EXPECT_EQ(raw.FileName(), WorldName("run.RAW"));
    ASSERT_TRUE(StoreMethod(raw));
    raw.SetTempBlobFilePath(WorldName("blob"));
    CAuditData audit;
    raw.AuditTrail().AddAudit(audit);
    CVirtualMS ms(raw.FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 4));
    ms.DumpErrorLog(1);
  }
  // The method and the blob are inside the sealed run by now, so their own files are gone along
  // with the streams that the library kept during acquisition.
  EXPECT_FALSE(FileExists(WorldPath("blob")) || FileExists(WorldPath("a.meth")));
  EXPECT_THAT(LibraryFiles(), IsEmpty());

  Walk walk(Bytes::FromFile(WorldPath("run.RAW")));
  const Bytes& file = walk.bytes;
  EXPECT_EQ(file.Get<WORD>(34), 8);
  EXPECT_EQ(file.Get<WORD>(36), 66);
  EXPECT_NE(file.Get<DWORD>(kChecksumOffset), 0U);
  // Computing the checksum again over the finished file changes nothing, so it was computed after
  // the last write to the bytes it covers.
  EXPECT_EQ(WithChecksum(file), file);
  walk.Over(kHeaderBytes + 64);  // the sample row
  walk.Strings(16);
  walk.Over(4);
  walk.Strings(15);
  walk.Over(24);  // the autosampler
  walk.Strings(1);
  // The start of this table is kept, since the positions of the packets, the run header and the
  // blob are read from it as the walk comes to them.
  const std::size_t table = walk.Over(1856);
  walk.Strings(6);
  EXPECT_EQ(file.Get<int>(table), 1);       // has a method
  EXPECT_EQ(file.Get<int>(table + 20), 0);  // is not acquiring
  EXPECT_EQ(file.Get<int>(table + 28), 1);

  // The embedded method opens with a file header of its own, told from the run's by the word at
  // 34: 256 here, 8 at the start of the file.
  EXPECT_EQ(file.Get<WORD>(walk.Over(kHeaderBytes) + 34), 256);
  const int methodSize = walk.Count();
  walk.Strings(1);
  walk.Strings(2 * walk.Count());
  // A compound file begins with the bytes D0 CF 11 E0, which read as a little-endian 32-bit number
  // give 0xE011CFD0. Finding them here shows that the strings before them were stepped over
  // correctly.
  EXPECT_EQ(file.Get<DWORD>(walk.Over(methodSize)), 0xE011CFD0);

  walk.ExpectAt(table + 808);
  // Four scans of 11 points at 8 bytes each make 352 bytes. They follow the method without a gap,
  // as the position checked just before shows.
  const std::size_t packets = walk.Over(std::int64_t{4} * 11 * 8);
  walk.ExpectAt(table + 816 + 8);
  // The run header also stores its own position, at 7472 from its start. It has to agree with the
  // one in the table.
  walk.ExpectAt(walk.at + 7472);
  const std::size_t run = walk.Over(7576);
  EXPECT_EQ(file.Get<std::uint64_t>(run + 7416), packets);
  EXPECT_EQ(file.Get<int>(run + 12), 4);
  EXPECT_EQ(file.Get<double>(run + 72), 0.01);
  EXPECT_EQ(file.Get<double>(run + 80), 0.04);
  EXPECT_EQ(file.Get<int>(run + 584), 0);

  walk.Over(8);  // the identification
  walk.Strings(walk.Count() + 8);
  // A status record has 4 bytes in front of the items that the header describes, so the size of
  // its block is 4 more than the header gives.
  const std::int64_t statusBlock = 4 + walk.GenericHeader();
  walk.ExpectAt(run + 7424);
  walk.Over(statusBlock * file.Get<int>(run + 16));
  walk.ExpectAt(run + 7432);
  EXPECT_EQ(walk.Count(), 0);
  walk.Over(4);
  walk.Strings(1);
  EXPECT_EQ(walk.Count(), 0);  // the method's events
  // Two headers follow one another here. The blocks of the second come right after it, while those
  // of the first come only after the scan events, so its size is kept until then.
  const std::int64_t trailerBlock = walk.GenericHeader();
  walk.Over(walk.GenericHeader() * file.Get<int>(run + 7384));
  walk.ExpectAt(run + 7408);
  // An index entry takes 88 bytes and at 72 holds where its scan's packets begin, counted from the
  // first packet and not from the start of the file: 0, 88, 176 and 264. That is why packets can
  // move as a whole without a change to the index.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file.Get<std::int64_t>(walk.Over(88) + 72), i * 11 * 8);
  walk.ExpectAt(run + 7448);
  EXPECT_EQ(walk.Count(), 0);
  for (int i = 0; i < file.Get<int>(run + 7376); ++i) walk.Event();
  walk.ExpectAt(run + 7456);
  walk.Over(trailerBlock * file.Get<int>(run + 7380));

  EXPECT_EQ(walk.Count(), 1);  // the audit trail
  walk.Over(120);
  walk.Strings(1);
  walk.ExpectAt(table + 1840);
  // The blob is copied as it was, its 12 bytes included in the size that the table gives.
  EXPECT_EQ(file.From(walk.Over(file.Get<DWORD>(table + 1848))), Bytes().String(u"blob"));
  // The walk ends at the end of the file, so nothing follows the blob.
  EXPECT_EQ(walk.at, file.size());
}

TEST(RawfileSave, MovesThePacketsWhenTheLeadingRecordsHaveOutgrownTheirRoom) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualMS ms(raw.FileName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
  // This reader is opened before the packets move and kept across the final save, to show what the
  // move does to someone who already has the run open.
  CRawfile reader(raw.FileName());

  const Bytes before = Bytes::FromFile(WorldPath("run.raw"));
  raw.SeqRow().SampleName(u"A name that came late");
  // Two scans already stand behind the leading records, so a longer sample name has no room. A
  // partial save does not move packets: it returns 0 and leaves the file as it was, and the method
  // below fares the same. Both are kept in the document for the final save.
  EXPECT_EQ(raw.SaveToDisk(1), 0);
  EXPECT_EQ(StoreMethod(raw), 0);
  EXPECT_EQ(Bytes::FromFile(WorldPath("run.raw")), before);
  // The failed saves left nothing half done, so the reader can still refresh its view, and sees a
  // run without a method.
  EXPECT_EQ(reader.ReMapViewOfFile(), 1);
  EXPECT_EQ(reader.RawfileInfo().HasExpMethod(), 0);

  ASSERT_TRUE(WriteScans(ms, 3, 5));
  ASSERT_EQ(raw.SaveToDisk(0), 1) << raw.GetErrorMessage();
  EXPECT_FALSE(raw.IsError());
  // The final save has put the packets elsewhere, so there is nothing more for this reader to map,
  // and it is told so with 0. What it holds stays readable, including the scans written after it
  // was opened.
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  EXPECT_TRUE(HasScans(reader.GetVirtualMS(), 5));

  CRawfile sealed(raw.FileName());
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), 5));
  EXPECT_EQ(sealed.SeqRow().SampleName(), u"A name that came late");
  // The start of the packets is stored both in the table and in the run header. Moving them has to
  // change both, or readers that go by one of them would look in the wrong place.
  EXPECT_EQ(sealed.RawfileInfo().MSDataOffset(), sealed.GetRunHeader().packetPos);
  // The name was stored as "Trap", so the lookup ignores case.
  EXPECT_EQ(CString(sealed.rMethodFile().FindDescription(u"TRAP")), u"The trap");
  ASSERT_NE(sealed.rMethodFile().GetIStorage(), nullptr);
  EXPECT_EQ(StreamsOf(*sealed.rMethodFile().GetIStorage()), MethodStreams());
}

TEST(RawfileSave, LeavesZerosWhereTheLeadingRecordsHaveShrunk) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualMS ms(raw.FileName(), kNew, 1);
  // The offset of the packets with an empty label, the base for the sums below. A label of 100
  // characters adds 200 bytes to it, one of 50 adds 100.
  const std::int64_t shortest = raw.RawfileInfo().MSDataOffset();
  raw.RawfileInfo().UserLabel(CString(u'x', 100), 0);
  ASSERT_TRUE(raw.SaveToDisk(1));
  raw.RawfileInfo().UserLabel(CString(u'x', 50), 0);
  ASSERT_TRUE(raw.SaveToDisk(1));
  EXPECT_EQ(raw.RawfileInfo().MSDataOffset(), shortest + 100);  // no packet holds it yet

  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
  // The label shrinks by another 100 bytes, but now there are packets at `shortest` + 100. They
  // stay where they are, and the 100 bytes between the end of the records and the first packet are
  // filled with zeros, so that no remains of the old text stay behind.
  raw.RawfileInfo().UserLabel({}, 0);
  ASSERT_TRUE(raw.SaveToDisk(1) && raw.SaveToDisk(0));
  CRawfile sealed(raw.FileName());
  EXPECT_EQ(sealed.RawfileInfo().MSDataOffset(), shortest + 100);
  EXPECT_EQ(
      Bytes::FromFile(WorldPath("run.raw")).From(static_cast<std::size_t>(shortest)).First(100),
      Bytes().Zeros(100));
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), 2));
}

TEST(RawfileSave, WritesNothingAfterTheSeal) {
  const CString path = WorldName("run.raw");
  Bytes sealed;
  {
    CRawfile raw(path, 1);
    CVirtualMS ms(path, kNew, 1);
    // The scans, the seal and the copy of the bytes come first. Whatever is tried afterwards, in
    // this scope or after it, is measured against these bytes.
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2) && raw.SaveToDisk(0));
    sealed = Bytes::FromFile(WorldPath("run.raw"));
    // The writer learns of the seal through its run header, without being told by the document.
    EXPECT_EQ(ms.RunHeader().InAcquisition(), 0);

    // Saving a sealed run again reports success, partial or final, since what was to be saved is
    // in the file.
    EXPECT_EQ(raw.SaveToDisk(1), 1);
    EXPECT_EQ(raw.SaveToDisk(0), 1);
    // Unlike a save, a new method, a new scan or a new writer asks for a change, so these are
    // refused.
    EXPECT_EQ(StoreMethod(raw), 0);
    EXPECT_FALSE(WriteScans(ms, 3, 3));
    EXPECT_TRUE(CVirtualMS(path, kNew, 1).IsError());
    EXPECT_TRUE(HasScans(CRawfile(path).GetVirtualMS(), 2));
  }
  // The refused method remained the client's, so destroying the document did not delete it.
  EXPECT_TRUE(FileExists(WorldPath("a.meth")));
  // A new document whose name is taken picks another name instead of replacing the run that is
  // there.
  EXPECT_NE(CRawfile(path, 1).FileName(), path);
  EXPECT_EQ(Bytes::FromFile(WorldPath("run.raw")), sealed);
}

TEST(RawfileSave, SealsARunWithoutControllersWhichThenDoesNotOpen) {
  // The save itself succeeds, so a caller cannot tell from its result that the file will be
  // refused when it is opened: that takes at least one controller.
  EXPECT_EQ(CRawfile(WorldName("run.raw"), 1).SaveToDisk(0), 1);
  EXPECT_EQ(CRawfile(WorldName("run.raw")).GetErrorMessage(), u"The file has been corrupted.");
}

// A run that was never made has nothing to save, and a save must not say otherwise.
void ExpectNoSaveOfARunThatWasNotMade(CRawfile& raw) {
  ASSERT_TRUE(raw.IsError());
  // The code from the constructor tells why there is no run. The three saves below must return 0
  // and leave that code in place, as one of their own would hide the cause.
  const DWORD error = raw.GetErrorCode();
  EXPECT_EQ(raw.SaveToDisk(1), 0);
  EXPECT_EQ(raw.SaveToDisk(0), 0);
  EXPECT_EQ(raw.SaveToDisk(), 0);
  EXPECT_EQ(raw.GetErrorCode(), error);
}

TEST(RawfileSave, RefusesToSaveARunWhoseFileCouldNotBeMade) {
  PutText("a-file", "text");
  // The first path lacks its folder, the second has a plain file where the folder should be.
  for (const char* path : {"missing/run.raw", "a-file/run.raw"}) {
    SCOPED_TRACE(path);
    CRawfile raw(WorldName(path), 1);
    ExpectNoSaveOfARunThatWasNotMade(raw);
  }
  // Permission bits do not hold back a privileged user, so this part runs without privileges, or
  // the run would be made after all. The folder can be read and entered, but nothing can be
  // created in it.
  EXPECT_TRUE(RunUnprivileged([&] {
    std::filesystem::create_directory(WorldPath("locked"));
    std::filesystem::permissions(WorldPath("locked"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    CRawfile raw(WorldName("locked/run.raw"), 1);
    ExpectNoSaveOfARunThatWasNotMade(raw);
  }));
  EXPECT_FALSE(FileExists(WorldPath("run.raw")));
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

// Wherever the disk fails while a run is made, either the run is there and seals, or nothing is
// there and no save says otherwise.
TEST(RawfileSave, SealsARunThatWasMadeAndNoneThatWasNot) {
  int steps = 0;
  {
    // Step 0 makes the injector count the operations without failing one. Abandoning the run keeps
    // its destructor from sealing it, which would add the steps of a save to the count.
    const FaultInjector counter({.step = 0});
    CRawfile(WorldName("run.raw"), 1).AbortChanges();
    steps = counter.Steps();
  }
  ASSERT_GT(steps, 0);
  int made = 0;
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE(testing::Message() << "the disk fails at step " << step);
    // The document is declared outside the block of the injector, so it outlives it: the disk
    // fails while the run is made, but works again for the checks and the save.
    std::optional<CRawfile> raw;
    {
      const FaultInjector fault({.step = step});
      raw.emplace(WorldName("run.raw"), 1);
    }
    // The file decides which of the two outcomes is due. The name is taken from the document,
    // which may have settled on another one than it was given.
    if (!FileExists(raw->FileName().ToPath())) {
      ExpectNoSaveOfARunThatWasNotMade(*raw);
      continue;
    }
    CVirtualMS ms(raw->FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
    ASSERT_EQ(raw->SaveToDisk(0), 1) << raw->GetErrorMessage();
    EXPECT_TRUE(HasScans(CRawfile(raw->FileName()).GetVirtualMS(), 2));
    // Frees the name for the next step, which would otherwise get a different one.
    std::filesystem::remove(raw->FileName().ToPath());
    ++made;
  }
  // Some failures leave the made run, whose first partial save failed, and some leave none.
  EXPECT_GT(made, 0);
  // Both outcomes have to occur, or one branch of the loop would have gone untested.
  EXPECT_LT(made, steps);
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

// A document that is not marked for saving writes nothing, and says that this went well.
TEST(RawfileSave, SavesNothingOfARunThatIsNotMarkedForSaving) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualMS ms(raw.FileName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
  const Bytes live = Bytes::FromFile(WorldPath("run.raw"));
  // From here on the saves return 1 without touching the file, which keeps the live state it had
  // after the second scan.
  raw.AbortChanges();
  EXPECT_EQ(raw.SaveToDisk(0), 1);
  EXPECT_EQ(Bytes::FromFile(WorldPath("run.raw")), live);
  CRawfile copy(raw);  // a copy has no file of its own, and was never marked
  EXPECT_EQ(copy.SaveToDisk(1), 1);
  EXPECT_EQ(copy.SaveToDisk(0), 1);
  EXPECT_EQ(FilesInWorld(), 1);
}

TEST(RawfileSave, RemovesTheStreamsOfAnAbandonedRun) {
  {
    CRawfile raw(WorldName("run.raw"), 1);
    CVirtualMS ms(raw.FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
    raw.AbortChanges();
  }
  EXPECT_THAT(LibraryFiles(), IsEmpty());
  // What an abandoned run leaves behind cannot be opened as a run.
  EXPECT_TRUE(CRawfile(WorldName("run.raw")).IsError());
}

TEST(RawfileSave, SurvivesAFailedPartialSaveAndAMissingMethod) {
  CRawfile raw(WorldName("run.raw"), 1);
  // The missing method sets an error but does not end the run: the writer below can still register
  // and write.
  EXPECT_EQ(raw.StoreMethod(WorldName("missing.meth"), {}, {}), 0);
  EXPECT_EQ(raw.GetErrorCode(), 0xE000000E);
  CVirtualMS ms(raw.FileName(), kNew, 1);
  ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 2));
  {
    // From its first step on, the disk refuses everything until the end of this block. Both the
    // save and the writer fail, and the writer reports the system's error code with 0xE0000000 set
    // on top.
    const FaultInjector fault({.effect = Fault::FailFromThen});
    EXPECT_EQ(raw.SaveToDisk(1), 0);
    EXPECT_FALSE(WriteScans(ms, 3, 3));
    EXPECT_EQ(ms.GetErrorCode(), 0xE0000000 | SystemError::kDiskFull);
  }
  // With the disk back, the final save succeeds and clears the earlier error. Scan 3 was refused,
  // so the run has the two scans from before the failure.
  ASSERT_EQ(raw.SaveToDisk(0), 1);
  EXPECT_FALSE(raw.IsError());
  EXPECT_TRUE(HasScans(CRawfile(raw.FileName()).GetVirtualMS(), 2));
}

TEST(RawfileSave, ZeroesNoBlockInRoomThatAPartialSaveNeverGot) {
  CRawfile raw(WorldName("run.raw"), 1);
  CVirtualUV(raw.FileName(), VirtualDeviceType::UV, kNew, 1).SimulateDataCollection(1);
  // 500 characters lengthen the leading records by 1000 bytes. The partial save that should make
  // room for them fails, so the UV's data stays where it was.
  raw.SeqRow().Comment(CString(u'x', 500));
  {
    const FaultInjector fault({.effect = Fault::FailFromThen});
    ASSERT_EQ(raw.SaveToDisk(1), 0);
  }
  // The records are short again. Were the final save to take the room of the failed save for
  // granted, it would fill 1000 bytes with zeros that hold the UV's data, and the one scan would
  // be lost.
  raw.SeqRow().Comment({});
  ASSERT_EQ(raw.SaveToDisk(0), 1);
  EXPECT_EQ(CRawfile(raw.FileName()).NumScanIndexes(), 1);
}

TEST(RawfileSave, GivesWritersThatAreMadeAtOnceAControllerEach) {
  CRawfile raw(WorldName("run.raw"), 1);
  std::optional<CVirtualMS> ms;
  // The MS writer is created in the middle of the UV's next write, in the same thread. That puts
  // two registrations into each other without relying on the timing of threads. It is an optional
  // because it comes to life inside the hook.
  const Interruption other(DiskOperation::Write, [&] { ms.emplace(raw.FileName(), kNew, 1); });
  CVirtualUV uv(raw.FileName(), VirtualDeviceType::UV, kNew, 1);
  uv.SimulateDataCollection(1);
  // Testing `ms` first makes sure that the interruption took place before it is used. Both writers
  // then have data, so two that shared a controller would spoil one another's.
  ASSERT_TRUE(ms && WriteHeaders(*ms) && WriteScans(*ms, 1, 2) && raw.SaveToDisk(0));

  CRawfile sealed(raw.FileName());
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), 2));
  ASSERT_NE(sealed.GetFirstVirtualUV(), nullptr);
  EXPECT_EQ(sealed.NumScanIndexes(), 1);
  EXPECT_EQ(sealed.GetRunHeader().deviceIndex, 1);
}

TEST(RawfileMethod, IsCopiedToAnotherRunAndMayBeDamagedWithoutHarmToTheScans) {
  // `embed` puts the method in before there is a writer, so there is room for it, and has to
  // return 1. There is no explicit save: the document seals the run when the lambda ends, and the
  // next call can open it.
  const auto acquire = [](std::string_view name, const auto& embed) {
    CRawfile raw(WorldName(name), 1);
    EXPECT_EQ(embed(raw), 1);
    CVirtualMS ms(raw.FileName(), kNew, 1);
    EXPECT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 1));
  };
  acquire("first.raw", StoreMethod);
  acquire("second.raw", [](CRawfile& raw) {
    CRawfile first(WorldName("first.raw"));
    return raw.CopyInstrumentMethod(&first);
  });
  std::int64_t methodEnd = 0;
  {
    CRawfile second(WorldName("second.raw"));
    ASSERT_NE(second.rMethodFile().GetIStorage(), nullptr);
    EXPECT_EQ(StreamsOf(*second.rMethodFile().GetIStorage()), MethodStreams());
    EXPECT_EQ(second.rMethodFile().GetStorageNames(), CStringArray{u"Trap"});
    methodEnd = second.rMethodFile().EndOfFile();
    // The method ends exactly where the packets begin, so it was copied in whole and without a
    // gap.
    EXPECT_EQ(methodEnd, second.RawfileInfo().MSDataOffset());
  }
  // Two runs and nothing else: the method file made for the first and the copy made for the second
  // are both gone.
  EXPECT_EQ(FilesInWorld(), 2);

  // Damages the method alone. Its signature is searched byte by byte, as the method's place
  // depends on the strings before it, and overwritten with zeros. The checksum is then computed
  // again, so that the file as a whole is still consistent.
  Bytes bytes = Bytes::FromFile(WorldPath("second.raw"));
  std::size_t signature = 0;
  while (bytes.Get<DWORD>(signature) != 0xE011CFD0) ++signature;
  WithChecksum(bytes.Put(signature, 0)).ToFile(WorldPath("second.raw"));
  acquire("third.raw", [](CRawfile& raw) {
    CRawfile damaged(WorldName("second.raw"));
    EXPECT_FALSE(damaged.IsError());
    EXPECT_TRUE(damaged.rMethodFile().IsError());
    EXPECT_TRUE(HasScans(damaged.GetVirtualMS(), 1));
    // The copy has to fail, and the result is turned round because `acquire` expects 1. The third
    // run is then acquired and sealed without a method.
    return !raw.CopyInstrumentMethod(&damaged);
  });
  EXPECT_THAT(LibraryFiles(), IsEmpty());
}

/// The copies of methods that `CopyInstrumentMethod` made beside the runs.
int MethodCopiesInWorld() {
  // Counts by the prefix of the name, so copies are told from the method files that the tests make
  // themselves.
  return static_cast<int>(std::ranges::count_if(
      std::filesystem::directory_iterator(WorldPath()),
      [](const auto& entry) { return entry.path().filename().string().starts_with("~SP"); }));
}

// A copy that the run cannot take is not left behind: here a save that the disk holds up keeps the
// run's lock longer than a copy waits for it.
TEST(RawfileMethod, LeavesNoCopyThatTheRunCouldNotTake) {
  {
    CRawfile first(WorldName("first.raw"), 1);
    ASSERT_EQ(StoreMethod(first), 1);
    CVirtualMS ms(first.FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 1));
  }
  CRawfile first(WorldName("first.raw"));
  CRawfile second(WorldName("second.raw"), 1);
  // `stalled` tells this thread that the save has reached its write and holds the lock. `copied`
  // tells the save that the copy has given up. Without the two, the result would depend on which
  // thread is faster.
  std::promise<void> stalled;
  std::promise<void> copied;
  int result = -1;
  {
    const Interruption slowDisk(DiskOperation::Write, [&] {
      stalled.set_value();
      copied.get_future().wait();
    });
    auto save = std::async(std::launch::async, [&] { return second.SaveToDisk(1); });
    // The copy must not start earlier. If its own write came first, it would take the interruption
    // and wait for `copied`, which only this same thread sets.
    stalled.get_future().wait();
    result = second.CopyInstrumentMethod(&first);
    // Set whatever the copy returned, so that the save can go on and the wait for its result ends.
    // It has to end inside this block, while the interruption is still alive.
    copied.set_value();
    EXPECT_EQ(save.get(), 1);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(second.GetErrorCode(), 0xE0000000 | RawfileError::kLockTimedOut);
  // The copy was already beside the run when the wait for the lock ran out, so it has to be
  // deleted again on that path.
  EXPECT_EQ(MethodCopiesInWorld(), 0);
}

TEST(RawfileSave, RegistersNoWriterWhoseStreamPathsDoNotFitTheRunHeader) {
  // A folder name of 250 characters is still a valid name, but leaves too little room for the
  // paths below it in the fixed fields of a run header.
  const std::filesystem::path home = WorldPath(std::string(250, 'h'));
  std::filesystem::create_directory(home);
  // The environment belongs to the whole process, so it is changed in a child, where it cannot
  // reach the other tests.
  EXPECT_TRUE(RunInChild([&] {
    const CString path = WorldName("run.raw");
    setenv("VEXMOOR_HOME", home.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    CRawfile raw(path, 1);
    EXPECT_EQ(CVirtualMS(path, kNew, 1).GetErrorCode(), 0xE0000000 | SystemError::kNameTooLong);
    // The writer has to fail before it is registered, or the run would count a controller that has
    // no streams. The streams it may have begun are gone as well.
    EXPECT_EQ(raw.RawfileInfo().NumberOfVirtualControllers(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(TemporaryFolder()));
  }));
}

/// A run with its writer and its headers.
class MSWriter : public testing::Test {
 protected:
  // The members are initialised in the order of their declaration, before this body runs: the
  // document first, then the writer that needs its file name. They are destroyed the other way
  // round, so the writer goes before the document.
  MSWriter() { EXPECT_TRUE(WriteHeaders(ms)); }

  // Seals the run and opens it again as any reader would. The reference points into `sealed`,
  // which keeps it valid until the test ends or `Sealed` is called again.
  CVirtualMS& Sealed() {
    EXPECT_TRUE(raw.SaveToDisk(0));
    return *sealed.emplace(raw.FileName()).GetVirtualMS();
  }

  CRawfile raw{WorldName("run.raw"), 1};
  CVirtualMS ms{raw.FileName(), kNew, 1};
  std::optional<CRawfile> sealed;
};

TEST_F(MSWriter, IsTheOnlyOneOfItsFile) {
  CVirtualMS second(raw.FileName(), kNew, 1);
  EXPECT_TRUE(second.IsError());
  EXPECT_FALSE(WriteScans(second, 1, 1));
  // The refused writer leaves no trace: neither the number of controllers nor the index for the
  // next one has moved on.
  EXPECT_EQ(raw.RawfileInfo().NumberOfVirtualControllers(), 1);
  EXPECT_EQ(raw.RawfileInfo().RawInfo().nextControllerIndex, 1);
  // A writer needs a run that exists, and does not create the file by itself.
  EXPECT_TRUE(CVirtualMS(WorldName("other.raw"), kNew, 1).IsError());
}

TEST_F(MSWriter, PlacesTheScansAfterAnAbandonedOne) {
  ASSERT_TRUE(WriteScans(ms, 1, 1));
  ms.InitializeScanIndex(2, 2);
  // These 2500 points get no index entry, so they belong to no scan, yet they have been handed
  // over. Scan 2 is then begun again, and its entry has to point past them and not to where its
  // first attempt began.
  ASSERT_TRUE(ms.put_packet(RunScan(9, 2, 2500).Points().data(), 2500));
  ASSERT_TRUE(WriteScans(ms, 2, 3));
  EXPECT_TRUE(HasScans(&Sealed(), 3));
}

TEST_F(MSWriter, PairsCentroidsAcrossCalls) {
  const RunScan scan(1, 5);
  const auto points = scan.Points();
  ms.InitializeScanIndex(1, 5);
  // The 11 points come in calls of 3, 5 and 3, through both functions. Pairs have to run on across
  // the calls: 11 points make 6 pairs, the last one half full. Pairing each call by itself would
  // make 2 + 3 + 2 = 7.
  ASSERT_TRUE(ms.put_packet(points.data(), 3) && ms.WriteInstData(&points[3], 5) &&
              ms.put_packet(&points[8], 3));
  // The trailer record comes before the index entry, which closes the scan. The next scan can then
  // begin.
  ASSERT_TRUE(ms.WriteTrailerExtraData(Bytes().I32(1).I32(0)) &&
              ms.WriteInstScanIndex(&scan.index, &scan.event));
  ASSERT_TRUE(WriteScan(ms, RunScan(2, 5)));

  CVirtualMS& read = Sealed();
  EXPECT_EQ(read.NumberOfPackets(1), 11);
  // Six pairs at 10 bytes put the second scan at 60. Seven pairs would have put it at 70. The
  // count of packets is still 11, so the empty half of the last pair is not counted as a point.
  EXPECT_EQ(read.GetScanIndex(2).DataOffset, 60);
  EXPECT_TRUE(HasScan(read, 1, scan));
}

TEST_F(MSWriter, RefusesWhatItCannotStoreAndGoesOn) {
  // The calls that follow are refused one after the other on the same writer. None of them may
  // spoil the run, which the end of the test shows by storing and reading a proper scan.
  const auto points = RunScan(1).Points();
  const CRawScan scan(1, nullptr);
  ms.InitializeScanIndex(1, 21);
  EXPECT_EQ(ms.WriteInstData(&scan), 0);  // without an event
  EXPECT_EQ(ms.WriteInstData(points.data(), 2), 0);
  ms.InitializeScanIndex(1, 22);
  EXPECT_EQ(ms.put_packet(points.data(), 2), 0);
  EXPECT_EQ(ms.WriteInstData(points.data(), 64, 10), 1);  // not an MS format: ignored
  // The headers describe a trailer block of two 32-bit items, 8 bytes. This one has 4, and storing
  // it would shift the blocks after it.
  EXPECT_EQ(ms.WriteTrailerExtraData(Bytes().I32(1)), 0);
  CErrorLogItem endless;
  endless.ErrorText(CString(u'x', 100'000));
  EXPECT_EQ(ms.WriteErrorLog(&endless), 0);
  EXPECT_EQ(ms.WriteInstExpectedRunTime(0.05), 0);
  EXPECT_EQ(ms.WriteInstMassResolution(0.005, 0), 0);

  // The same calls succeed with larger values, so the two before were refused for their values and
  // not because the writer had stopped working.
  EXPECT_TRUE(ms.WriteInstExpectedRunTime(0.1) && ms.WriteInstMassResolution(0.25, 0));
  ASSERT_TRUE(WriteScans(ms, 1, 1));
  CVirtualMS& read = Sealed();
  EXPECT_TRUE(HasScans(&read, 1));
  // The refused entry is not counted either, or readers would look for text that is not there.
  EXPECT_EQ(read.GetErrorCount(), 0);
  EXPECT_EQ(read.RunHeader().ExpectedRunTime(), 0.1);
  EXPECT_EQ(read.RunTolerance().value, 0.25);
}

TEST_F(MSWriter, SortsScansIntoTheFileButNotUnderItsReaders) {
  ms.RandomOrder(1);
  // The scans arrive in the order 3, 1, 2. The sealed file has them sorted by number.
  for (const int number : {3, 1, 2}) ASSERT_TRUE(WriteScan(ms, RunScan(number)));
  CRawfile reader(raw.FileName());
  EXPECT_TRUE(HasScans(&Sealed(), 3));
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  // The reader opened before the seal keeps the order of arrival: its first scan is still number
  // 3. Sorting its view while it reads would exchange scans that it has already looked up.
  EXPECT_TRUE(HasScan(*reader.GetVirtualMS(), 1, RunScan(3)));
}

TEST_F(MSWriter, ServesTheMethodsEventUnlessItDependsOnTheData) {
  CMSScanEvents events;
  CScanEvent event;
  event.Name(u"method");
  events.Insert(&event, 0, 1);
  // The second event differs from the first in this flag, which says that it depends on the data.
  // Such an event is just a template, so the scan's own event has to be kept.
  event.DepDataFlag(SFDep::On);
  events.Insert(&event, 1, 1);
  ASSERT_TRUE(ms.WriteScanEventData(&events));
  // Index 0 leads to the method's first event, which then stands in for the scan's own. Index 1
  // leads to the dependent one, and 0x50000 to none that was inserted, so both of these scans keep
  // the event they were written with.
  for (const int scanTypeIndex : {0, 1, 0x50000}) {
    RunScan scan(1);
    scan.index.ScanTypeIndex = scanTypeIndex;
    scan.event.Name(u"own");
    ASSERT_TRUE(WriteScan(ms, scan));
  }
  CVirtualMS& read = Sealed();
  EXPECT_EQ(read.GetScanEvent(read.GetScanIndex(1)).Name(), u"method");
  EXPECT_EQ(read.GetScanEvent(read.GetScanIndex(2)).Name(), u"own");
  EXPECT_EQ(read.GetScanEvent(read.GetScanIndex(3)).Name(), u"own");
}

TEST_F(MSWriter, SimulatesAnInstrument) {
  ms.SimulateDataCollection(3);
  CVirtualMS& read = Sealed();
  EXPECT_EQ(read.StartTime(1), 0.1);
  const std::unique_ptr<CRawScan> scan(read.GetScan(1));
  ASSERT_EQ(scan->GetNumReadings(0), 10);
  EXPECT_EQ(scan->GetReadings(0)[9].mass, 40);
  EXPECT_EQ(scan->GetReadings(0)[9].intensity, 9000);
  // A status record is the time as a 32-bit float and then its items, here a single one. These
  // first 4 bytes are the ones that the walk through the layout adds to the size of a block.
  EXPECT_EQ(Bytes(read.GetStatusLog(0)), Bytes().F32(0.1F).F32(100));
}

TEST_F(MSWriter, CannotHarmTheSealedFileWithAWriteThatWasHeldUp) {
  ASSERT_TRUE(WriteScans(ms, 1, 2));
  std::promise<void> heldUp;
  std::promise<void> saved;
  // The first write to come takes the stall. As this thread waits for `heldUp` before it saves,
  // that is the write of the late thread, and the writes of the save pass freely.
  const Interruption stall(DiskOperation::Write, [&] {
    heldUp.set_value();
    saved.get_future().wait();
  });
  const std::vector<char> packets(800, 'x');
  std::thread late([&] { EXPECT_EQ(ms.WriteInstData(packets.data(), 800, 1), 0); });
  heldUp.get_future().wait();
  // The final save does not wait for the writer that is held up. Waiting would block both for good
  // here, since the write goes on only after the save has returned.
  EXPECT_EQ(raw.SaveToDisk(0), 1);
  saved.set_value();
  // The thread has to end before `stall` and the promises are destroyed, because its write is
  // still inside the action that uses them.
  late.join();
  EXPECT_TRUE(HasScans(CRawfile(raw.FileName()).GetVirtualMS(), 2));
}

TEST_F(MSWriter, LetsReadersInWhileItsBlocksGoToTheDisk) {
  ASSERT_TRUE(WriteScans(ms, 1, 2));
  const Interruption slowDisk(DiskOperation::Sync, [&] {
    // The lock is tried from a thread of its own, as another process would, while the saving
    // thread stands at its sync. The join holds the sync up until the reader is done, so the
    // reader is sure to have opened the run before the blocks were on the disk.
    std::thread([&] {
      ASSERT_TRUE(NamedMutex(WorldPath("run.raw"), {}).IsOwned());
      EXPECT_TRUE(HasScans(CRawfile(WorldName("run.raw")).GetVirtualMS(), 2));
    }).join();
  });
  EXPECT_TRUE(HasScans(&Sealed(), 2));
}

TEST_F(MSWriter, KeepsItsRunFromACarelessClient) {
  ASSERT_TRUE(WriteScans(ms, 1, 2));
  CRawfile reader(raw.FileName());
  // The client can change these counts through the run header, but there are only two scans. The
  // save has to store what the writer really wrote, or readers would go 898 scans past the end.
  ms.RunHeader().NumSpectra(900);
  ms.RunHeader().NumErrorLog(900);
  ms.RunHeader().NumTrailerScanEvents(900);
  raw.SetTempBlobFilePath({});
  ASSERT_TRUE(raw.SaveToDisk());
  EXPECT_TRUE(HasScans(CRawfile(raw.FileName()).GetVirtualMS(), 2));

  // Assigning another document ends the first one. The reader has nothing new to map, but keeps
  // the data that it already had.
  raw = CRawfile(WorldName("none.raw"));
  EXPECT_EQ(reader.ReMapViewOfFile(), 0);
  EXPECT_TRUE(reader.IsThereMSData());
}

TEST_F(MSWriter, FailsItsRunWhenTheFileWasRemovedButSparesItsSuccessor) {
  ASSERT_TRUE(WriteScans(ms, 1, 2) && RemoveFile(WorldPath("run.raw")));
  // Another run now has the name of the removed one. The old document has to notice that the file
  // is not its own any more: its save fails, and the 4 scans of the new run are untouched.
  WriteRun("run.raw", 1, 4);
  EXPECT_EQ(raw.SaveToDisk(0), 0);
  EXPECT_TRUE(HasScans(CRawfile(raw.FileName()).GetVirtualMS(), 4));
}

TEST(RawfileSave, SealsTheRunWithoutAMethodOrBlobThatCannotBeReadAndSaysSo) {
  namespace fs = std::filesystem;
  // Leaves a folder under the name of the file, so that the path still exists but cannot be read
  // as a file. The file has to go first, as a folder cannot be created over it.
  const auto byFolder = [](const fs::path& path) {
    ASSERT_TRUE(RemoveFile(path));
    fs::create_directory(path);
  };
  // What is done to the method or the blob just before the seal, and the code that the save then
  // has to report. An `error` of 0 means that nothing is left out. The blob of 4 GiB is one byte
  // more than its 32-bit size field can express.
  const struct {
    std::string_view what;
    std::string_view spoiled;
    std::function<void(const fs::path&)> spoil;
    UINT error;
  } cases[] = {
      {"method removed", "a.meth", [](const fs::path& path) { RemoveFile(path); }, 0xE000000E},
      {"method is a folder", "a.meth", byFolder, 0xE000000E},
      {"blob's folder removed", "drop", [](const fs::path& path) { fs::remove_all(path); },
       0xE000000F},
      {"blob is a folder", "drop/blob", byFolder, 0xE000000F},
      {"blob of 4 GiB", "drop/blob",
       [](const fs::path& path) { fs::resize_file(path, std::uint64_t{1} << 32); }, 0xE000000F},
      // A missing file in a folder that is there is an empty blob, as it always was.
      {"blob removed", "drop/blob", [](const fs::path& path) { RemoveFile(path); }, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // A world for each case, so that files left over from one cannot satisfy the checks of the
    // next.
    const World world;
    fs::create_directory(WorldPath("drop"));
    Bytes().String(u"blob").ToFile(WorldPath("drop/blob"));
    std::int64_t end = 0;
    bool isThere = false;
    {
      CRawfile raw(WorldName("run.raw"), 1);
      ASSERT_TRUE(StoreMethod(raw));
      raw.SetTempBlobFilePath(WorldName("drop/blob"));
      CVirtualMS ms(raw.FileName(), kNew, 1);
      ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
      test.spoil(WorldPath(test.spoiled));
      // Some cases remove the file and others replace it. Only something that was still there
      // before the save can be expected to be there after it.
      isThere = fs::exists(WorldPath(test.spoiled));

      // The result is 0 as soon as something was left out, although the run is sealed. The code
      // tells this apart from a seal that failed, and a second final save repeats both answers.
      EXPECT_EQ(raw.SaveToDisk(0), test.error == 0);
      EXPECT_EQ(raw.GetErrorCode(), test.error);
      EXPECT_EQ(raw.SaveToDisk(0), test.error == 0);
      EXPECT_EQ(raw.GetErrorCode(), test.error);
      std::error_code renamed;
      // With an error code, `file_size` does not throw when the file is missing, for instance
      // because it was renamed. The checks below then report that instead of an exception.
      end = static_cast<std::int64_t>(fs::file_size(WorldPath("run.raw"), renamed));
    }
    // What is left out stays the client's; what went in is deleted with the document.
    EXPECT_EQ(fs::exists(WorldPath(test.spoiled)), isThere && test.error != 0);
    EXPECT_FALSE(FileExists(WorldPath("run_CORRUPTED.raw")));
    EXPECT_FALSE(FileExists(WorldPath(test.error == 0xE000000E ? "drop/blob" : "a.meth")));

    CRawfile sealed(WorldName("run.raw"));
    EXPECT_FALSE(sealed.IsError()) << sealed.GetErrorMessage();
    EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), 3));
    EXPECT_EQ(sealed.RawfileInfo().InAcquisition(), 0);
    const int hasMethod = test.error == 0xE000000E ? 0 : 1;
    EXPECT_EQ(sealed.RawfileInfo().HasExpMethod(), hasMethod);
    EXPECT_EQ(sealed.rMethodFile().GetIStorage() != nullptr, hasMethod == 1);
    const DWORD blobSize = test.error == 0xE000000E ? 12 : 0;
    // A blob that was left out has the start -1. An empty one has a start, the end of the file,
    // because `blobSize` is 0 for it. The 12 bytes are the count of 4 and the four characters of
    // "blob".
    EXPECT_EQ(sealed.RawfileInfo().BlobStart(), test.error == 0xE000000F ? -1 : end - blobSize);
    EXPECT_EQ(sealed.RawfileInfo().BlobSize(), blobSize);
  }
}

TEST(RawfileSave, SealsTheRunWithoutABlobThatShrinksWhileItIsCopied) {
  // Word i of the blob holds i, so that any piece of it tells where it came from.
  constexpr int kWords = 3 << 18;
  Bytes content;
  for (int i = 0; i < kWords; ++i) content.I32(i);

  // Before each write of the save in turn, the blob loses its second half. Only when that falls
  // within its copy can the rest not be read.
  bool leftOut = false;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(testing::Message() << "shrunk before write " << step);
    const World world;
    content.ToFile(WorldPath("blob"));
    // The hook captures nothing and reads this countdown instead. Being static, it is initialised
    // once, so it is set again at each turn of the loop.
    static std::atomic<int> s_countdown;
    s_countdown = step;
    int result = 0;
    {
      CRawfile raw(WorldName("run.raw"), 1);
      raw.SetTempBlobFilePath(WorldName("blob"));
      CVirtualMS ms(raw.FileName(), kNew, 1);
      ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
      // Installed after the scans, so that the countdown covers the writes of the save alone. It
      // is removed before the document is destroyed.
      detail::SetFaultHook([](DiskOperation operation, const std::filesystem::path&) {
        if (operation == DiskOperation::Write && --s_countdown == 0) {
          std::filesystem::resize_file(WorldPath("blob"), kWords / 2 * 4);
        }
        return 0;
      });
      result = raw.SaveToDisk(0);
      detail::SetFaultHook(nullptr);
      EXPECT_EQ(raw.GetErrorCode(), result ? 0 : 0xE000000F);
    }
    EXPECT_FALSE(FileExists(WorldPath("run_CORRUPTED.raw")));
    const Bytes file = Bytes::FromFile(WorldPath("run.raw"));
    CRawfile sealed(WorldName("run.raw"));
    ASSERT_FALSE(sealed.IsError()) << sealed.GetErrorMessage();
    EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), 3));
    EXPECT_EQ(sealed.RawfileInfo().InAcquisition(), 0);
    const std::int64_t blobAt = sealed.RawfileInfo().BlobStart();
    if (result) {
      // If the blob shrank before its copy began, the smaller blob was stored in full. If it
      // shrank afterwards, the whole one was. Both are correct, so the size is taken from the
      // table and the content compared up to it.
      const DWORD size = sealed.RawfileInfo().BlobSize();
      ASSERT_GE(blobAt, 0);
      ASSERT_EQ(file.size(), static_cast<std::size_t>(blobAt) + size);
      EXPECT_EQ(file.From(static_cast<std::size_t>(blobAt)), content.First(size));
    } else {
      // The part that was copied is past all that the table names.
      leftOut = true;
      EXPECT_EQ(blobAt, -1);
      EXPECT_EQ(Bytes::FromFile(WorldPath("blob")), content.First(kWords / 2 * 4));
      // Word i holds i, so the last word of the file tells how much was copied: if it is 99, there
      // are 100 words, which begin 400 bytes before the end. They have to be the start of the
      // blob, which shows that nothing else was written over or after them.
      const auto copied = static_cast<std::size_t>(file.Get<std::int32_t>(file.size() - 4) + 1);
      ASSERT_GT(copied, 0U);
      EXPECT_EQ(file.From(file.size() - copied * 4), content.First(copied * 4));
    }
    // When the save makes fewer writes than `step`, the countdown stays above 0 and the blob was
    // not touched. That last turn has still checked an undisturbed save.
    if (s_countdown > 0) break;  // the save made fewer writes
  }
  EXPECT_TRUE(leftOut);
}

constexpr UINT kMethodLeftOut = 0xE000000E;
constexpr UINT kBlobLeftOut = 0xE000000F;

/// Where the packets are at the final save. A method stored after the scans has no room before
/// them; a sample name that grows after them leaves no room even without the method.
enum class Packets { Stay, MoveForTheMethod, MoveAnyway };

/// A run to acquire and seal.
struct Acquisition {
  Packets packets = Packets::Stay;
  bool method = true;
  bool blob = true;
  /// A UV controller with one scan, after the MS.
  bool uv = false;
  int scans = 3;
  int points = 11;
  /// Of the method's one stream.
  int methodBytes = 5000;
};

std::ostream& operator<<(std::ostream& out, const Acquisition& run) {
  // The texts are in the order of the enumerators, which serve as the index. `at` throws if an
  // enumerator is added without a text.
  constexpr std::array kPackets = {"stay", "move for the method", "move anyway"};
  return out << "packets " << kPackets.at(static_cast<std::size_t>(run.packets))
             << (run.method ? ", method" : "") << (run.blob ? ", blob" : "")
             << (run.uv ? ", UV" : "");
}

StreamMap MethodOf(const Acquisition& run) {
  return {{"Trap/Data", Bytes().I32(7).Zeros(static_cast<std::size_t>(run.methodBytes))}};
}

/// Acquires the run, runs `beforeSeal`, and returns the error code of the final save.
UINT AcquireAndSeal(const Acquisition& run, const std::function<void()>& beforeSeal) {
  // The blob is 100,000 bytes, a number that `ExpectSealedAsReported` uses again for its size and
  // place.
  if (run.blob) Bytes().Zeros(100'000).ToFile(WorldPath("blob"));
  CRawfile raw(WorldName("run.raw"), 1);
  const auto storeMethod = [&] {
    return raw.StoreMethod(MakeCompoundFile(WorldName("a.meth"), MethodOf(run)), {u"The trap"},
                           {u"Trap"});
  };
  // The time at which the method is stored decides about the packets. Before there is a writer it
  // gets its room at once. After the scans it has to wait for the final save, which is why
  // `storeMethod` returns 0 below.
  const bool late = run.packets != Packets::Stay;
  if (run.method && !late) {
    EXPECT_TRUE(storeMethod());
  }
  if (run.blob) raw.SetTempBlobFilePath(WorldName("blob"));
  CVirtualMS ms(raw.FileName(), kNew, 1);
  EXPECT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, run.scans, run.points));
  if (run.uv) {
    // The UV writer ends with this block, so it is gone before the seal, while the MS writer lives
    // on.
    CVirtualUV uv(raw.FileName(), VirtualDeviceType::UV, kNew, 1);
    uv.SimulateDataCollection(1);
    EXPECT_FALSE(uv.IsError());
  }
  // A longer name grows the leading records by itself, so leaving out the method does not spare
  // the packets the move.
  if (run.packets == Packets::MoveAnyway) raw.SeqRow().SampleName(u"A name that came late");
  if (run.method && late) {
    EXPECT_EQ(storeMethod(), 0);
  }
  // Called when acquisition is complete, so faults or a full disk set up here strike the final
  // save and not the scans. They also stay in force while the document is destroyed, unless the
  // caller ends them earlier.
  beforeSeal();
  const int saved = raw.SaveToDisk(0);
  EXPECT_EQ(saved, !raw.IsError());
  // The code is read while the document lives. When the caller gets it, the document is gone and
  // has deleted or given back its files, so they can be checked.
  return raw.GetErrorCode();
}

// The codes after which the run has to be readable. With any other code the run counts as lost,
// and its file is expected under the name `run_CORRUPTED.raw`.
bool IsSealed(UINT code) { return code == 0 || code == kMethodLeftOut || code == kBlobLeftOut; }

/// A final save that reports the method or the blob left out has sealed the run without it, and
/// given its file back; one that fails otherwise has sealed nothing, and given both back. Neither
/// leaves another file beside the run.
void ExpectSealedAsReported(UINT code, const Acquisition& run) {
  SCOPED_TRACE(testing::Message() << "error " << std::hex << code);
  for (const auto& entry : std::filesystem::directory_iterator(WorldPath())) {
    // A list of what may be there, so that a temporary file or a copy left behind by a failed save
    // is found whatever its name. `ballast` is the file that `SealWithRoomFor` uses to fill the
    // disk.
    EXPECT_THAT(entry.path().filename().string(),
                testing::AnyOf("run.raw", "run_CORRUPTED.raw", "a.meth", "blob", "ballast"));
  }
  EXPECT_EQ(FileExists(WorldPath("run_CORRUPTED.raw")), !IsSealed(code));
  if (!IsSealed(code)) {
    EXPECT_EQ(FileExists(WorldPath("blob")), run.blob);
    EXPECT_EQ(FileExists(WorldPath("a.meth")), run.method);
    return;
  }
  CRawfile sealed(WorldName("run.raw"));
  ASSERT_FALSE(sealed.IsError()) << sealed.GetErrorMessage();
  EXPECT_TRUE(HasScans(sealed.GetVirtualMS(), run.scans, run.points));
  EXPECT_EQ(sealed.RawfileInfo().InAcquisition(), 0);
  const int hasMethod = sealed.RawfileInfo().HasExpMethod();
  const bool hasBlob = sealed.RawfileInfo().BlobStart() != -1;
  EXPECT_EQ(hasMethod, run.method && code != kMethodLeftOut);
  // Where both were left out, only the method is reported.
  EXPECT_TRUE(code == kMethodLeftOut || hasBlob == (run.blob && code != kBlobLeftOut));
  // The same rule holds for method and blob: what is in the run has had its own file deleted, and
  // what is not in it is still there for the client. No content may be in both places or in
  // neither.
  EXPECT_EQ(FileExists(WorldPath("a.meth")), run.method && hasMethod == 0);
  EXPECT_EQ(FileExists(WorldPath("blob")), run.blob && !hasBlob);
  if (hasMethod) {
    ASSERT_NE(sealed.rMethodFile().GetIStorage(), nullptr);
    EXPECT_EQ(StreamsOf(*sealed.rMethodFile().GetIStorage()), MethodOf(run));
  } else {
    EXPECT_EQ(sealed.rMethodFile().GetIStorage(), nullptr);
  }
  if (hasBlob) {
    const auto end = static_cast<std::int64_t>(std::filesystem::file_size(WorldPath("run.raw")));
    // The blob is the last thing in the file, so its start follows from the size. Bytes left over
    // after it would make this fail.
    EXPECT_EQ(sealed.RawfileInfo().BlobStart(), end - 100'000);
    EXPECT_EQ(sealed.RawfileInfo().BlobSize(), 100'000U);
  }
  if (run.uv) {
    // The second controller has its own data behind the MS data, and has to be found again
    // wherever the packets ended up.
    const CVirtualData* uv = sealed.SetVirtualDataObject(VirtualDeviceType::UV, 1);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->NumScanIndexes(), 1);
  }
}

TEST(RawfileSave, SealsTheRunWithoutAMethodOrBlobThatCannotBeWrittenIfItCanFinish) {
  // Each step of the final save in turn fails once. Where only the method moves the packets, the
  // run can always be sealed where it is, without it.
  for (const Packets packets : {Packets::Stay, Packets::MoveForTheMethod, Packets::MoveAnyway}) {
    for (const bool blob : {true, false}) {
      const Acquisition run{.packets = packets, .blob = blob};
      std::set<UINT> codes;
      bool struck = true;
      // The number of steps is not known beforehand. The loop ends with the first step that the
      // save does not reach, so its last turn is a save without a fault, which supplies the code 0
      // expected below.
      for (int step = 1; struck; ++step) {
        SCOPED_TRACE(testing::Message() << run << ", step " << step << " fails");
        const World world;
        // Empty until `beforeSeal` fills it, so the acquisition does not use up steps.
        std::optional<FaultInjector> disk;
        const UINT code = AcquireAndSeal(run, [&] { disk.emplace(Fault{.step = step}); });
        // Asked before the injector is removed, and removed before the checks, whose own reads
        // would otherwise meet the fault.
        struck = disk->Struck();
        disk.reset();
        codes.insert(code);
        ExpectSealedAsReported(code, run);
        // Where only the method moves the packets, leaving it out lets the run be sealed in its
        // old file, so no single fault may lose it. In the other cases a fault may hit something
        // that the run cannot do without.
        EXPECT_TRUE(IsSealed(code) || packets != Packets::MoveForTheMethod);
      }
      SCOPED_TRACE(testing::Message() << run);
      EXPECT_TRUE(codes.contains(0) && codes.contains(kMethodLeftOut));
      EXPECT_EQ(codes.contains(kBlobLeftOut), blob);
      EXPECT_EQ(std::ranges::all_of(codes, IsSealed), packets == Packets::MoveForTheMethod)
          << "a seal that cannot finish fails";
    }
  }
}

/// Whether the operation writes the new file into which the packets move, or puts it in place.
bool WritesTheNewFile(DiskOperation operation, const std::filesystem::path& path) {
  // Goes by the name: the new file is written under a temporary name and then renamed to
  // `run.raw`. Other operations on `run.raw` are not matched, so the old file can still be written
  // in place.
  const std::string name = path.filename().string();
  return name.starts_with(".vexmoor-") || (operation == DiskOperation::Rename && name == "run.raw");
}

TEST(RawfileSave, SealsInPlaceWithoutTheMethodWhereOnlyItMovesThePacketsAndTheNewFileFails) {
  // From each of its steps on, the new file cannot be written, as on a disk that has room for the
  // run but not for a second copy of its packets. The run's own file can.
  for (const Packets packets : {Packets::MoveForTheMethod, Packets::MoveAnyway}) {
    // Blob and UV are varied because sealing in place has to put both behind packets that were
    // meant to move.
    for (const auto& [blob, uv] : {std::pair(true, false), {false, false}, {true, true}}) {
      const Acquisition run{.packets = packets, .blob = blob, .uv = uv};
      std::set<UINT> codes;
      bool struck = true;
      for (int step = 1; struck; ++step) {
        SCOPED_TRACE(testing::Message() << run << ", new file fails from step " << step);
        const World world;
        std::optional<FaultInjector> disk;
        const UINT code = AcquireAndSeal(run, [&] {
          disk.emplace(
              Fault{.step = step, .effect = Fault::FailFromThen, .where = WritesTheNewFile});
        });
        struck = disk->Struck();
        disk.reset();
        codes.insert(code);
        ExpectSealedAsReported(code, run);
        // Otherwise it is sealed as it was: in the new file, or not at all. The old file has
        // room for the blob, also where the new one refused it.
        if (struck) {
          // If only the method needed the new file, its failure costs exactly the method. If the
          // records have outgrown their room anyway, giving up the method would not help, so it
          // must not be reported as the reason.
          EXPECT_EQ(code == kMethodLeftOut, packets == Packets::MoveForTheMethod);
          EXPECT_TRUE(packets != Packets::MoveForTheMethod || !FileExists(WorldPath("blob")));
        }
      }
      // Comes from the last turn, in which the new file was finished before the fault was due.
      EXPECT_TRUE(codes.contains(0)) << run;
    }
  }
}

/// The next write waits until the save is over; the new file cannot be written.
class HeldUpWriterAndFullDisk {
 public:
  HeldUpWriterAndFullDisk() {
    s_stallIsDue = true;
    // A promise can be fulfilled once and gives out its future once. The static ones are therefore
    // replaced for each new object, and before the hook is installed, which uses them.
    s_heldUp = {};
    s_saved = {};
    s_isSaved = s_saved.get_future().share();
    detail::SetFaultHook([](DiskOperation operation, const std::filesystem::path& path) {
      // The stalled write is let through afterwards with 0, so it does reach the disk after the
      // save. Writes that come in the meantime are refused if they go to the new file.
      if (operation == DiskOperation::Write && s_stallIsDue.exchange(false)) {
        s_heldUp.set_value();
        s_isSaved.wait();
        return 0;
      }
      return WritesTheNewFile(operation, path) ? ENOSPC : 0;
    });
  }
  HeldUpWriterAndFullDisk(const HeldUpWriterAndFullDisk&) = delete;
  HeldUpWriterAndFullDisk& operator=(const HeldUpWriterAndFullDisk&) = delete;
  ~HeldUpWriterAndFullDisk() { detail::SetFaultHook(nullptr); }

  // May be called once per object, because it takes the future out of the promise.
  void WaitForTheWriter() { s_heldUp.get_future().wait(); }
  void SaveIsOver() { s_saved.set_value(); }

 private:
  static inline std::atomic<bool> s_stallIsDue;
  static inline std::promise<void> s_heldUp;
  static inline std::promise<void> s_saved;
  static inline std::shared_future<void> s_isSaved;
};

TEST_F(MSWriter, IsNotSealedInPlaceWhileAWriteIsHeldUp) {
  // Only the method would move the packets, but the writer's late packets would land on blocks
  // written after them in place: the run fails, and keeps what it has.
  ASSERT_TRUE(WriteScans(ms, 1, 2));
  EXPECT_EQ(StoreMethod(raw), 0);  // it waits for the final save
  HeldUpWriterAndFullDisk disk;
  const std::vector<char> packets(800, 'x');
  std::thread late([&] { EXPECT_EQ(ms.WriteInstData(packets.data(), 800, 1), 0); });
  // Only now is the writer known to be stuck in its write. A save that started earlier could take
  // the stall itself and wait for its own end.
  disk.WaitForTheWriter();
  EXPECT_EQ(raw.SaveToDisk(0), 0);
  disk.SaveIsOver();
  late.join();
  EXPECT_NE(raw.GetErrorCode(), kMethodLeftOut);
  // The run is renamed and not deleted, so what was acquired can still be looked at, and the
  // method file stays with the client.
  EXPECT_FALSE(FileExists(WorldPath("run.raw")));
  EXPECT_TRUE(FileExists(WorldPath("run_CORRUPTED.raw")));
  EXPECT_EQ(StreamsOfFile(WorldName("a.meth")), MethodStreams());
}

/// Runs `sweep` in a child with a small disk of its own, and skips where there cannot be one.
void OnASmallDisk(const std::function<void()>& sweep) {
  ChildProcess child([&](Channel& parent) {
    // The disk is mounted over the folder that holds the worlds, so the worlds that `sweep`
    // creates afterwards lie on it.
    const bool mounted = MountSmallDisk(WorldPath().parent_path());
    // Sent before the sweep starts, so the parent can tell a disk that could not be mounted, which
    // skips the test, from a sweep that failed, which shows in `Join`.
    parent.Send(mounted);
    if (mounted) sweep();
  });
  if (!child.Receive()) GTEST_SKIP() << "needs a mount namespace";
  EXPECT_TRUE(child.Join());
}

/// Acquires the run on a disk that has room for `pages` more at the seal, and returns the error
/// code of the final save, once it has checked that the run was sealed as reported.
UINT SealWithRoomFor(std::uintmax_t pages, const Acquisition& run) {
  constexpr std::uintmax_t kPage = 4096;
  const World world;
  const UINT code = AcquireAndSeal(run, [&] {
    // Measured after the acquisition, when the run, the method and the blob have taken their
    // share. With 1000 pages free and `pages` at 3, the ballast takes 997.
    const std::uintmax_t free = std::filesystem::space(WorldPath()).available;
    ASSERT_GT(free, pages * kPage);
    File::Open(WorldPath("ballast"), File::Mode::Create).Reserve(free - pages * kPage);
  });
  ExpectSealedAsReported(code, run);
  return code;
}

TEST(RawfileSave, SealsTheRunWithoutAMethodOrBlobThatTheDiskHasNoRoomFor) {
  // The packets stay where they are, or move into a new file, which needs room before them.
  OnASmallDisk([] {
    for (const Packets packets : {Packets::Stay, Packets::MoveForTheMethod, Packets::MoveAnyway}) {
      const Acquisition run{.packets = packets};
      std::set<UINT> codes;
      std::optional<std::uintmax_t> firstSealed;
      // Room is added page by page until the run is sealed with nothing left out. A failed check
      // ends the loop too, as it might otherwise go on without reaching that point.
      for (std::uintmax_t pages = 0; !codes.contains(0) && !testing::Test::HasFailure(); ++pages) {
        SCOPED_TRACE(testing::Message() << run << ", room for " << pages << " pages");
        const UINT code = SealWithRoomFor(pages, run);
        codes.insert(code);
        // More room never costs the seal: what it could leave out with less, it can with more.
        if (IsSealed(code) && !firstSealed) firstSealed = pages;
        EXPECT_TRUE(IsSealed(code) || !firstSealed)
            << "sealed with room for " << firstSealed.value_or(0) << " pages, error " << std::hex
            << code;
      }
      EXPECT_TRUE(codes.contains(kBlobLeftOut));
      // Only the new file has to find room for the method.
      EXPECT_EQ(codes.contains(kMethodLeftOut), packets != Packets::Stay);
    }
  });
}

TEST(RawfileSave, GivesUpTheMethodRatherThanTheRunWhenTheMovedPacketsHaveNoRoom) {
  // A disk that holds the run, but not a second copy of its packets, which only the method needs.
  OnASmallDisk([] {
    // 200 scans of 60 points at 8 bytes are 96,000 bytes of packets, about 24 pages. That is well
    // above the method, so there is a range in which the method would fit but a second copy of the
    // packets does not.
    const Acquisition withMethod{
        .packets = Packets::MoveForTheMethod, .scans = 200, .points = 60, .methodBytes = 18'000};
    Acquisition without = withMethod;
    without.method = false;
    std::set<UINT> codes;
    for (std::uintmax_t pages = 0; !codes.contains(0) && !testing::Test::HasFailure(); ++pages) {
      SCOPED_TRACE(testing::Message() << "room for " << pages << " pages");
      const UINT code = SealWithRoomFor(pages, withMethod);
      codes.insert(code);
      // The second seal is tried only when the first has lost the run. Losing it is acceptable
      // where the run does not fit even without its method, and nowhere else.
      EXPECT_TRUE(IsSealed(code) || !IsSealed(SealWithRoomFor(pages, without)))
          << "lost with error " << std::hex << code;
    }
    EXPECT_TRUE(codes.contains(kMethodLeftOut));
  });
}

/// Seals a run whose method is that of `MethodStreams`.
void WriteRunWithMethod(std::string_view name) {
  // The method is stored before the writer exists, so it goes in at once and the packets need not
  // move.
  CRawfile raw(WorldName(name), 1);
  EXPECT_TRUE(StoreMethod(raw));
  CVirtualMS ms(raw.FileName(), kNew, 1);
  EXPECT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 1) && raw.SaveToDisk(0));
}

TEST(RawfileSave, KeepsTheMethodFileOfARunThatIsNotSealedWithIt) {
  // The method is stored after the scans, so that it alone moves the packets. A copy of another
  // run's method is not the client's to keep, and that run still holds it.
  const struct {
    std::string_view what;
    std::function<void(CRawfile&)> end;
  } cases[] = {
      {"the seal fails",
       [](CRawfile& raw) {
         // Without its file the run cannot be sealed, so the save has to fail whatever the disk
         // allows.
         ASSERT_TRUE(RemoveFile(WorldPath("run.raw")));
         EXPECT_EQ(raw.SaveToDisk(0), 0);
       }},
      {"the run is abandoned", [](CRawfile& raw) { raw.AbortChanges(); }},
      {"the run is sealed without it",
       [](CRawfile& raw) {
         // The old file stays writable, so the run is sealed in place and the save returns 0 for
         // the method alone.
         const FaultInjector disk(
             {.step = 1, .effect = Fault::FailFromThen, .where = WritesTheNewFile});
         EXPECT_EQ(raw.SaveToDisk(0), 0);
         EXPECT_EQ(raw.GetErrorCode(), kMethodLeftOut);
       }},
  };
  for (const auto& test : cases) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(testing::Message() << test.what << (copy ? ", copied method" : ""));
      const World world;
      WriteRunWithMethod("source.raw");
      {
        CRawfile raw(WorldName("run.raw"), 1);
        CVirtualMS ms(raw.FileName(), kNew, 1);
        ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 3));
        if (copy) {
          // The source is closed again before the run ends, so the waiting method has to come from
          // the copy beside the run.
          CRawfile source(WorldName("source.raw"));
          EXPECT_EQ(raw.CopyInstrumentMethod(&source), 0);
        } else {
          EXPECT_EQ(StoreMethod(raw), 0);  // it waits for the final save
        }
        test.end(raw);
      }
      if (!copy) {
        // Checked after the document is destroyed, since that is when a method file that went in
        // would be deleted. Its content is compared too, so an emptied file would not pass.
        EXPECT_EQ(StreamsOfFile(WorldName("a.meth")), MethodStreams());
      }
      EXPECT_EQ(MethodCopiesInWorld(), 0);
    }
  }
}

TEST(RawfileMethod, GivesBackAMethodFileWhenAnotherIsStoredInItsPlace) {
  const World world;
  WriteRunWithMethod("source.raw");
  const StreamMap other = {{"Pump/Data", Bytes().I32(9)}};
  {
    CRawfile raw(WorldName("run.raw"), 1);
    // Nothing has been written behind the leading records yet, so each method goes in at once and
    // the next can take its place.
    ASSERT_TRUE(StoreMethod(raw));
    ASSERT_TRUE(
        raw.StoreMethod(MakeCompoundFile(WorldName("b.meth"), other), {u"The pump"}, {u"Pump"}));
    // Once replaced, the first method is not in the run any more, so its file goes back to the
    // client undamaged. Destroying the document must not delete it either, which is checked again
    // at the end.
    EXPECT_EQ(StreamsOfFile(WorldName("a.meth")), MethodStreams());
    CRawfile source(WorldName("source.raw"));
    ASSERT_TRUE(raw.CopyInstrumentMethod(&source));
    EXPECT_EQ(StreamsOfFile(WorldName("b.meth")), other);
    // The copied method is now the current one, and its copy is still needed until the run is
    // sealed or another method takes its place.
    EXPECT_EQ(MethodCopiesInWorld(), 1);
    ASSERT_TRUE(
        raw.StoreMethod(MakeCompoundFile(WorldName("c.meth"), other), {u"The pump"}, {u"Pump"}));
    EXPECT_EQ(MethodCopiesInWorld(), 0);  // only the library needed it

    CVirtualMS ms(raw.FileName(), kNew, 1);
    ASSERT_TRUE(WriteHeaders(ms) && WriteScans(ms, 1, 1) && raw.SaveToDisk(0));
    EXPECT_TRUE(FileExists(WorldPath("c.meth")));  // until the document goes
  }
  EXPECT_FALSE(FileExists(WorldPath("c.meth")));
  EXPECT_EQ(StreamsOfFile(WorldName("a.meth")), MethodStreams());
  EXPECT_EQ(StreamsOfFile(WorldName("b.meth")), other);
  CRawfile sealed(WorldName("run.raw"));
  ASSERT_NE(sealed.rMethodFile().GetIStorage(), nullptr);
  // The run has the method that was stored last, and of the client's three files only that one's
  // was deleted.
  EXPECT_EQ(StreamsOf(*sealed.rMethodFile().GetIStorage()), other);
}

}  // namespace
}  // namespace Vexmoor::test

/*
 * Checks that a packet stream writes scans and reads them back, for mass spectrometer packets in a
 * file and for UV records. A writer goes through BeginScan, then data and index entries under a
 * packet type set beforehand, then EndScan, which gives the offset and entry count. A reader takes
 * both in an index record, and FillBuffer loads the segment from which the later accessors answer.
 * Followers of a growing stream must map or follow again before new packets show. The expected
 * numbers come from byte layouts that the tests build by hand.
 */
#include "vexmoor/raw/streams/peak_data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "support/bytes.h"
#include "support/faults.h"
#include "support/world.h"
#include "vexmoor/packets/uv/profile_index.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/raw/streams/scan_header.h"

namespace Vexmoor::test {
namespace {

// Data and index types go in pairs here: 0 with 3, 8 with 9, and 10 with 11. Types 1 and 5 have no
// index type beside them.
constexpr int kLowRes = 1;
constexpr int kProfile = 0;
constexpr int kProfileIndex = 3;
constexpr int kPaired = 5;
constexpr int kAnalog = 8;
constexpr int kAnalogIndex = 9;
constexpr int kSpectrum = 10;
constexpr int kSpectrumIndex = 11;

// Each peak tells its own place: with the default first mass, peaks[1000] has intensity 1001 and
// mass 1100.
std::vector<_kv_data_peak> Peaks(int count, double firstMass = 100) {
  std::vector<_kv_data_peak> peaks;
  peaks.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) peaks.push_back({.intensity = i + 1.0, .mass = firstMass + i});
  return peaks;
}

// The packet type is state of the stream and must be set before the bytes, since the write call
// does not carry it. The tests take a result of 0 as a refusal.
int Data(CPeakData& stream, int type, const Bytes& bytes) {
  stream.PacketType(type);
  return stream.WriteInstData(bytes.View().data(), static_cast<int>(bytes.size()), 1);
}

int Entry(CPeakData& stream, int type, const Bytes& bytes) {
  stream.PacketType(type);
  return stream.WriteInstIndex(bytes.View().data(), static_cast<int>(bytes.size()));
}

/// Packets that begin at byte 16 of a file of 24.
class MSPeakData : public testing::Test {
 protected:
  // The writer member is constructed before this body runs, when the file is not yet there, so the
  // file has to be written before OnCreate. With the offset at 16, the first packets replace the
  // last 8 bytes.
  MSPeakData() {
    Bytes().I64(-1).I64(-1).I64(0).ToFile(WorldPath("run.raw"));
    writer.OnCreate(0);
    writer.MSDataOffset(16);
  }
  // Reads the file afresh, so it shows what has reached the file and not what the writer still
  // holds back.
  Bytes Packets() const { return Bytes::FromFile(WorldPath("run.raw")).From(16); }

  CPeakData writer{WorldName("run.raw"), {}, 0};
};

TEST_F(MSPeakData, AnAbandonedScanMisplacesNothing) {
  const auto peaks = Peaks(2500);
  writer.BeginScan(kLowRes);
  writer.put_packet(peaks.data(), 3);
  EXPECT_EQ(writer.EndScan().value().dataOffset, 0);
  writer.BeginScan(kLowRes);
  // These seven peaks get no EndScan, and the next BeginScan must drop them. What stays is 3 +
  // 2500 peaks of 8 bytes each, 20024 bytes.
  writer.put_packet(Peaks(7, 900).data(), 7);
  writer.BeginScan(kLowRes);
  ASSERT_EQ(writer.put_packet(peaks.data(), 2500), 1);
  const std::int64_t offset = writer.EndScan().value().dataOffset;
  EXPECT_EQ(Packets().size(), 2503 * 8);

  // The first pass reads through a mapped view, the second through the file. Peaks must agree, but
  // a raw pointer exists only for the view, so it is empty in the second pass.
  for (const int fromFile : {0, 1}) {
    CPeakData reader(WorldName("run.raw"), {}, 1);
    reader.FileTooLargeToMap(fromFile, 16);
    if (!fromFile) reader.ReMapViewOfFile();
    reader.PacketType(kLowRes);
    _kv_scan_index index{.NumberOfPackets = 2500, .DataOffset = offset};
    EXPECT_EQ(reader.FillBuffer(index, 0, nullptr, 0), peaks.front());
    EXPECT_EQ(reader[2499], peaks.back());
    const std::unique_ptr<CPeakPackets> packets(reader.GetPacketPtr(index, 0, nullptr, 0));
    EXPECT_EQ(packets->GetPeak(1000, 0), peaks[1000]);
    EXPECT_EQ(reader.GetRawIndexPointer(1, offset).empty(), fromFile);
  }
}

TEST_F(MSPeakData, AnOddPairedCentroidWaitsForItsPartner) {
  const auto peaks = Peaks(1005);
  writer.BeginScan(kPaired);
  const _kv_data_peak* next = peaks.data();
  // Peaks of this type are stored two by two. The first call leaves one waiting, the empty call
  // changes nothing, the third brings the total to 1003 and again leaves one over, the fourth
  // pairs it, and the last leaves the 1005th waiting.
  for (const int count : {1, 0, 1002, 1, 1}) {
    ASSERT_EQ(writer.put_packet(next, count), 1);
    next += count;
  }
  // Raw bytes are refused while a peak waits, as they would otherwise reach the file ahead of it.
  EXPECT_EQ(Data(writer, kPaired, Bytes().Zeros(10)), 0);
  ASSERT_TRUE(writer.EndScan());

  int size = 1005;
  // The size goes in as a number of peaks and comes back as a number of bytes: 1005 peaks need 503
  // pairs of 10 bytes, the last half filled, which makes 5030. The piecemeal writes must give the
  // same bytes as this single conversion.
  const std::unique_ptr<CDataPktBase> whole(writer.ConvertDataPeaksIntoPackets(peaks.data(), size));
  EXPECT_EQ(size, 5030);
  EXPECT_EQ(Packets(), Bytes(whole->Stored()));
}

TEST_F(MSPeakData, LaterIndexEntriesCountFromTheFirst) {
  // An entry takes 4 + 4 + 4 + 8 + 8 = 28 bytes, with its position in the last 8. The tests pass
  // -1 there and expect the stream to fill it in.
  const auto entry = [](float low, std::int64_t position) {
    return Bytes().I32(0).F32(low).F32(low + 1).F64(1).I64(position);
  };
  const Bytes block = Bytes().U32(0).U32(0x8000'0005).U32(0x8000'0006);
  // These 40 bytes belong to an earlier scan, so the profile scan starts at 40 and not at 0, where
  // absolute and relative positions would look alike.
  Data(writer, kLowRes, Bytes().Zeros(40));
  writer.EndScan();

  writer.BeginScan(kProfile);
  for (const float low : {100.0F, 200.0F}) {
    Data(writer, kProfile, block);
    ASSERT_EQ(Entry(writer, kProfileIndex, entry(low, -1)), 1);
  }
  // With 20 bytes the entry is shorter than 28, so it is refused and does not add to the count of
  // three.
  EXPECT_EQ(Entry(writer, kProfileIndex, Bytes().Zeros(20)), 0);
  // This entry has no data of its own, so it gets the position where the data ends, 24 bytes after
  // the first block.
  Entry(writer, kProfileIndex, entry(0, -1));
  const CPeakData::WrittenScan scan = writer.EndScan().value();

  // The offset points at the entries, not at the data: 40 bytes of the earlier scan and two blocks
  // of 12 come before them. The first entry holds the absolute position 40, the others their
  // distance from it, 12 and 24.
  EXPECT_EQ(scan.dataOffset, 64);
  EXPECT_EQ(scan.indexEntries, 3);
  EXPECT_EQ(Packets().From(64), entry(100, 40).Append(entry(200, 12)).Append(entry(0, 24)));
  writer.ReMapViewOfFile();
  // The count goes in as the number of index entries, 3, and FillBuffer replaces it with the
  // number of packets in the chosen segment, 2. A caller who needs the entry count again must keep
  // a copy.
  _kv_scan_index index{.NumberOfPackets = 3, .DataOffset = 64};
  writer.FillBuffer(index, 1, nullptr, 0);
  EXPECT_EQ(index.NumberOfPackets, 2);
  CProfIndex found;
  ASSERT_EQ(writer.ProfIndex(1, found), 1);
  EXPECT_EQ(found.LowMass(), 200);
  // The current packet type decides whether an entry can be read, even with the segment still
  // loaded.
  writer.PacketType(30);
  EXPECT_EQ(writer.ProfIndex(1, found), 0);
}

TEST_F(MSPeakData, ATypeWithoutEntriesQueuesItsBytesAsTheyStand) {
  // The -1 sits at byte 20, just where a profile entry keeps its position, yet for this type it
  // must be written unchanged.
  const Bytes bytes = Bytes().Zeros(20).I64(-1).I32(7);
  ASSERT_EQ(Entry(writer, kLowRes, bytes), 1);
  EXPECT_EQ(writer.WriteIndices(), 1);
  EXPECT_EQ(Packets(), bytes);
}

TEST_F(MSPeakData, ReportsWhatItCannotWrite) {
  const auto peaks = Peaks(1);
  int count = 1;
  writer.BeginScan(kProfile);
  // Peaks cannot be put into a profile type. That is a plain refusal, so the error code stays 0.
  EXPECT_EQ(writer.put_packet(peaks.data(), 1), 0);
  EXPECT_EQ(writer.ConvertDataPeaks(peaks.data(), count), nullptr);
  EXPECT_EQ(writer.GetErrorCode(), 0);

  const FaultInjector fault({.effect = Fault::FailFromThen});
  // The entry is only queued here, so the failed write comes to light in EndScan.
  Entry(writer, kProfileIndex, Bytes().Zeros(28));
  EXPECT_FALSE(writer.EndScan());
  writer.BeginScan(kLowRes);
  // A low resolution peak is written at once and fails in the call itself, whereas the single
  // paired peak below waits for a partner and fails in EndScan.
  EXPECT_EQ(writer.put_packet(peaks.data(), 1), 0);
  writer.BeginScan(kPaired);
  writer.put_packet(peaks.data(), 1);
  EXPECT_FALSE(writer.EndScan());
  // No failed write may move the start of the next data.
  EXPECT_EQ(writer.NextStartOfData(), 0);
  EXPECT_EQ(writer.GetErrorCode(), SystemError::kDiskFull);
}

// A chromatogram reads a new view's packets from the file, for its pages are untouched.
TEST(FollowedPeakData, CountsAViewAsNewOnlyWhenItIsMappedAgain) {
  const auto path = WorldPath("live.raw");
  Bytes().I64(0).ToFile(path);
  const auto file = std::make_shared<File>(File::Open(path, File::Mode::Read));
  CPeakData reader{WorldName("live.raw"), {}, 1};
  ASSERT_EQ(reader.FollowRun(file, 8), 1);
  const std::uint64_t first = reader.ViewsTaken();

  File writer = File::Open(path, File::Mode::OpenOrCreate);
  writer.WriteAt(8, Bytes().I64(1).View());
  ASSERT_EQ(reader.FollowRun(file, 8), 1);
  EXPECT_EQ(reader.ViewsTaken(), first) << "a view that only grew";

  // Beyond any room that a mapping of a small file keeps.
  writer.WriteAt(64 << 20, Bytes().I64(2).View());
  // The file now ends at 64 MiB + 8 and packets start at 8, so the view must cover exactly 64 MiB.
  ASSERT_EQ(reader.FollowRun(file, 8), 1);
  EXPECT_EQ(reader.ViewsTaken(), first + 1);
  EXPECT_EQ(reader.GetRawIndexPointer().size(), 64 << 20);
}

// The index counts have moved on by then, so its packets must still be read.
TEST(FollowedPeakData, ReadsTheFileWhereTheGrownRunCannotBeMapped) {
  const auto path = WorldPath("live.raw");
  Bytes().I64(0).ToFile(path);
  const auto file = std::make_shared<File>(File::Open(path, File::Mode::Read));
  CPeakData reader{WorldName("live.raw"), {}, 1};
  ASSERT_EQ(reader.FollowRun(file, 8), 1);
  ASSERT_EQ(reader.FileTooLargeToMapHandle(), nullptr);
  File::Open(path, File::Mode::OpenOrCreate).WriteAt(64 << 20, Bytes().I64(2).View());

  // In a child, whose address space is then too small for the grown file.
  const auto followWithoutRoom = [&] {
    std::uint64_t pages = 0;
    // The first number in statm is the size of the whole address space in pages. The limit leaves
    // 16 MiB above it, too little for a view of 64 MiB.
    std::ifstream("/proc/self/statm") >> pages;
    const auto used = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE));
    const rlimit limit{.rlim_cur = used + (16 << 20), .rlim_max = RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    // All three must hold together: following succeeds, the failed mapping is still reported, and
    // the reader has taken up the very file it was handed.
    const bool followed = reader.FollowRun(file, 8) == 1;
    const bool mapFailed = reader.GetErrorCode() != 0;
    const bool readsFile = reader.FileTooLargeToMapHandle() == file.get();
    // The child must exit here with its verdict as the status; _Exit also skips the exit handlers
    // inherited from the test program.
    std::_Exit(followed && mapFailed && readsFile ? 0 : 1);
  };
  EXPECT_EXIT(followWithoutRoom(), testing::ExitedWithCode(0), "");
}

TEST(UVPeakData, TheMovingWindowFollowsLiveSpectra) {
  CPeakData writer({}, {}, 0);
  CUVScanHeader index({}, 0);
  ASSERT_EQ(writer.OnCreate(CString(), 1), 1);
  index.OnCreate({}, 1);
  CPeakData follower({}, {}, 1);
  // The follower keeps to the same index object that the loop fills, which is how it learns of new
  // scans.
  ASSERT_NE(follower.OnConvert(writer.TmpName(), &index, 1), 0);

  for (int scan = 1; scan <= 2; ++scan) {
    writer.BeginScan(kSpectrum);
    for (int segment = 0; segment < 2; ++segment) {
      Data(writer, kSpectrum, Bytes().I32(10 * scan + segment));
      Entry(writer, kSpectrumIndex, Bytes().I32(0).I32(200 + segment).PadTo(64).I32(1).PadTo(80));
    }
    const CPeakData::WrittenScan written = writer.EndScan().value();
    // The record can be made only after EndScan, which supplies the offset and the entry count.
    const _kv_uv_scan_index record{.ScanNumber = scan,
                                   .NumberOfPackets = written.indexEntries,
                                   .DataOffset = written.dataOffset};
    index.put_uvindex(&record);
  }
  EXPECT_TRUE(follower.GetRawIndexPointer(2, 0).empty());
  ASSERT_EQ(follower.ReMapViewOfFile(), 1);

  // Scan 2 has two segments, each with a reading of 4 bytes and an entry of 80, so 2 * 84 = 168.
  // Scan numbers start at 1, hence -1 for 0.
  EXPECT_EQ(follower.MovingPeaksScanSize(2), 168);
  EXPECT_EQ(follower.MovingPeaksScanSize(0), -1);
  EXPECT_EQ(Bytes(follower.GetRawIndexPointer(2, 0)).First(8), Bytes().I32(20).I32(21));
  EXPECT_TRUE(follower.GetRawIndexPointer(3, 0).empty());
  _kv_uv_scan_index record = index[1];
  follower.PacketType(kSpectrum);
  EXPECT_EQ(follower.FillBuffer(record, 0, 0, nullptr).intensity, 20);
  EXPECT_EQ(follower.pPackets(1)->intensity, 21);
  CASRProfIndex entry;
  ASSERT_EQ(follower.ProfIndex(1, entry), 1);
  EXPECT_EQ(entry.WavelnStart(), 201);
}

TEST(UVPeakData, TheMovingWindowFindsReadingsWhoseOldPositionOverflowed) {
  // The reading fills bytes 0 to 3 and its entry starts at 4. The entry's last field, 0x80000000,
  // is negative as a signed 32-bit number, so it cannot serve as a position.
  const Bytes stream = Bytes().I32(5).PadTo(4 + 64).I32(1).U32(0x8000'0000);
  const Bytes records = Bytes().U32(4).I32(1).I32(kSpectrum).I32(1).PadTo(64);
  CUVScanHeader index({}, 1);
  index.OnConvert(records, 0, 1, 63);
  index.NumElements(1);
  CPeakData reader({}, {}, 1);
  reader.OnConvert(0, 63, &index, stream, 1);

  _kv_uv_scan_index record = index[0];
  reader.PacketType(kSpectrum);
  EXPECT_EQ(reader.FillBuffer(record, 0, 0, nullptr).intensity, 5);
}

TEST(UVPeakData, AnalogProfilesReadBackUnderEitherOfTheirTypes) {
  CPeakData stream({}, {}, 0);
  CUVScanHeader index({}, 0);
  stream.OnCreate(CString(), 1);
  index.OnCreate({}, 1);
  for (int scan = 1; scan <= 2; ++scan) {
    stream.BeginScan(kAnalog);
    for (int segment = 0; segment < 2; ++segment) {
      // The leading -1 is not a reading; the three numbers after it are.
      Data(stream, kAnalog, Bytes().I32(-1).I32(10 * scan + segment).I32(99).I32(98));
      Entry(stream, kAnalogIndex,
            Bytes().I64(0).F64(4).I64(0).F64(scan).PadTo(44).I32(3).PadTo(64));
    }
    const CPeakData::WrittenScan written = stream.EndScan().value();
    const _kv_uv_scan_index record{.ScanNumber = scan,
                                   .PacketType = scan == 1 ? kAnalogIndex : kAnalog,
                                   .NumberOfPackets = written.indexEntries,
                                   .DataOffset = written.dataOffset};
    index.put_uvindex(&record);
  }
  CPeakData reader({}, {}, 1);
  ASSERT_NE(reader.OnConvert(stream.TmpName(), &index, 1), 0);

  for (int scan = 1; scan <= 2; ++scan) {
    _kv_uv_scan_index record = index[scan - 1];
    reader.PacketType(record.PacketType);
    EXPECT_EQ(reader.FillBuffer(record, 0, 0, nullptr).intensity, 10 * scan);
    EXPECT_EQ(record.NumberOfPackets, 3);
    EXPECT_EQ(reader.pPackets(1)[0].intensity, 10 * scan + 1);
    // Time is the entry's start plus the reading's place divided by the sample rate: for scan 2, 2
    // + 1 / 4 = 2.25.
    EXPECT_EQ(reader.pPackets(1)[1].mass, scan + 0.25);
    EXPECT_EQ(reader.MovingPeaksScanSize(scan), 2 * (16 + 64));
  }
  CAQRProfIndex entry;
  ASSERT_EQ(reader.ProfIndex(1, entry), 1);
  EXPECT_EQ(entry.SampleRate(), 4);
}

TEST(UVPeakData, SpectraAndSamplesOfTheAnalogTypesAreNotTakenForProfiles) {
  for (const double value : {0.0, 1e-6, -2.5}) {
    // Counted from offset 8, the first double covers bytes 40 to 47, and an analog profile entry
    // has its count at 44. In little-endian order that is the double's upper half: zero for 0.0,
    // large for 1e-6 and negative for -2.5.
    Bytes stored = Bytes().I32(5).PadTo(8 + 40).F64(value).F64(value).F64(value).I32(1).PadTo(88);
    CPeakData reader({}, {}, 1);
    reader.OnConvert(stored, 0, 0, 66);
    const _kv_uv_scan_index record{
        .NumberOfPackets = 1, .NumberOfChannels = 1, .UniformTime = 1, .DataOffset = 8};

    _kv_uv_scan_index read = record;
    reader.PacketType(kAnalogIndex);
    EXPECT_EQ(reader.FillBuffer(read, 0, 0, nullptr).intensity, 5);
    // FillBuffer may change the record's packet count, so the second read starts from a fresh
    // copy.
    read = record;
    reader.PacketType(kAnalog);
    reader.FillBuffer(read, 0, 7, nullptr);
    EXPECT_EQ(reader[6].intensity, value);
  }
}

}  // namespace
}  // namespace Vexmoor::test

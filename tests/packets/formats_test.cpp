// What holds for every format of a mass spectrometer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "support/stored_scans.h"
#include "support/world.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::test {
namespace {

// Neither offset is a multiple of 2, 4 or 8, so decoders can't count on aligned data. The scan
// lies at byte 13 of its stream, and the stream at byte 101 of the file, which puts the scan at
// byte 114.
constexpr int kPosition = 13;
constexpr int kFileBase = 101;

// Holds one stored scan for a pair of packet type and revision and opens it either from memory or
// from a file. Contexts point to the fixture's own scan and file, so they are valid only while the
// fixture lives.
class EveryFormat : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  PacketContext InView(ByteView view, int keep = 1) const {
    return {.source = {view}, .revision = revision, .keepReferencePeaks = keep, .device = &scan};
  }
  // Each call rewrites the same file and replaces the file member. A context from an earlier call
  // shares that member and would read the new content.
  PacketContext InFile(ByteView bytes, std::int64_t base = kFileBase) {
    Bytes().Zeros(kFileBase).Append(bytes).ToFile(WorldPath("stream"));
    file = File::Open(WorldPath("stream"), File::Mode::Read);
    PacketContext context = InView({});
    context.source = {.file = &file, .fileBase = base};
    return context;
  }
  auto Decode(const PacketContext& context) const { return MakeDecoder(type, scan.index, context); }
  auto Read(const PacketContext& context) const { return MakeReader(type, scan.index, context); }

  int type = std::get<0>(GetParam());
  int revision = std::get<1>(GetParam());
  // Members are initialized in the order of their declaration: the scan needs type and revision,
  // and the stream needs the scan, so these lines can't be reordered.
  StoredScan scan = SampleScan(type, revision, kPosition);
  Bytes stream = Bytes().Zeros(kPosition).Append(scan.bytes);
  File file;
};

TEST_P(EveryFormat, DecodesAlikeFromViewAndFile) {
  for (const PacketContext& context : {InView(stream), InFile(stream)}) {
    const auto decoder = Decode(context);
    EXPECT_EQ(SegmentsOf(*decoder), scan.segments);
    EXPECT_EQ(decoder->FirstPoint(), scan.segments[0][0]);
    EXPECT_EQ(decoder->FileTooLargeToMap(), context.source.file != nullptr);
    EXPECT_EQ(decoder->SegmentIndex(0) != nullptr, TraitsOf(type).layout != PacketLayout::Records);
    for (int k = 0; k < decoder->NumberOfIndices(); ++k) {
      // Points are taken only after the checks that read them in place.
      const PointArray taken = decoder->TakePoints(k);
      EXPECT_EQ(Peaks(taken.begin(), taken.end()), scan.segments[k]);
    }
  }
}

TEST_P(EveryFormat, WindowSumsEqualSumsOverTheDecodedPoints) {
  for (const PacketContext& context : {InView(stream), InView(stream, 0), InFile(stream)}) {
    std::vector<Peaks> segments = SegmentsOf(*Decode(context));
    // For type 21 the reader sums the labels rather than the profile points, so the expectation
    // comes from the type 20 sample, whose points are those labels.
    if (type == 21) segments = SampleScan(20).segments;  // Its labels.
    const auto reader = Read(context);
    ASSERT_EQ(reader->NumberOfIndices(), std::ssize(segments));
    for (int k = 0; k < std::ssize(segments); ++k) {
      // Edges lie exactly on each mass and just above it, which tests that the low edge is
      // included and the high one is not. Pairs with low above high are kept and must give an
      // empty sum.
      std::vector<double> edges = {0, 1000};
      for (const auto& point : segments[k])
        edges.insert(edges.end(), {point.mass, point.mass + 0.01});
      for (const double low : edges) {
        for (const double high : edges) {
          _kv_data_peak expected;
          double largest = 0;
          for (const auto& point : segments[k]) {
            if (point.mass < low || point.mass >= high) continue;
            expected.intensity += point.intensity;
            expected.flags |= point.flags & kPeakMarked;
            // The comparison must come before largest is updated. Being strict, it names the first
            // of equally intense points, and no mass at all when nothing is above 0.
            if (point.intensity > largest) expected.extra.mass = static_cast<float>(point.mass);
            largest = std::max(largest, point.intensity);
          }
          _kv_data_peak sum = reader->GetIntensitySum(low, high, k, reader->NumPackets(k));
          // The expectation built here leaves this field alone, so the reader's value is cleared
          // before the two are compared.
          sum.extra.word = 0;
          ASSERT_EQ(sum, expected) << "segment " << k << " from " << low << " to " << high;
        }
      }
    }
  }
}

TEST_P(EveryFormat, MissingBytesAreCorruption) {
  // Cuts start at an empty view and also fall within the 13 bytes before the scan.
  for (std::size_t size = 0; size < stream.size(); ++size) {
    const Bytes cut = stream.First(size);
    EXPECT_THROW(Decode(InView(cut)), CCorruptFileException) << size;
    EXPECT_THROW(Read(InView(cut)), CCorruptFileException) << size;
  }
  const PacketContext shortFile = InFile(stream.First(stream.size() - 1));
  EXPECT_THROW(Decode(shortFile), CCorruptFileException);
  EXPECT_THROW(Read(shortFile), CCorruptFileException);
}

TEST_P(EveryFormat, NegativeFilePositionIsABadSeek) {
  try {
    // The base of -1000 plus the scan's offset of 13 gives -987, a position before the start of
    // the file.
    Decode(InFile(stream, -1000));
    FAIL();
  } catch (const CFileException& fault) {
    EXPECT_EQ(fault.m_cause, CFileException::badSeek);
    EXPECT_EQ(fault.m_strFileName, u"Illegal seek position.  Cannot be negative.");
  }
}

TEST_P(EveryFormat, ImpossibleIndexRecordsAreCorruption) {
  const PacketContext inFile = InFile(stream);
  const _kv_scan_index sound = scan.index;
  // Adding the base of 101 or a length to this offset would overflow, so the bounds have to be
  // checked without such a sum.
  scan.index.DataOffset = std::numeric_limits<std::int64_t>::max();
  EXPECT_THROW(Decode(InView(stream)), CCorruptFileException);
  EXPECT_THROW(Decode(inFile), CCorruptFileException);
  for (const int count : {-2, std::numeric_limits<int>::max()}) {
    // The sound record is restored first, so that only the packet count is wrong and not the
    // offset as well.
    scan.index = sound;
    scan.index.NumberOfPackets = count;
    if (TraitsOf(type).layout == PacketLayout::Blob) {  // It knows its own length.
      EXPECT_EQ(SegmentsOf(*Decode(inFile)), scan.segments);
    } else {
      EXPECT_THROW(Decode(InView(stream)), CCorruptFileException);
      EXPECT_THROW(Read(inFile), CCorruptFileException);
    }
  }
}

// The sanitizers are the judge of most of this.
TEST_P(EveryFormat, DamagedBytesDecodeOrAreCorruption) {
  for (std::size_t at = kPosition; at < stream.size(); ++at) {
    // In the top byte of an integer, 0x7F gives a huge positive number and 0x80 a negative one,
    // which drives counts and offsets to their extremes.
    for (const int value : {0x00, 0x02, 0x7F, 0x80, 0xFF}) {
      const Bytes damaged = Bytes(stream).Put(at, static_cast<std::uint8_t>(value));
      try {
        const auto decoder = Decode(InView(damaged, 0));
        for (int k = 0; k < decoder->NumberOfIndices(); ++k) {
          const int count = decoder->NumPackets(k);
          ASSERT_EQ(std::ssize(decoder->TakePoints(k)), count);
        }
      } catch (const CCorruptFileException&) {  // NOLINT(bugprone-empty-catch)
      }
      try {
        const auto reader = Read(InView(damaged, 0));
        // Segments -1 and NumberOfIndices lie just outside the range, as do the peaks -1 and count
        // and the limit of count + 1. Calls with them must return without reading beyond the data.
        for (int k = -1; k <= reader->NumberOfIndices(); ++k) {
          const int count = reader->NumPackets(k);
          reader->GetIntensitySum(90, 260, k, count + 1);
          for (const int i : {-1, 0, 1, count - 1, count}) reader->GetPeak(i, k);
        }
      } catch (const CCorruptFileException&) {  // NOLINT(bugprone-empty-catch)
      }
    }
  }
}

// Pairs every mass spectrometer type with revision 64, and the types laid out in segments with 63
// as well.
std::vector<std::tuple<int, int>> Cases() {
  std::vector<std::tuple<int, int>> cases;
  for (const int type : kMSPacketTypes) {
    cases.emplace_back(type, 64);
    if (TraitsOf(type).layout == PacketLayout::Segments) cases.emplace_back(type, 63);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Packets, EveryFormat, testing::ValuesIn(Cases()), [](const auto& test) {
  return "Type" + std::to_string(std::get<0>(test.param)) + "Revision" +
         std::to_string(std::get<1>(test.param));
});

TEST(PacketType, TheHighHalfOverridesTheFormatsKind) {
  const std::string kinds = "PCCPCCCPPPPPCCPCPCCPCPPPC--";
  for (int format = 0; format < std::ssize(kinds); ++format) {
    for (int mark = 0; mark < 4; ++mark) {
      // Without a mark the format's own kind counts. Mark 1 makes any format a centroid scan, mark
      // 2 a profile, and mark 3 neither: 0x10000 is a centroid scan although format 0 is a
      // profile.
      const char kind = mark == 0 ? kinds[format] : " CP-"[mark];
      EXPECT_EQ(IsCentroidScan(mark << 16 | format), kind == 'C') << mark << ' ' << format;
      EXPECT_EQ(IsProfileScan(mark << 16 | format), kind == 'P') << mark << ' ' << format;
    }
  }
}

TEST(PacketType, OtherFormatsOfAMassSpectrometerAreProfiles) {
  const StoredScan scan = SampleScan(0);
  // Nothing but the bytes is passed here: these types must decode just as type 0 does, without a
  // device.
  for (const int type : {8, 9, 10, 11, 12, 13, 30, 0x10000}) {
    EXPECT_EQ(SegmentsOf(*MakeDecoder(type, scan.index, {.source = {scan.bytes}})), scan.segments);
  }
  EXPECT_EQ(MakeWriter(0, scan.segments[0]), nullptr);
}

TEST(ScanIndex, OldRecordsGainTheirMissingFields) {
  Bytes ms = Bytes().U32(0x80000000).I32(-1).I32(0x30002).I32(7).I32(20).I32(99);
  ms.F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).I64(1LL << 40).I32(12).U32(0);
  _kv_scan_index expected = {0x80000000, -1, 0x30002, 7, 20, 99, 1, 2, 3, 4, 5, 6, 1LL << 40, 12};
  EXPECT_EQ(_kv_scan_index::Load(ms, 65), expected);
  // The first 80 bytes end before the cycle number, which then reads as -1. Revision 63 stops at
  // 72 bytes, before the 64-bit offset too, and takes the offset from the first field. That field
  // is unsigned, so 0x80000000 must not turn negative.
  expected.CycleNumber = -1;
  EXPECT_EQ(_kv_scan_index::Load(ms.First(80), 64), expected);
  expected.DataOffset = 0x80000000;
  EXPECT_EQ(_kv_scan_index::Load(ms.First(72), 63), expected);
  EXPECT_THROW(_kv_scan_index::Load(ms.First(80), 65), CCorruptFileException);

  const Bytes uv =
      Bytes().U32(8).I32(1).I32(12).I32(2).I32(3).I32(4).F64(5).F64(6).F64(7).F64(8).F64(9).I64(10);
  EXPECT_EQ(_kv_uv_scan_index::Load(uv, 64),
            (_kv_uv_scan_index{8, 1, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(_kv_uv_scan_index::Load(uv.First(64), 63).DataOffset, 8);
}

}  // namespace
}  // namespace Vexmoor::test

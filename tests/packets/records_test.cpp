/*
 * Checks with GoogleTest that peaks survive being written to packet records and decoded again, and
 * that damaged or extreme input is handled predictably. Pack turns points into stored bytes,
 * Written puts those bytes into a sample scan with matching counts, and Decode runs the decoder
 * over the result. Some tests skip the round trip and compare the raw bytes, or query the readers
 * directly. The last group covers compressed profiles, where a marker record stands for a run of
 * omitted zero points; Restored lets such a scan claim a different original point count from its
 * number of records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "support/stored_scans.h"
#include "support/world.h"
#include "vexmoor/packets/records/calibrated.h"
#include "vexmoor/packets/records/centroids.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Bytes Pack(int type, const Peaks& points) { return Bytes(MakeWriter(type, points)->Stored()); }

/// The points as a scan whose calibration changes nothing.
StoredScan Written(int type, const Peaks& points) {
  StoredScan scan = SampleScan(type);
  scan.bytes = Pack(type, points);
  scan.index.NumberOfPackets = static_cast<int>(scan.bytes.size()) / TraitsOf(type).packetSize;
  // One original point per record means there is nothing to restore; Restored overwrites this
  // count when the records contain markers.
  scan.originalCount = static_cast<int>(points.size());
  scan.event = EventWithCalibrators({0, 1});
  // Decoding type 6 throws if the event has fewer mass ranges than the scan has points, so the two
  // counts are kept equal.
  scan.event.NumMassRanges(scan.originalCount);
  return scan;
}

// With keep at zero, points flagged as reference peaks are left out of the result.
Peaks Decode(const StoredScan& scan, int keep = 1) {
  return PeaksOf(*MakeDecoder(scan.index.PacketType, scan.index, {{scan.bytes}, 66, keep, &scan}));
}

struct Quantum {
  int type;
  double largest;
  double intensityError;  // Relative; on top of one count.
  double massError;
};

// The largest intensity is the top mantissa times the top scale: type 4 has 8 bits and a scale of
// up to 4^7, giving 255 * 2^14. Type 6 records hold an intensity and no mass, so an infinite error
// switches the mass check off.
constexpr Quantum kQuanta[] = {
    {1, 0xFFFFFF * 256.0, 0x1p-15, 0x1p-16},   {23, 0xFFFFFF * 256.0, 0x1p-15, 0x1p-16},
    {2, 0x7FFFFF * 256.0, 0x1p-15, 0x1p-25},   {22, 0x7FFFFF * 256.0, 0x1p-15, 0x1p-25},
    {15, 0xFFFFFF * 0x1p21, 0x1p-20, 0x1p-16}, {4, 255 * 0x1p14, 0x1p-6, 0x1p-8},
    {5, 8191 * 0x1p14, 0x1p-11, 0x1p-11},      {6, 8191 * 0x1p14, 0x1p-11, kInfinity},
    {7, 32767 * 0x1p30, 0x1p-13, 0x1p-13}};

TEST(RecordWriters, RoundTripsStayWithinTheQuantum) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit;
  for (const Quantum& format : kQuanta) {
    // The odd counts matter to type 5, which stores points in pairs and has to pad the last one.
    for (const int count : {0, 1, 2, 301}) {
      Peaks points;
      for (int i = 0; i < count; ++i) {
        // Raising the largest value to a random power from 0 to 1 spreads intensities evenly over
        // the magnitudes, so small and scaled values both occur. Steps of 6 plus less than 1 keep
        // the masses ascending.
        points.push_back(Peak(50 + 6 * i + unit(random), std::pow(format.largest, unit(random))));
      }
      const Peaks back = Decode(Written(format.type, points));
      ASSERT_EQ(back.size(), points.size()) << format.type;
      for (int i = 0; i < count; ++i) {
        const double intensity = points[i].intensity;
        ASSERT_NEAR(back[i].intensity, intensity, 1 + intensity * format.intensityError)
            << format.type;
        ASSERT_NEAR(back[i].mass, points[i].mass, format.massError) << format.type;
      }
    }
  }
}

TEST(RecordWriters, IntensitiesSaturate) {
  for (const Quantum& format : kQuanta) {
    const double top = format.largest;
    // Type 7 alone has signed intensities. Its lower limit is one step nearer zero than its upper
    // one, in line with adding a half and truncating toward zero, which also turns -500 into -499.
    const double lowest = format.type == 7 ? -32766 * 0x1p30 : 0;
    const std::pair<double, double> cases[] = {{top, top},
                                               {top + 300, top},
                                               {top * 5, top},
                                               {kInfinity, top},
                                               {kNaN, 0},
                                               {-kInfinity, lowest},
                                               {-500, format.type == 7 ? -499 : 0}};
    for (const auto& [given, stored] : cases) {
      EXPECT_EQ(Decode(Written(format.type, {Peak(100, given)}))[0].intensity, stored)
          << format.type << ' ' << given;
    }
  }
}

TEST(RecordWriters, MassesSaturateAndCarry) {
  const auto back = [](int type, double mass) {
    return Decode(Written(type, {Peak(mass, 1)}))[0].mass;
  };
  EXPECT_EQ(back(1, 70000), 65536 - 0x1p-16);
  EXPECT_EQ(back(4, kInfinity), 16384 - 0x1p-7);
  // Rounding the mantissa up overflows its 23 bits, so the carry must reach the exponent;
  // otherwise the mass would not come back as 128.
  EXPECT_EQ(back(7, 128 - 1e-9), 128);
  EXPECT_EQ(back(7, kInfinity), 0x1p31 - 256);
  for (const int type : {1, 4, 7}) EXPECT_EQ(back(type, kNaN) + back(type, -5), 0);
}

TEST(RecordWriters, StoreTheDocumentedBytes) {
  // These two intensities straddle the scaling limit of types 1, 2, 22 and 23: 8388607 is stored
  // as it is, while 8388863 is divided by 256, truncated to 32768 and marked with 0x80.
  const Peaks flagged = {Peak(123.5, 8388607, 0x69, 77), Peak(124.00001, 8388863, 0x16)};
  EXPECT_EQ(Pack(1, flagged),
            LowResRecord(0, 8388607, 123, 0x8000).Append(LowResRecord(0x80, 32768, 124)));
  EXPECT_EQ(Pack(23, flagged),
            LowResRecord(0x29, 8388607, 123, 0x8000).Append(LowResRecord(0x96, 32768, 124)));
  EXPECT_EQ(Pack(2, flagged), HighResRecord(0, 8388607, 123.5, 0, 0x29, 77)
                                  .Append(HighResRecord(0x80, 32768, 124.00001, 0, 0x16)));
  EXPECT_EQ(Pack(22, {Peak(9, 1, 8, 5)}), HighResRecord(0, 1, 9, 0x20, 0, 5));
  // Type 15 scales by powers of eight: 123456789 / 8 truncates to 15432098, with the power 1 in
  // the low bits of the flag byte.
  EXPECT_EQ(Pack(15, {Peak(1, 16777215, 1), Peak(2, 123456789, 6)}),
            LowResRecord(0x80, 16777215, 1).Append(LowResRecord(0x61, 15432098, 2)));
  // The mass is in 1/128 steps, 100.5 * 128 = 12864, and 1001 becomes 250 * 4^1, so it reads back
  // as 1000.
  EXPECT_EQ(Pack(4, {Peak(100.5, 1001)}), Bytes().U32(12864 << 11 | 250 << 3 | 1));
  // Both intensities of a pair precede both masses. 8192 no longer fits 13 bits and becomes 2048 *
  // 4, and the unused half of the second pair is zero.
  EXPECT_EQ(Pack(5, {Peak(10, 8191), Peak(10.5, 3), Peak(20, 8192)}), Bytes()
                                                                          .U16(8191 << 3)
                                                                          .U16(3 << 3)
                                                                          .U8(0)
                                                                          .U16(0x28)
                                                                          .U8(0)
                                                                          .U16(0x2A)
                                                                          .U16(2048 << 3 | 1)
                                                                          .U16(0)
                                                                          .U8(0)
                                                                          .U16(0x50)
                                                                          .Zeros(3));
  EXPECT_EQ(Pack(6, {Peak(1, 4.5)}), Bytes().U16(5 << 3));
  // 100.5 * 65536 = 6586368 already fills 23 bits, so it needs no further normalising; the
  // exponent is 7 because 100.5 lies between 2^6 and 2^7.
  EXPECT_EQ(Pack(7, {Peak(100.5, -500)}), Bytes().I16(-499).U32(6586368U << 9 | 7 << 4));
}

TEST(RecordWriters, SaveAtTheFilesPositionAndReportFailure) {
  const Peaks points = {Peak(100, 1)};
  const CLrPkt writer(points.data(), 1);
  File file = File::Open(WorldPath("out"), File::Mode::Create);
  // Each successful save returns 1, and the second record lands right after the first instead of
  // overwriting it.
  EXPECT_EQ(writer.OnSave(&file) + writer.OnSave(&file), 2);
  file.Close();
  EXPECT_EQ(Bytes::FromFile(WorldPath("out")),
            LowResRecord(0, 1, 100).Append(LowResRecord(0, 1, 100)));
  File readOnly = File::Open(WorldPath("out"), File::Mode::Read);
  EXPECT_EQ(writer.OnSave(&readOnly), 0);
  EXPECT_EQ(writer.GetExtraScanInfo(), nullptr);
  EXPECT_THROW(CLrPkt(nullptr, 1), std::invalid_argument);
}

TEST(RecordReaders, FindTheFirstPointAtOrAboveAMass) {
  const Bytes stored = Pack(1, {Peak(10, 1), Peak(20, 2), Peak(20, 2), Peak(30, 1)});
  const CLrPackets reader(stored, 0, 4, nullptr, 0);
  // Of equal masses the first position wins, so 15 and 20 both give 1; a mass beyond the last peak
  // gives -1.
  for (const auto& [mass, position] :
       {std::pair{5, 0}, {10, 0}, {15, 1}, {20, 1}, {30, 3}, {31, -1}}) {
    EXPECT_EQ(reader.FindPeakPos(mass, 4, 0), position) << mass;
  }
  EXPECT_EQ(reader.FindPeakPos(5, 0, 0), -1);
}

TEST(HighResCentroids, DecodersDropReferencePeaksWhileReadersKeepTheirPlace) {
  const StoredScan scan = SampleScan(2);
  EXPECT_EQ(Decode(scan, 0), (Peaks{scan.segments[0][0], scan.segments[0][3]}));
  const CHrPackets reader(scan.bytes, 0, 4, 0, nullptr, 0);
  // The reader returns a reference peak with zero intensity rather than skipping it, so later
  // positions still match the stored records.
  EXPECT_EQ(reader.GetPeak(1, 0), Peak(101, 0));
  EXPECT_EQ(reader.GetPeak(3, 0), scan.segments[0][3]);
}

TEST(CalibratedRecords, NeedEnoughOfTheirEvent) {
  StoredScan ranges = SampleScan(6);
  // Without an event the reader yields default peaks, whereas an event with too few mass ranges
  // counts as corruption.
  EXPECT_EQ(PeaksOf(CSMCPkt(ranges.bytes, 0, 2, nullptr, nullptr, 0)), Peaks(2));
  ranges.event.NumMassRanges(1);
  EXPECT_THROW(Decode(ranges), CCorruptFileException);

  StoredScan pairs = SampleScan(5);
  EXPECT_THROW(CSaPkt(pairs.bytes, 0, 4, nullptr, nullptr, 0), std::invalid_argument);
  pairs.event = {};
  pairs.index.NumberOfPackets = 3;
  EXPECT_EQ(Decode(pairs), (Peaks{Peak(10, 8191), Peak(10.5, 48), Peak(20, 9)}));
}

// A marker has mass 0 and carries the length of its run as its intensity.
_kv_data_peak Marker(int length) { return Peak(0, length); }

/// The masses of a compressed profile that spans 50 to 400.
std::vector<double> Restored(int type, const Peaks& records, int originalCount, int keep = 1) {
  StoredScan scan = Written(type, records);
  scan.originalCount = originalCount;
  std::vector<double> masses;
  for (const auto& point : Decode(scan, keep)) masses.push_back(point.mass);
  return masses;
}

TEST(CompressedProfiles, RestoredZerosAreSpacedLikeTheirNeighbours) {
  const auto at = [](double mass) { return Peak(mass, 1); };
  // Restored zeros next to a real point copy the spacing beside it, and the others are spread
  // evenly. In the second case the spacing of 2 puts one zero at 99, and the rest divide 50 to 99
  // into thirds. The run of 27 comes back as only 14 points, from 101 to 127 in steps of 2. A
  // shortfall without a marker is padded with mass 0.
  const struct {
    Peaks records;
    int originalCount;
    std::vector<double> masses;
  } cases[] = {
      {{Marker(1), at(100), at(101)}, 3, {99, 100, 101}},
      {{Marker(3), at(101), at(103)}, 5, {50 + 49 / 3.0, 50 + 49 / 3.0 + 49 / 3.0, 99, 101, 103}},
      {{at(100), at(101), Marker(1)}, 3, {100, 101, 102}},
      {{at(99), at(100), Marker(2)}, 4, {99, 100, 101, 250.5}},
      {{at(100), Marker(1), at(104), Marker(2), at(110)}, 6, {100, 102, 104, 106, 108, 110}},
      {{at(100), Marker(0), at(104)}, 2, {100, 104}},
      {{at(99), at(100), Marker(27), at(128), at(129)},
       31,
       {99, 100, 101, 103, 105, 107, 109, 111, 113, 115, 117, 119, 121, 123, 125, 127, 128, 129}},
      {{at(100)}, 2, {100, 0}},
      {{at(100)}, 0, {}},
  };
  for (const int type : {22, 23}) {
    for (const auto& c : cases) EXPECT_EQ(Restored(type, c.records, c.originalCount), c.masses);
  }
  // The flagged middle point is dropped and, although the original count is 3, no padding replaces
  // it.
  EXPECT_EQ(Restored(22, {at(100), Peak(101, 1, 16), at(102)}, 3, 0),
            (std::vector<double>{100, 102}));
}

TEST(CompressedProfiles, OnlyThePointsThatComeBackCount) {
  constexpr int kRun = 1 << 30;
  // The two real points plus 14 restored ones make 16, so the result must not be sized from the
  // claimed run.
  EXPECT_EQ(Restored(23, {Peak(100, 1), Marker(kRun), Peak(300, 1)}, kRun + 2).size(), 16U);
  std::vector<double> padded(20);
  padded[0] = 100;
  EXPECT_EQ(Restored(22, {Peak(100, 1)}, 20), padded);
}

TEST(CompressedProfiles, RunsThatCannotFitAreCorruption) {
  EXPECT_THROW(Restored(23, {Peak(100, 1), Marker(1000)}, 5), CCorruptFileException);
  // One real point and a run of 3 make 4, more than the 2 points the scan claims.
  EXPECT_THROW(Restored(23, {Peak(100, 1), Marker(3)}, 2), CCorruptFileException);
  // A shortfall of 19 is padded in the test above, but one of about four million is rejected.
  EXPECT_THROW(Restored(22, {Peak(100, 1)}, 1 << 22), CCorruptFileException);
  EXPECT_THROW(Restored(22, {Peak(100, 1)}, -1), CCorruptFileException);
}

TEST(CompressedProfiles, ReadersAnswerAMarkerWithWhatPrecedesIt) {
  for (const int type : {22, 23}) {
    const StoredScan scan = Written(type, {Marker(4), Peak(100, 7, 0, 5), Marker(2), Peak(103, 1)});
    const auto reader = MakeReader(type, scan.index, {.source = {scan.bytes}});
    // Nothing precedes the first marker, so the answer is the start of the scan's mass range with
    // no intensity.
    EXPECT_EQ(reader->GetPeak(0, 0), Peak(50, 0));
    EXPECT_EQ(reader->GetPeak(2, 0), Peak(100, 7));
    // The sum is 7 + 1; the run lengths 4 and 2 must not be counted as intensities.
    EXPECT_EQ(reader->GetIntensitySum(0, 200, 0, 4).intensity, 8);
  }
}

}  // namespace
}  // namespace Vexmoor::test

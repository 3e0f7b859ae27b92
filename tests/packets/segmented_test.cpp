/*
 * Decodes small scans built in memory and compares the resulting peaks with expected ones. Where a
 * scan has segments, its data words come first and its indexes behind them, so a decoder is given
 * the offset of the indexes and their count, and finds the data through them. PeaksOf and
 * SegmentsOf turn a decoder into plain lists. The UV tests at the end go through MakeUVDecoder,
 * whose type number selects the stored layout, while the revision selects the layout of the
 * indexes.
 */
#include <gtest/gtest.h>

#include "support/stored_scans.h"
#include "support/world.h"
#include "vexmoor/packets/segmented/float_centroids.h"
#include "vexmoor/packets/segmented/profiles.h"
#include "vexmoor/packets/uv/profile_packets.h"
#include "vexmoor/packets/uv/sample_packets.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::test {
namespace {

TEST(Profiles, DecodersCountThePresentWordsAndReadersAll) {
  const StoredScan scan = SampleScan(0);
  // The count of 3 yields two segments, because the last index only closes the list.
  const CProfDataPkt decoder(scan.bytes, scan.index.DataOffset, 3, nullptr, 0, 66);
  EXPECT_EQ(decoder.TotalNumberPackets(), 8);
  EXPECT_EQ(decoder.TotalSamplePackets(), 4);
  EXPECT_EQ(decoder[1].FirstPacket(), 3);
  EXPECT_EQ(decoder[1].HighMass(), 200.25);
  EXPECT_EQ(decoder.get_packet(3), scan.segments[1][0]);
  // Four packets are present, so packet 5 lies past the end and comes back as an empty peak
  // instead of throwing.
  EXPECT_EQ(decoder.get_packet(5), _kv_data_peak{});
  EXPECT_EQ(decoder.BytePointer(), scan.bytes.View().data() + 4);
  EXPECT_EQ(CProfIndex(decoder[1]).NumberPackets(), 0);

  const CProfDataPacket reader(scan.bytes, scan.index.DataOffset, 3, nullptr, 0, 66);
  EXPECT_EQ(reader.NumPackets(0), 4);
  // The reader also counts grid points without a stored word, and gives them intensity 0.
  EXPECT_EQ(reader.GetPeak(1, 0), Peak(100.5, 0));
  EXPECT_EQ(CProfDataPacket2(scan.bytes, scan.index.DataOffset, 3, nullptr, 0, 66)
                .GetIntensitySum(-1, 500, 0, 4),
            _kv_data_peak{});
}

TEST(Profiles, DecodersAddTheGridUpWhileReadersMultiply) {
  // The 44 zero bytes are eleven words of four bytes, and both indexes follow them.
  const Bytes stored =
      Bytes().Zeros(44).Append(ProfIndexBytes(66, 0, 0, 1, 0.1)).Append(ProfIndexBytes(66, 44));
  // Both peaks lie ten steps of 0.1 from the start. Adding 0.1 ten times in doubles gives
  // 0.9999999999999999, whereas 10 * 0.1 rounds to 1, so the two classes must not share one
  // formula.
  EXPECT_EQ(CProfDataPkt3(stored, 44, 2, nullptr, 0, 66).get_packet(11).mass, 0.9999999999999999);
  EXPECT_EQ(CProfDataPacket3(stored, 44, 2, nullptr, 0, 66).GetPeak(10, 0).mass, 1);
}

TEST(Profiles, WindowsSingleSegmentsAndEmptyScans) {
  const StoredScan scan = SampleScan(14, 66, 5000);
  // The last 5000 bytes of offset are taken off here, as SampleScan was asked to shift its offsets
  // by that much.
  EXPECT_EQ(SegmentsOf(CProfDataPkt2(scan.bytes, scan.index.DataOffset - 5000, 3, 66)),
            scan.segments);

  scan.bytes.ToFile(WorldPath("scan"));
  const File file = File::Open(WorldPath("scan"), File::Mode::Read);
  CProfIndex index(&file, scan.index.DataOffset - 5000, 66);
  index.TotalPackets(5);
  index.NumberPackets(2);
  EXPECT_EQ(PeaksOf(CProfPkt2(&file, 0, &index)), scan.segments[0]);

  const Bytes lone = ProfIndexBytes(63, -8);
  EXPECT_EQ(CProfIndex(lone, 63).DataPos(), -8);
  // A single index can only be the closing one, so a count of 1 leaves no segments, just like 0.
  for (const int count : {0, 1})
    EXPECT_EQ(CProfDataPkt(lone, 0, count, nullptr, 0, 63).NumberOfIndices(), 0);
}

TEST(FloatCentroids, APairThatNoSegmentTakesEndsTheScan) {
  StoredScan scan = SampleScan(17);
  const CLrDataPkt3 whole(scan.bytes, scan.index.DataOffset, 3, nullptr, 0, 66);
  EXPECT_EQ(whole.get_packet(whole.LastPacket()), Peak(200.25, 3));
  EXPECT_EQ(whole[1].FirstPacket(), 2);
  EXPECT_EQ(whole.LocateSegment(200), 1);
  EXPECT_EQ(whole.LocateSegment(150), -1);

  // Byte 8 is the mass of the second pair of floats. No segment holds 150, so decoding stops
  // there: the first pair stays in segment 0, and segment 1 ends up empty.
  scan.bytes.Put(8, 150.0F);
  EXPECT_EQ(SegmentsOf(CLrDataPkt3(scan.bytes, scan.index.DataOffset, 3, nullptr, 0, 66)),
            (std::vector<Peaks>{{Peak(100, 1.5)}, {}}));
}

struct ThreeScans final : UVPacketDevice {
  double StartTimeOf(int scanNumber) const override {
    // Scans after the third have no time, which gives the fourth sample of type 13 its expected
    // time of 0.
    return scanNumber <= 3 ? scanNumber / 2.0 : 0;
  }
};

TEST(UVSamples, DecodeOneChannelOfTheWholeRun) {
  Bytes doubles;
  for (int i = 0; i < 8; ++i) doubles.F64(i);
  const ThreeScans device;
  const auto decode = [&](int type, int uniform, int channel, int samples) {
    // The offset of 99 lies beyond the 64 bytes of samples, so these decoders must take the bytes
    // as starting at the data.
    const _kv_uv_scan_index index = {
        .NumberOfChannels = 2, .UniformTime = uniform, .Frequency = 0.5, .DataOffset = 99};
    return PeaksOf(*MakeUVDecoder(type, index, doubles, 66, channel, samples, &device));
  };
  // Type 8 interleaves the channels and derives the times: at 0.5 Hz sample n falls at 2n seconds,
  // or 2n / 60 minutes.
  EXPECT_EQ(decode(8, 1, 1, 2), (Peaks{Peak(2.0 / 60, 1, 0, 1), Peak(4.0 / 60, 3, 0, 2)}));
  // Type 12 stores a value and its time for each channel in turn, so channel 1 owns doubles 2 and
  // 3, then 6 and 7.
  EXPECT_EQ(decode(12, 0, 1, 2), (Peaks{Peak(3, 2, 0, 1), Peak(7, 6, 0, 2)}));
  EXPECT_EQ(decode(13, 0, 0, 4),
            (Peaks{Peak(0.5, 0, 0, 1), Peak(1, 2, 0, 2), Peak(1.5, 4, 0, 3), Peak(0, 6, 0, 4)}));
  // Three samples of two channels need twelve doubles, and there are eight.
  EXPECT_THROW(decode(12, 0, 0, 3), CCorruptFileException);
  EXPECT_THROW(decode(13, 0, 2, 1), std::invalid_argument);
}

TEST(UVSamples, WritersStoreOneChannel) {
  const Peaks points = {Peak(0.5, 7), Peak(1, -8)};
  EXPECT_EQ(Bytes(MakeWriter(12, points)->Stored()), Bytes().F64(7).F64(0.5).F64(-8).F64(1));
  EXPECT_EQ(Bytes(MakeWriter(13, points)->Stored()), Bytes().F64(7).F64(-8));
}

TEST(UVProfiles, SpectraCountLaterSegmentsFromTheFirst) {
  const std::vector<Peaks> expected = {{Peak(200, -1), Peak(202, 2)}, {Peak(300, 3)}};
  for (const int revision : {63, 64}) {
    // The values begin at byte 6 and the indexes at byte 18. The second index says 8, counted from
    // the first segment's data: 6 + 8 = 14, where the 3 is stored.
    Bytes stream = Bytes().Zeros(6).I32(-1).I32(2).I32(3);
    stream.Append(SpectrumIndexBytes(revision, 6, 200, 2, 0.5))
        .Append(SpectrumIndexBytes(revision, 8, 300, 1));
    const _kv_uv_scan_index index = {.NumberOfPackets = 2, .DataOffset = 18};
    for (const int type : {9, 10, 11}) {
      EXPECT_EQ(SegmentsOf(*MakeUVDecoder(type, index, stream, revision, 0, 0, nullptr)), expected);
    }
    // This view starts at the first value, so the indexes move from 18 to 12.
    const CASRProfDataPkt window(2, revision, stream.View().subspan(6), 12);
    EXPECT_EQ(window.get_packet(3), Peak(300, 3));
    EXPECT_EQ(window[0].WavelnEnd(), 202U);
    EXPECT_EQ(window[0].AUScale(), 0.5);

    // These counts exceed the stream, overflow 32 bits when multiplied by four bytes, and read as
    // -1 when signed. This comes last because Put spoils the stream.
    for (const std::uint32_t points : {1000U, 0x7FFFFFFFU, 0xFFFFFFFFU}) {
      EXPECT_THROW(CASRProfDataPkt(stream.Put(18 + 64, points), 18, 2, revision),
                   CCorruptFileException);
    }
  }
}

TEST(UVProfiles, AnalogProfilesSkipAWordAndAreUnsigned) {
  for (const int revision : {63, 64}) {
    // The data position is 2, where the 9 is the word to skip. The points start at byte 6.
    Bytes stream = Bytes().Zeros(2).U32(9).U32(0xFFFFFFFF).U32(5);
    stream.U16(1).U16(2).U32(0).F64(4).U32(3).U16(6).U16(0).F64(1.5).F64(7).U16(8).U16(0).U32(2);
    // From revision 64 on the position is the 64-bit field at the end, and the -1 in the old field
    // must be ignored.
    revision < 64 ? stream.I32(2).U32(0) : stream.I32(-1).U32(0).I64(2);
    const CAQRProfDataPkt decoder(stream, 14, 1, revision);
    EXPECT_EQ(PeaksOf(decoder), (Peaks{Peak(1.5, 0xFFFFFFFF), Peak(1.75, 5)}));
    EXPECT_EQ(decoder[0].DetChannel(), 6);
    EXPECT_EQ(decoder[0].ConversionCode(), 8);
  }
}

}  // namespace
}  // namespace Vexmoor::test

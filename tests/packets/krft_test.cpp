/*
 * Checks the blobs of packet types 18 to 21, the centroids and profiles of KR and FT scans. Blobs
 * are assembled from parts, decoded into points and labels, and compared with readers that sum
 * mass windows straight from the stored bytes; both must agree on which peaks count. A keep value
 * of 0 or 1, passed through most cases, decides whether reference and exception peaks take part.
 * Faster paths for many windows or many scans are held against the plain reader, and the writers'
 * output is compared byte for byte or decoded again. Types with frequencies rely on one set of
 * calibrators, which MassAt repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "support/stored_scans.h"
#include "support/world.h"
#include "vexmoor/packets/krft/blob.h"
#include "vexmoor/packets/krft/many_searches.h"
#include "vexmoor/packets/krft/packets.h"
#include "vexmoor/packets/krft/readers.h"
#include "vexmoor/packets/krft/window_sums.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::test {
namespace {

using Labels = std::vector<LabelPeak>;
using Noise = std::vector<NoiseInfoPacket>;

// Copies the labels out, so the result stays valid when the decoder was only a temporary in the
// caller's expression.
Labels LabelsOf(const CExtraScanInfo& info) {
  const LabelPeak* first = info.GetLabelPeaks(true);
  return {first, first + info.GetNrOfLabels()};
}
Labels LabelsOf(const CDataPktBase& decoder) { return LabelsOf(*decoder.GetExtraScanInfo()); }

LabelPeak Label(double mass, float intensity, std::uint8_t charge = 0, std::uint8_t flags = 0) {
  return {.mass = mass, .intensity = intensity, .charge = charge, .flags = flags};
}

// The device lives only for this call, and callers often pass a temporary blob. The decoder must
// therefore take what it needs from both while it is being made.
std::unique_ptr<CDataPktBase> Decode(int type, ByteView blob, int keep = 1) {
  StoredScan device;
  device.event = EventWithCalibrators({0, 0, 1e5, 3e6, 5e9});
  return MakeDecoder(type, {}, {{blob}, 66, keep, &device});
}

// Mirrors the last three calibrators and must change with them. At 1000 it gives 100 + 3 + 0.005 =
// 103.005. Mass falls as frequency rises, so a grid with a negative frequency step has ascending
// masses.
double MassAt(double f) { return 1e5 / f + 3e6 / (f * f) + 5e9 / (f * f * f * f); }

Bytes Write(int type, const KRFTScanData& scan) {
  const CScanEvent event = EventWithCalibrators({0, 0, 1e5, 3e6, 5e9});
  const auto writer = MakeWriter(type, scan, &event);
  // The packet count of a written blob is its length in bytes, not its number of points. The scan
  // indices built further down store the same.
  EXPECT_EQ(writer->NumPackets(0), std::ssize(writer->Stored()));
  return Bytes(writer->Stored());
}

// Centroids are numbered across segments: 0 and 1 lie in the first range and 2 in the second. The
// peak flag words use these numbers.
BlobParts ThreeCentroids(const Bytes& peakFlags, std::uint32_t flags = 0x10000) {
  return {.flags = flags,
          .ranges = {{100.0F, 200.0F}, {200.0F, 300.0F}},
          .centroids =
              WideCentroids({Peak(101, 1), Peak(102, 2)}).Append(WideCentroids({Peak(201, 4)})),
          .peakFlags = peakFlags};
}

TEST(KRFTLabels, CarryResolutionChargeFlagsAndNoise) {
  const Labels expected = {{101, 5, 1000, 10.1F, 2.01F, 2, 1},
                           {103, 7, 2000, 10.3F, 2.03F, 1, 16},
                           {250, 9, 3000, 25, 3.5, 3, 2}};
  for (const int type : {19, 20, 21})
    EXPECT_EQ(LabelsOf(*Decode(type, SampleScan(type).bytes)), expected);
  // Type 18 decodes its points without labels, and its noise pointer is null rather than an empty
  // array.
  const auto bare = Decode(18, SampleScan(18).bytes);
  EXPECT_EQ(LabelsOf(*bare), Labels());
  EXPECT_EQ(bare->GetExtraScanInfo()->GetNoiseInfoPackets(), nullptr);
}

TEST(KRFTLabels, PeakFlagWordsAddToTheHeadersDefaults) {
  // A word's low bits number the centroid, its top byte is the charge, and the bits between are
  // flags. With the header 0x07410000, the word 0x02800001 gives centroid 1 the charge 2 in place
  // of 7, while its flag 1 joins the default 2 to make 3. The other centroids keep the defaults.
  const struct {
    std::uint32_t flags;
    Bytes words;
    std::vector<int> pointFlags, labelFlags, charges;
  } cases[] = {
      {0x07410000, Bytes(), {4, 4, 4}, {2, 2, 2}, {7, 7, 7}},
      {0x07410000, Bytes().U32(0x02800001), {4, 6, 4}, {2, 3, 2}, {7, 2, 7}},
      {0x07010000,
       Bytes().U32(0x01000001).U32(0x02000002).U32(0x03080002),
       {0, 0, 32},
       {0, 0, 16},
       {7, 1, 3}},
      {0x07430005,
       Bytes().U32(0x01000000).U32(0x02800001).U32(0x03000002),
       {4, 6, 4},
       {0, 1, 0},
       {0, 0, 0}},
      {0x3FFFF & ~0x40U, Bytes().U32(0x02F80000), {62, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto decoder = Decode(20, ThreeCentroids(c.words, c.flags).Build());
    const Labels labels = LabelsOf(*decoder);
    ASSERT_EQ(labels.size(), 3U);
    // Points and labels encode the same flags differently: a point's 4 is a label's 2. The masks
    // in the low part of the header clear charges and flags from labels only, so in the last case
    // the point still has 62 while its label has 0.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(decoder->get_packet(i).flags, c.pointFlags[i]) << c.flags;
      EXPECT_EQ(labels[i].flags, c.labelFlags[i]) << c.flags;
      EXPECT_EQ(labels[i].charge, c.charges[i]) << c.flags;
    }
  }
}

TEST(KRFTLabels, NarrowCentroidsAndThoseWithoutLabels) {
  // All three headers describe narrow centroids, a float mass and a float intensity, and give the
  // same point. Only the last yields a label for it.
  for (const auto& [flags, labels] : {std::pair{0U, 0U}, {0x3FFFFU, 0U}, {0x10040U, 1U}}) {
    const auto decoder =
        Decode(20, BlobParts{.flags = flags, .centroids = Bytes().U32(1).F32(150).F32(3)}.Build());
    EXPECT_EQ(PeaksOf(*decoder), Peaks{Peak(150, 3)});
    EXPECT_EQ(LabelsOf(*decoder).size(), labels);
  }
}

TEST(KRFTCentroids, ReferencePeaksAreLeftOutUnlessAskedFor) {
  // One list has a word only for centroid 1, the other a word for every centroid. The two take
  // different flags, but both must drop centroid 1.
  for (const Bytes& words : {Bytes().U32(0x200001), Bytes().U32(0).U32(0x100001).U32(2)}) {
    const Bytes blob = ThreeCentroids(words).Build();
    const auto decoder = Decode(20, blob, 0);
    EXPECT_EQ(SegmentsOf(*decoder), (std::vector<Peaks>{{Peak(101, 1)}, {Peak(201, 4)}}));
    EXPECT_EQ(LabelsOf(*decoder), (Labels{Label(101, 1), Label(201, 4)}));
    EXPECT_EQ(Decode(20, blob, 1)->NumPackets(0), 2);

    const CFTCentPackets reader(blob, 0, 0, nullptr, 0, 0);
    // The FT reader takes no notice of the packet count: it is 0 here, yet the whole segment is
    // searched.
    EXPECT_EQ(reader.GetIntensitySum(0, 500, 0, 0).intensity, 1);
    EXPECT_EQ(reader.GetIntensitySum(0, 500, 1, 0).intensity, 4);
    // Peaks are still numbered as stored. Number 1 is the dropped centroid, so GetPeak shows it
    // although the sum above leaves it out.
    EXPECT_EQ(reader.GetPeak(1, 0), Peak(102, 2));
    EXPECT_EQ(CFTCentPackets(blob, 0, 0, nullptr, 0, 1).GetIntensitySum(0, 500, 0, 0).extra,
              (PeakExtra{102, 1}));

    // The KR reader does obey the count: with a limit of 1 only the first centroid is summed. It
    // also reports only the mass of the largest, where the FT reader adds its position.
    const auto sumOfKR = [&](int keep, int count) {
      return CKRCentPackets(blob, 0, 0, nullptr, 0, keep).GetIntensitySum(0, 500, 0, count);
    };
    EXPECT_EQ(SegmentsOf(*Decode(18, blob, 0)), SegmentsOf(*decoder));
    EXPECT_EQ(sumOfKR(0, 2), (_kv_data_peak{.intensity = 1, .extra = {101}}));
    EXPECT_EQ(sumOfKR(1, 2), (_kv_data_peak{.intensity = 3, .extra = {102}}));
    EXPECT_EQ(sumOfKR(1, 1).intensity, 1);
  }
  // Here the header masks the flag, so the FT reader keeps the centroid and sums 1 + 2 = 3. The KR
  // reader drops by the unmasked flag, as the masked cases of the KR window sums show.
  const Bytes masked = ThreeCentroids(Bytes().U32(0x200001), 0x30002).Build();
  EXPECT_EQ(CFTCentPackets(masked, 0, 0, nullptr, 0, 0).GetIntensitySum(0, 500, 0, 0).intensity, 3);
}

// The sum of a window whose centroids are none above 0 names no mass and position 0, as that of a
// window without centroids or of one that ends before it begins; only the search for the largest
// tells such a window from one whose largest is the first centroid.
TEST(FTCentroids, WindowsWithoutACentroidAboveZeroNameNone) {
  const Bytes blob = BlobParts{.ranges = {{100.0F, 600.0F}},
                               .centroids = WideCentroids({Peak(150, 300), Peak(500, -50)})}
                         .Build();
  const CScanEvent event = EventWithCalibrators({0, 0, 1e5, 3e6, 5e9});
  const CFTCentPackets centroids(blob, 0, 0, nullptr, 0, 0);
  const CFTProfPackets profile(blob, 0, 0, &event, nullptr, 0, 0);
  // The window from 499 to 501 holds only the centroid of -50, so it has a sum but names nothing.
  // The widest one sums 300 - 50 = 250 and names mass 150 at position 0.
  const struct {
    double low, high;
    _kv_data_peak sum;
    int largest;
  } cases[] = {
      {600, 100, {}, -1},
      {700, 800, {}, -1},
      {499, 501, {.intensity = -50}, -1},
      {100, 600, {.intensity = 250, .extra = {150, 0}}, 0},
  };
  for (const CKRFTBasePackets* reader :
       std::initializer_list<const CKRFTBasePackets*>{&centroids, &profile}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (reader == &profile ? "profile " : "centroids ") << c.low
                                      << " to " << c.high);
      EXPECT_EQ(reader->GetIntensitySumFromCentroids(c.low, c.high, 0), c.sum);
      EXPECT_EQ(reader->GetIntensitySum(c.low, c.high, 0, 0), c.sum);
      // The blob has a single range, so segment 1 doesn't exist; it must answer like an empty
      // window.
      EXPECT_EQ(reader->GetIntensitySumFromCentroids(c.low, c.high, 1), _kv_data_peak{});
      EXPECT_EQ(reader->LargestCentroidIn(c.low, c.high, 0), c.largest);
      EXPECT_EQ(reader->LargestCentroidIn(c.low, c.high, 1), -1);
    }
  }
}

std::vector<double> MassesOf(const CDataPktBase& decoder) {
  std::vector<double> masses;
  for (const Peaks& segment : SegmentsOf(decoder)) {
    for (const _kv_data_peak& point : segment) masses.push_back(point.mass);
  }
  return masses;
}

/// The generic window sum over decoded points: the intensities in [low, high), and the mass of the
/// first most intense.
_kv_data_peak SumOf(const Peaks& points, double low, double high) {
  _kv_data_peak sum;
  double largest = 0;
  for (const _kv_data_peak& point : points) {
    // Written as a negated range test so that a mass that is not a number is skipped as well.
    if (!(point.mass >= low && point.mass < high)) continue;
    sum.intensity += point.intensity;
    // A strict comparison starting from 0 keeps the first of equal intensities and names no mass
    // when none is positive.
    if (point.intensity > largest) {
      largest = point.intensity;
      sum.extra.mass = static_cast<float>(point.mass);
    }
  }
  return sum;
}

TEST(KRCentroids, WindowSumsAddThePointsThatTheDecoderKeeps) {
  const std::vector<double> all = {101, 102, 201};
  // Each case lists the masses that survive when keep is 0. For example, the words 0x200002 and
  // 0x100000 flag centroids 2 and 0, in falling order, which leaves only 102. With keep at 1 all
  // three survive in every case.
  const struct {
    std::uint32_t flags;
    Bytes words;
    std::vector<double> kept;  // When reference and exception peaks are dropped.
    bool narrow = false;
    bool profile = false;  // Short run headers, read so whatever the header says of run offsets.
  } cases[] = {
      {0x10000, Bytes(), all},
      {0x10000, Bytes().U32(0x200001), {101, 201}},
      {0x10000, Bytes().U32(0x100002), {101, 102}},
      {0x10000, Bytes().U32(0x200003), all},                       // There is no centroid 3.
      {0x10000, Bytes().U32(0x200001).U32(0x000001), {101, 201}},  // Two words for one centroid.
      {0x10000, Bytes().U32(0x000001).U32(0x200001), {101, 201}},
      {0x10000, Bytes().U32(0x200002).U32(0x100000), {102}},  // Not in ascending order.
      // The header's flags mark every centroid: alone they drop none; with a word that names a
      // centroid, they drop them all.
      {0x210000, Bytes(), all},
      {0x210000, Bytes().U32(0x01000001), {}},
      {0x210000, Bytes().U32(0x000003), all},
      {0x110000, Bytes().U32(0x200002), {}},
      {0x410000, Bytes().U32(0x000001), all},
      // The header's label masks keep flags from labels, not from points.
      {0x30010, Bytes().U32(0x100001), {101, 201}},
      {0x30002, Bytes().U32(0x200000), {102, 201}},
      {0x30012, Bytes().U32(0x100000).U32(0x200002), {102}},
      {0x230002, Bytes().U32(0x000002), {}},
      {0x10040, Bytes().U32(0x200001), {101, 201}, true},
      {0x200000, Bytes().U32(0x000000), {}, true},
      {0x10080, Bytes().U32(0x200001), {101, 201}, false, true},
  };
  const std::pair<double, double> windows[] = {
      {0, 500}, {101, 102}, {101.5, 300}, {102, 201.5}, {300, 100}};
  for (const auto& c : cases) {
    BlobParts parts = ThreeCentroids(c.words, c.flags);
    if (c.narrow) {
      parts.centroids =
          NarrowCentroids({Peak(101, 1), Peak(102, 2)}).Append(NarrowCentroids({Peak(201, 4)}));
    }
    for (const double start : {100, 200}) {
      // A minimal profile for each of the two ranges: a grid with one run of one value, placed
      // before the centroids that the reader has to find behind it.
      if (c.profile) parts.profile.F64(start).F64(1).U32(1).U32(1).U32(0).U32(1).F32(5);
    }
    const Bytes blob = parts.Build();
    for (const int keep : {0, 1}) {
      const auto decoder = Decode(18, blob, keep);
      EXPECT_EQ(MassesOf(*decoder), keep != 0 ? all : c.kept) << std::hex << c.flags;
      const CKRCentPackets reader(blob, 0, 0, nullptr, 0, keep);
      std::vector<double> kept;
      for (int segment = 0; segment < 2; ++segment) {
        for (int i = 0; i < reader.NumPackets(segment); ++i) {
          // IsDropped takes the stored number of a centroid, so walking all stored peaks and
          // skipping the dropped ones must rebuild the decoder's list in order.
          if (!reader.IsDropped(i, segment)) kept.push_back(reader.GetPeak(i, segment).mass);
        }
      }
      EXPECT_EQ(kept, MassesOf(*decoder)) << std::hex << c.flags << " keep " << keep;
      for (int segment = 0; segment < 2; ++segment) {
        // The windows probe the edges: 101 to 102 takes the first centroid but not the second, and
        // 300 to 100 is empty.
        for (const auto& [low, high] : windows) {
          EXPECT_EQ(reader.GetIntensitySum(low, high, segment, reader.NumPackets(segment)),
                    SumOf(PeaksOf(*decoder, segment), low, high))
              << std::hex << c.flags << " keep " << keep << " from " << low;
        }
      }
    }
  }
}

TEST(FTCentroids, KeepALabelForEachPoint) {
  const std::vector<double> all = {101, 102, 201};
  // Unlike in type 18, a masked flag in the header is dropped here too once a word names a
  // centroid: 0x230002 keeps all three alone and none with the word 0x000001.
  const struct {
    std::uint32_t flags;
    Bytes words;
    std::vector<double> kept;
  } cases[] = {
      {0x210000, Bytes(), all},
      {0x230002, Bytes(), all},
      {0x30002, Bytes().U32(0x200001), {101, 201}},
      {0x30010, Bytes().U32(0x100002), {101, 102}},
      {0x210000, Bytes().U32(0x000001), {}},
      {0x230002, Bytes().U32(0x000001), {}},
  };
  for (const auto& c : cases) {
    for (const int keep : {0, 1}) {
      const auto decoder = Decode(20, ThreeCentroids(c.words, c.flags).Build(), keep);
      EXPECT_EQ(MassesOf(*decoder), keep != 0 ? all : c.kept) << std::hex << c.flags;
      std::vector<double> labels;
      for (const LabelPeak& label : LabelsOf(*decoder)) labels.push_back(double{label.mass});
      // Points and labels must be dropped together, or the label at an index would describe
      // another point.
      EXPECT_EQ(labels, MassesOf(*decoder)) << std::hex << c.flags << " keep " << keep;
    }
  }
}

// A chromatogram sums the windows of many scans at once, from a mapped stream or from the file.
TEST(FTCentroids, WindowSumsOfManyScansAreThoseOfTheReader) {
  const struct {
    std::uint32_t flags;
    Bytes words;
  } cases[] = {
      {0x10000, Bytes()},
      {0x10000, Bytes().U32(0x200001)},
      {0x10000, Bytes().U32(0).U32(0x100001).U32(2)},
      {0x10000, Bytes().U32(0x200003)},  // There is no centroid 3.
      {0x210000, Bytes()},
      {0x210000, Bytes().U32(0x01000001)},
      {0x30002, Bytes().U32(0x200001)},  // Masked.
      {0x30012, Bytes().U32(0x100000).U32(0x200002)},
  };
  constexpr std::int64_t kBase = 7;
  // The scans start 3 bytes after the base, so their offsets differ from positions in the stream.
  // The first scan has offset 3 and lies at byte 10.
  Bytes stream = Bytes().Zeros(kBase + 3);
  std::vector<_kv_scan_index> scans;
  for (const auto& c : cases) {
    for (const bool narrow : {false, true}) {
      BlobParts parts = ThreeCentroids(c.words, c.flags);
      if (narrow) {
        // Narrow centroids need this header bit cleared; with it set the same bytes would be read
        // as wide ones.
        parts.flags &= ~0x10000U;
        parts.centroids =
            NarrowCentroids({Peak(101, 1), Peak(102, 2)}).Append(NarrowCentroids({Peak(201, 4)}));
      }
      parts.noise = Bytes().Zeros(12);
      const Bytes blob = parts.Build();
      _kv_scan_index& scan = scans.emplace_back();
      scan.DataOffset = static_cast<std::int64_t>(stream.size()) - kBase;
      scan.NumberOfPackets = static_cast<int>(blob.size());
      stream.Append(blob);
    }
  }
  const std::vector<detail::CentroidWindowSums::Window> windows = {
      {0, 500}, {101, 102}, {101.5, 300}, {102, 201.5}, {300, 100}};
  stream.ToFile(WorldPath("stream"));
  const File file = File::Open(WorldPath("stream"), File::Mode::Read);
  for (const int keep : {0, 1}) {
    // The view begins at the base already, while the file is given whole together with the base.
    // Both objects serve all the scans in turn, so nothing of one scan may show in the sums of the
    // next.
    detail::CentroidWindowSums inView(stream.View().subspan(kBase), keep != 0);
    detail::CentroidWindowSums inFile(file, kBase, keep != 0);
    for (const _kv_scan_index& scan : scans) {
      const ByteView blob = stream.View().subspan(kBase + scan.DataOffset, scan.NumberOfPackets);
      const CFTCentPackets reader(blob, 0, 0, nullptr, 0, keep);
      std::vector<_kv_data_peak> expected;
      // Results are ordered by window and then by segment: both segments of the first window come
      // before those of the second.
      for (const auto [low, high] : windows) {
        for (int segment = 0; segment < 2; ++segment)
          expected.push_back(reader.GetIntensitySum(low, high, segment, 0));
      }
      for (detail::CentroidWindowSums* sums : {&inView, &inFile}) {
        ASSERT_TRUE(sums->Sum(scan, windows));
        const auto got = sums->Of(0, windows.size());
        EXPECT_TRUE(std::ranges::equal(got, expected)) << "scan at " << scan.DataOffset << " keep "
                                                       << keep << (sums == &inFile ? " file" : "");
      }
    }
    // Not where or as long as the index says.
    for (detail::CentroidWindowSums* sums : {&inView, &inFile}) {
      // A scan whose length or place is wrong makes Sum return false rather than throw. Four bytes
      // less no longer match the blob, four bytes further on the last scan runs past the end, and
      // -1 lies before the base.
      _kv_scan_index wrong = scans[1];
      wrong.NumberOfPackets -= 4;
      EXPECT_FALSE(sums->Sum(wrong, windows));
      wrong = scans.back();
      wrong.DataOffset += 4;
      EXPECT_FALSE(sums->Sum(wrong, windows));
      wrong.DataOffset = -1;
      EXPECT_FALSE(sums->Sum(wrong, windows));
    }
  }
}

// Read from a file, a blob's peak flags are fetched only as far as the last scan's sums needed
// them. Where a sum needs more, it is made again with all of them, and never with the flags of a
// scan before, which the room still holds.
TEST(FTCentroids, WindowSumsFetchTheFlagsThatTheirWindowsNeed) {
  // The blob must be long enough that its flag words, 2400 bytes for 600 centroids, are worth
  // reading in part. The noise behind them pads it further.
  constexpr int kCentroids = 600;
  constexpr std::uint32_t kReference = 0x100000;
  const auto massOf = [](int i) { return 100 + 1.5 * i; };
  // Flag words for every centroid, or every other; those from `referenceFrom` on are reference
  // peaks.
  const auto words = [&](int referenceFrom, int step = 1) {
    // The argument sets how many centroids stay ordinary: 0 makes them all reference peaks and
    // kCentroids makes none. A step of 2 leaves the odd numbers without a word, so a word's place
    // in the list is no longer its centroid's number.
    Bytes stored;
    for (int i = 0; i < kCentroids; i += step)
      stored.U32(static_cast<std::uint32_t>(i) | (i >= referenceFrom ? kReference : 0));
    return stored;
  };
  const auto everyWord = [&](int referenceFrom) { return words(referenceFrom); };
  const auto atStart = [&](int from, int to) {
    // The margin of 0.1 is far below the spacing of 1.5, so the window holds exactly the centroids
    // from and to and those between. For 2 to 4 it runs from 102.9 to 106.1 and takes 103, 104.5
    // and 106.
    return detail::CentroidWindowSums::Window{massOf(from) - 0.1, massOf(to) + 0.1};
  };
  using Windows = std::vector<detail::CentroidWindowSums::Window>;
  const Windows start = {atStart(2, 4)};
  const Windows end = {atStart(590, 594)};
  Windows many;
  for (int i = 0; i < 12; ++i) many.push_back(atStart(40 * i + 3, 40 * i + 5));
  struct Scan {
    Bytes words;
    Windows windows;
    std::size_t noise = 4000;
  };
  // The order of this list is part of the test. Windows at the low and the high end take turns, so
  // what the last scan needed is sometimes too much and sometimes too little for the next one.
  std::vector<Scan> scans = {
      {everyWord(500), end},  // the last ones are reference peaks
      {everyWord(500), start},
      {everyWord(500), start},
      {everyWord(kCentroids), end},
      {everyWord(kCentroids), start},
      {everyWord(500), {start[0], end[0]}},
      {everyWord(kCentroids), start},
      {everyWord(0), many},
      {everyWord(kCentroids), start},
      // Words for some centroids only, so that a word's place is not its centroid's number.
      {Bytes().U32(3).U32(592 | kReference).U32(593), end},
      {everyWord(kCentroids), start},
      {Bytes().U32(3 | kReference).U32(592 | kReference), {start[0], end[0]}},
      // Too many for the first read, and not one for each centroid.
      {everyWord(kCentroids), start},
      {words(500, 2), end},
      {everyWord(kCentroids), start},
      {words(0, 2), start},
  };
  // A search through words of which only the first are in hand would meet those of the scan
  // before, which lead it astray.
  Bytes astray = words(kCentroids).First(11 * 4);
  while (astray.size() < kCentroids * 4) astray.U32(3 | kReference);
  // These three must stay together and in this order, since each scan finds the room as the one
  // before left it.
  scans.push_back({everyWord(kCentroids), end});
  scans.push_back({astray, start});
  scans.push_back({words(0, 2), start});
  // Blobs a few bytes longer than the one before, so that the first read ends inside a word.
  for (int at = 120; at < 150; ++at) {
    for (std::size_t longer : {4, 8, 12}) {
      scans.push_back({everyWord(kCentroids), end});
      scans.push_back({everyWord(kCentroids), start});
      // Every centroid is a reference peak here, so with keep at 0 the window around a single one
      // must sum to nothing. One word read wrongly, or left from the scan before, would let its
      // intensity through.
      scans.push_back({everyWord(0), {atStart(at, at)}, 4000 + longer});
    }
  }
  Peaks peaks;
  // Intensities rise by 1 from centroid to centroid, so a window that is off by one gives a
  // different sum.
  for (int i = 0; i < kCentroids; ++i) peaks.push_back(Peak(massOf(i), i + 1));
  Bytes stream;
  std::vector<_kv_scan_index> indices;
  for (const auto& scan : scans) {
    BlobParts parts = {.ranges = {{100.0F, 1100.0F}},
                       .centroids = WideCentroids(peaks),
                       .peakFlags = scan.words,
                       .noise = Bytes().Zeros(scan.noise)};
    const Bytes blob = parts.Build();
    _kv_scan_index& index = indices.emplace_back();
    index.DataOffset = static_cast<std::int64_t>(stream.size());
    index.NumberOfPackets = static_cast<int>(blob.size());
    stream.Append(blob);
  }
  stream.ToFile(WorldPath("stream"));
  const File file = File::Open(WorldPath("stream"), File::Mode::Read);
  for (const int keep : {0, 1}) {
    // One object goes through the whole list, because what it carries from scan to scan is the
    // thing under test. A new one for each scan would hide stale flags.
    detail::CentroidWindowSums inFile(file, 0, keep != 0);
    for (std::size_t i = 0; i < scans.size(); ++i) {
      const ByteView blob =
          stream.View().subspan(indices[i].DataOffset, indices[i].NumberOfPackets);
      const CFTCentPackets reader(blob, 0, 0, nullptr, 0, keep);
      std::vector<_kv_data_peak> expected;
      for (const auto [low, high] : scans[i].windows)
        expected.push_back(reader.GetIntensitySum(low, high, 0, 0));
      ASSERT_TRUE(inFile.Sum(indices[i], scans[i].windows));
      EXPECT_TRUE(std::ranges::equal(inFile.Of(0, expected.size()), expected))
          << "scan " << i << " keep " << keep;
    }
  }
}

// Masses in any order, as a damaged scan may hold them: each way looks where one search would.
template <class Entry>
void ExpectManySearchesFindWhatOneFinds(KRFTPktSupport::ManySearches::Way way) {
  using KRFTPktSupport::MassWindow;
  // The seed is fixed, so a failure comes back with the same masses.
  std::mt19937 random(20);
  std::uniform_real_distribution<double> between(100, 2000);
  KRFTPktSupport::ManySearches searches(way);
  ASSERT_EQ(searches.TakenWay(), way);
  // Covers no centroid, a few, the numbers around 256 and some large ones, where a search halves
  // its range one step more or less.
  for (const std::size_t count : {0, 1, 2, 3, 5, 8, 255, 256, 257, 1000, 2000}) {
    std::vector<double> unsorted(count);
    for (double& mass : unsorted) mass = between(random);
    std::vector<double> ascending = unsorted;
    std::ranges::sort(ascending);
    std::vector<double> descending(ascending.rbegin(), ascending.rend());
    std::vector<double> withTies = ascending;
    // Repeats every third mass, so that a lower bound must pick the first of two equal ones.
    for (std::size_t i = 1; i < withTies.size(); i += 3) withTies[i] = withTies[i - 1];
    std::vector<double> withOddValues = ascending;
    for (std::size_t i = 0; i < withOddValues.size(); i += 7) withOddValues[i] = std::nan("");
    // With more than 3 masses, places 1 and 2 and the last are distinct, so no odd value
    // overwrites another.
    if (count > 3) {
      withOddValues[1] = -0.0;
      withOddValues[2] = -INFINITY;
      withOddValues.back() = INFINITY;
    }
    for (const auto* order : {&ascending, &unsorted, &descending, &withTies, &withOddValues}) {
      std::vector<Entry> centroids;
      for (const double mass : *order) {
        centroids.push_back({.mass = static_cast<decltype(Entry::mass)>(mass), .intensity = 1});
      }
      // The segment only points into the vector, which must stay unchanged while the searches run.
      const KRFTPktSupport::Segment segment{
          .centroids = reinterpret_cast<const std::byte*>(centroids.data()),
          .centroidCount = static_cast<std::uint32_t>(count)};
      for (const std::size_t windowCount : {1, 9, 14, 15, 100}) {
        std::vector<MassWindow> windows;
        for (std::size_t i = 0; i < windowCount; ++i) {
          // Every third window starts exactly on a stored mass, which tests equality; with 5
          // masses, window 3 takes number 21 % 5 = 1. The check on count also avoids a division by
          // zero when there are none.
          const double low = i % 3 == 0 && count > 0 ? (*order)[i * 7 % count] : between(random);
          windows.push_back({low, low + 1});
        }
        windows.front().low = 0;
        if (windowCount > 3) {
          windows[1].low = -INFINITY;
          windows[2].low = INFINITY;
          windows.back().low = std::nan("");
        }
        // The filler is larger than any possible answer, since there are at most 2000 centroids,
        // so a slot that Find leaves unwritten can't pass.
        std::vector<std::size_t> firsts(windows.size(), 7777);
        searches.Find<Entry>(segment, windows, firsts);
        for (std::size_t i = 0; i < windows.size(); ++i) {
          // The measure is the single search and not a sorted reference, because unsorted masses
          // have no right answer, only the one that this search arrives at.
          ASSERT_EQ(firsts[i],
                    KRFTPktSupport::FindCentroidsLowerBound<Entry>(windows[i].low, segment))
              << "window " << i << " of " << windowCount << " among " << count;
        }
      }
    }
  }
}

TEST(KRFTCentroids, ManySearchesFindWhatOneSearchFinds) {
  using Way = KRFTPktSupport::ManySearches::Way;
  for (const Way way : {Way::InTurns, Way::InLanes}) {
    // Where lanes are not the fastest way on the machine, asking for them must fall back to turns,
    // and there is nothing further to compare.
    if (way == Way::InLanes && KRFTPktSupport::ManySearches::Fastest() != Way::InLanes) {
      EXPECT_EQ(KRFTPktSupport::ManySearches(way).TakenWay(), Way::InTurns);
      continue;
    }
    ExpectManySearchesFindWhatOneFinds<KRFTPktSupport::WideCentroid>(way);
    ExpectManySearchesFindWhatOneFinds<KRFTPktSupport::NarrowCentroid>(way);
  }
}

TEST(KRFTCentroids, SegmentsEndWithAShortenedBuffer) {
  const auto decoder = Decode(20, ThreeCentroids({}).Build());
  // One point is left, so the second segment, which began at point 2, must come back empty instead
  // of reaching past the end.
  decoder->UpdatePacketBuffer(1);
  EXPECT_EQ(SegmentsOf(*decoder), (std::vector<Peaks>{{Peak(101, 1)}, {}}));
}

TEST(KRFTBlobs, UnsoundOnesAreEmpty) {
  const Bytes sound = SampleScan(20).bytes;
  // Byte 0 holds the number of segments, which may be neither 0 nor above 100. Byte 48 begins the
  // first centroid count, after 32 bytes of header and two ranges of 8 bytes.
  for (const Bytes& blob :
       {Bytes(sound).Put(0, 0), Bytes(sound).Put(0, 101), Bytes(sound).Put(48, 4)}) {
    for (const int type : {18, 19, 20, 21}) {
      const auto decoder = Decode(type, blob);
      EXPECT_EQ(decoder->NumberOfIndices() + decoder->NumPackets(0), 0);
      EXPECT_EQ(decoder->GetExtraScanInfo()->GetNrOfNoiseInfoPackets(), 0);
    }
    EXPECT_EQ(CFTCentPackets(blob, 0, 0, nullptr, 0, 0).NumberOfIndices(), 0);
  }
  // The word names centroid 3 while only 0 to 2 exist. Type 18 takes no notice of it, but the
  // types with labels treat the whole blob as empty.
  const Bytes stray = ThreeCentroids(Bytes().U32(3)).Build();
  EXPECT_EQ(Decode(18, stray)->NumberOfIndices(), 2);
  for (const int type : {19, 20, 21}) EXPECT_EQ(Decode(type, stray)->NumberOfIndices(), 0);

  BlobParts fewResolutions = ThreeCentroids({});
  // Only one resolution follows for three centroids. The block then runs out of the buffer, which
  // is corruption and not merely an empty scan.
  fewResolutions.resolutions.U32(1).F32(5);
  EXPECT_THROW(Decode(20, fewResolutions.Build()), CCorruptFileException);
}

TEST(KRFTBlobs, BlocksBeyondTheBufferAreCorruptionButTheTrailerIsNotLookedAt) {
  BlobParts parts = ThreeCentroids(Bytes().U32(0x200001));
  parts.noise = Bytes().Zeros(12);
  parts.trailing = Bytes().Zeros(8);
  const Bytes blob = parts.Build();
  // The blob ends in 8 trailing bytes, so cuts up to 8 change nothing and a cut of 9 takes the
  // first byte of the noise.
  for (const std::size_t cut : {0, 4, 8}) {
    const auto info = KRFTPktSupport::CreatePktBufferInfos(blob.First(blob.size() - cut), {});
    EXPECT_EQ(info.segments.size(), 2U) << cut;
    EXPECT_EQ(info.centroidCount, 3U) << cut;
    EXPECT_EQ(info.noise.size(), 12U) << cut;
  }
  // In the noise, the peak flags, the centroids, the segment ranges and the header.
  for (const std::size_t cut : {9, 20, 24, 40, 72, 80, 90}) {
    EXPECT_THROW(KRFTPktSupport::CreatePktBufferInfos(blob.First(blob.size() - cut), {}),
                 CCorruptFileException)
        << cut;
  }

  // Refilled, a result is as new, and stays as it was when the next blob is too short.
  KRFTPktSupport::PKT_BUFFER_INFO info;
  // A count of 101 segments leaves the result empty without an exception, whereas a blob that is
  // too short throws.
  KRFTPktSupport::RefillPktBufferInfos(Bytes(blob).Put(0, 101), {}, info);
  EXPECT_TRUE(info.segments.empty() && info.noise.empty());
  KRFTPktSupport::RefillPktBufferInfos(blob, {}, info);
  const Bytes unusable = Bytes(blob).Put(48, 4);  // More centroids than the block holds.
  KRFTPktSupport::RefillPktBufferInfos(unusable, {}, info);
  EXPECT_TRUE(info.segments.empty() && info.noise.empty() && info.centroidCount == 0);
  KRFTPktSupport::RefillPktBufferInfos(blob, {}, info);
  // The first 100 bytes end inside the noise, which begins at 96. The exception must leave the
  // earlier result whole, as the checks after it show.
  EXPECT_THROW(KRFTPktSupport::RefillPktBufferInfos(blob.First(100), {}, info),
               CCorruptFileException);
  EXPECT_EQ(info.segments.size(), 2U);
  EXPECT_EQ(info.centroidCount, 3U);
  EXPECT_EQ(info.segments[1].firstCentroid, 2U);
  // The noise is a view into the blob and not a copy. It begins at 32 header bytes + 16 of ranges
  // + 44 of centroids + 4 of peak flags = 96.
  EXPECT_EQ(info.noise.data(), blob.View().data() + 96);
}

/// A profile whose run k has the value k + 1 throughout.
BlobParts Runs(double start, double step, std::uint32_t last,
               const std::vector<std::pair<int, int>>& runs) {
  // The parameter last is the highest grid index, so a grid with last at 6 has 7 places. Each run
  // is stored as its first index, its count and then its values.
  BlobParts blob;
  blob.profile.F64(start).F64(step).I32(static_cast<int>(runs.size())).U32(last);
  float value = 0;
  for (const auto& [first, count] : runs) {
    blob.profile.I32(first).I32(count);
    ++value;
    for (int i = 0; i < count; ++i) blob.profile.F32(value);
  }
  return blob;
}

TEST(KRProfiles, LaterRunsReplaceEarlierOnes) {
  // Value i of the grid belongs to the mass start + (i + 1) * step, so the run at index 3 lands at
  // 104. Decoder and reader differ under overlaps: index 2, covered by the first run only, is 0
  // for the decoder at 103 but still 1 for the reader.
  const Bytes blob = Runs(100, 1, 6, {{0, 5}, {1, 1}, {3, 1}}).Build();
  EXPECT_EQ(PeaksOf(*Decode(19, blob)), (Peaks{Peak(101, 1), Peak(102, 2), Peak(103, 0),
                                               Peak(104, 3), Peak(105, 0), Peak(106, 0)}));
  const CKRProfPackets reader(blob, 0, 0, nullptr, 0, 0);
  const std::vector<double> values = {0, 1, 2, 1, 3, 1, 0};
  ASSERT_EQ(reader.NumPackets(0), 7);
  for (int j = 0; j < 7; ++j) EXPECT_EQ(reader.GetPeak(j, 0), Peak(100 + j, values[j]));
}

TEST(KRFTProfiles, RunsAndGridsBeyondTheirBufferAreCorruption) {
  // With the shift by one place, indices 2 and 3 would land at places 3 and 4, beyond the last
  // one, 3. The FT grid has no such shift and begins at index 1, so there a run at 0 is out of
  // bounds.
  EXPECT_THROW(Decode(19, Runs(100, 1, 3, {{2, 2}}).Build()), CCorruptFileException);
  EXPECT_THROW(Decode(21, Runs(100, 1, 3, {{0, 2}}).Build()), CCorruptFileException);
  // A grid of 4194304 places with no runs costs only a few bytes to store, so it has to be refused
  // before room is made for its points.
  const Bytes huge = Runs(100, 1, 1 << 22, {}).Build();
  EXPECT_THROW(Decode(19, huge), CCorruptFileException);
  EXPECT_THROW(CKRProfPackets(huge, 0, 0, nullptr, 0, 0), CCorruptFileException);
}

TEST(FTProfiles, GapsComeBackAsAtMostEightZeros) {
  // A gap keeps four zeros beside each of its ends. The one from 31 to 38 has just eight places
  // and stays whole, while the one from 41 to 49 has nine and loses 45.
  const Bytes blob = Runs(1000, -1, 100, {{30, 1}, {39, 2}, {50, 1}}).Build();
  Peaks expected;
  for (const auto& [from, to, value] : std::vector<std::array<int, 3>>{{1, 4, 0},
                                                                       {26, 29, 0},
                                                                       {30, 30, 1},
                                                                       {31, 38, 0},
                                                                       {39, 40, 2},
                                                                       {41, 44, 0},
                                                                       {46, 49, 0},
                                                                       {50, 50, 3},
                                                                       {51, 54, 0},
                                                                       {97, 100, 0}}) {
    for (int j = from; j <= to; ++j)
      expected.push_back(FrequencyPeak(1000 - j, MassAt(1000 - j), value));
  }
  EXPECT_EQ(PeaksOf(*Decode(21, blob)), expected);

  const CScanEvent event = EventWithCalibrators({0, 0, 1e5, 3e6, 5e9});
  const CFTProfPackets reader(blob, 0, 0, &event, nullptr, 0, 0);
  // The reader doesn't shorten gaps: it counts all 101 grid places, and a peak's number is its
  // grid index.
  EXPECT_EQ(reader.NumPackets(0), 101);
  EXPECT_EQ(reader.GetPeak(40, 0), Peak(MassAt(960), 2));
  EXPECT_EQ(reader.GetPeak(41, 0), Peak(MassAt(959), 0));
}

TEST(FTProfiles, OverlapsReplacePointsAndMassesNeverFall) {
  const Peaks overlapped = PeaksOf(*Decode(21, Runs(1000, -1, 3, {{1, 3}, {2, 2}}).Build()));
  EXPECT_EQ(overlapped,
            (Peaks{FrequencyPeak(999, MassAt(999), 1), FrequencyPeak(998, MassAt(998), 2),
                   FrequencyPeak(997, MassAt(997), 2)}));
  // The positive step makes the frequency rise, so the second mass would be lower than the first.
  // It is set to the first plus 0.00001 instead, which keeps the masses ascending for searches.
  const Peaks falling = PeaksOf(*Decode(21, Runs(1000, 1, 2, {{1, 2}}).Build()));
  EXPECT_EQ(falling[1].mass, MassAt(1001) + 1e-5);
}

TEST(FTProfiles, ARunUnderAReferenceLabelTakesItsFlag) {
  BlobParts parts = Runs(1000, -1, 4, {{1, 2}, {3, 2}});
  // Each centroid lies between the two points of one run: 998.5 between 999 and 998, and 996.5
  // between 997 and 996. That is how a run finds its label.
  parts.centroids = WideCentroids({Peak(MassAt(998.5), 1), Peak(MassAt(996.5), 2)});
  parts.peakFlags.U32(0x200001);
  for (const int keep : {0, 1}) {
    const Peaks points = PeaksOf(*Decode(21, parts.Build(), keep));
    EXPECT_EQ(points[1], FrequencyPeak(998, MassAt(998), 1));
    EXPECT_EQ(points[2].flags, kPeakException);
    // The points of a flagged run stay in the list when keep is 0; only their intensity becomes 0,
    // so the number of points is the same either way.
    EXPECT_EQ(points[3].intensity, 2 * keep);
  }
}

TEST(KRFTLabels, DefaultReferenceAndExceptionFlagsCountForEveryProfileLabel) {
  // No words are stored in these cases. In profiles the header's defaults alone drop the labels,
  // whereas centroid blobs need a word that names a centroid first.
  const struct {
    std::uint32_t flags;
    std::uint8_t labelFlags;
    bool dropped;
  } cases[] = {
      {0x210000, kLabelException, true},
      {0x110000, kLabelReference, true},
      {0x230002, 0, false},  // Masked.
      {0x410000, kLabelMerged, false},
  };
  struct Profile {
    int type;
    BlobParts parts;
    Peaks centroids;
  };
  std::vector<Profile> profiles = {
      {19, Runs(100, 1, 4, {{0, 4}}), {Peak(101, 1), Peak(103, 1)}},
      {21, Runs(1000, -1, 4, {{1, 2}, {3, 2}}), {Peak(MassAt(998.5), 1), Peak(MassAt(996.5), 2)}}};
  for (Profile& profile : profiles) profile.parts.centroids = WideCentroids(profile.centroids);
  for (const auto& c : cases) {
    // The profile is copied on purpose, since each case writes its own header flags into it.
    for (Profile profile : profiles) {
      profile.parts.flags = c.flags;
      Labels stored;
      for (const _kv_data_peak& centroid : profile.centroids) {
        stored.push_back(
            Label(centroid.mass, static_cast<float>(centroid.intensity), 0, c.labelFlags));
      }
      for (const int keep : {0, 1}) {
        const Labels expected = keep == 0 && c.dropped ? Labels() : stored;
        EXPECT_EQ(LabelsOf(*Decode(profile.type, profile.parts.Build(), keep)), expected)
            << profile.type << ' ' << std::hex << c.flags << " keep " << keep;
      }
    }
  }
}

TEST(FTProfiles, RunsUnderLabelsFlaggedByDefaultTakeTheFlag) {
  BlobParts parts = Runs(1000, -1, 4, {{1, 2}, {3, 2}});
  parts.flags |= 0x200000;
  parts.centroids = WideCentroids({Peak(MassAt(998.5), 1), Peak(MassAt(996.5), 2)});
  for (const int keep : {0, 1}) {
    const Peaks points = PeaksOf(*Decode(21, parts.Build(), keep));
    ASSERT_EQ(points.size(), 4U);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].flags, kPeakException) << i;
      EXPECT_EQ(points[i].intensity, (i < 2 ? 1 : 2) * keep) << i;
    }
  }
}

TEST(KRFTWriters, StoreTheDocumentedBytes) {
  const Peaks first = {Peak(101, 5), Peak(102, 7)};
  const Peaks second = {Peak(250, 9)};
  // The mass and intensity of these labels differ from those of the points, so the bytes show
  // which source was used. Centroid blobs take their centroids from the points, but flags, charges
  // and resolutions from the labels. Label flags are spread again: 0x11 with charge 2 is stored as
  // 0x02880000.
  const Labels labels = {
      {101, 5, 1000, 0, 0, 2, 0x11}, {200, 7, 2000, 0, 0, 1, 4}, {350, 9, 3000, 0, 0, 0, 10}};
  const Noise noise = {{100, 2, 10}};
  const KRFTScanData scan = {{{100, 200, first}, {200, 300, second}}, labels, noise};
  BlobParts expected = {.ranges = {{100.0F, 200.0F}, {200.0F, 300.0F}},
                        .centroids = WideCentroids(first).Append(WideCentroids(second)),
                        .peakFlags = Bytes().U32(0x02880000).U32(0x01200001).U32(0x00500002),
                        .resolutions = Bytes().U32(1).F32(1000).F32(2000).F32(3000),
                        .noise = Bytes().F32(100).F32(2).F32(10)};
  EXPECT_EQ(Write(18, scan), expected.Build());
  EXPECT_EQ(Write(20, scan), expected.Build());
  // Without any points the labels are not stored either, and only the noise remains.
  EXPECT_EQ(Write(20, {{{100, 200}}, labels, noise}), BlobParts{.noise = expected.noise}.Build());

  // The grid starts one step before the first point, at 100 for 101. The lone point at 250 has no
  // neighbour to give a step, so the grid starts at the range's low end, 200, with a step of 50.
  expected.profile.F64(100).F64(1).U32(1).U32(2).U32(0).U32(2).F32(5).F32(7);
  expected.profile.F64(200).F64(50).U32(1).U32(1).U32(0).U32(1).F32(9);
  // Profile blobs take their centroids from the labels. The label at 200 goes to the first range,
  // although the second begins there, and the one at 350 beyond both ranges goes to the last.
  expected.centroids =
      WideCentroids({Peak(101, 5), Peak(200, 7)}).Append(WideCentroids({Peak(350, 9)}));
  EXPECT_EQ(Write(19, scan), expected.Build());

  Peaks profile;
  for (const auto& [offset, intensity] :
       {std::pair{0.0, 0}, {0.0, 1}, {0.0, 2}, {0.25, 3}, {0.25, -1}}) {
    // The size before the push numbers the points, so the frequencies run from 999 down to 995 and
    // match the grid indices 1 to 5.
    const double f = 999 - static_cast<double>(profile.size());
    profile.push_back(FrequencyPeak(f, MassAt(f) + offset, intensity));
  }
  BlobParts runs = {.flags = 0x10080, .ranges = expected.ranges};
  // Points of 0 or below are not stored. The third point of a kind would continue the run, but its
  // mass is off by 0.25, so a new run begins at index 4 with that offset. The 24 zero bytes are
  // the empty grid of the second range.
  runs.profile.F64(1000).F64(-1).U32(2).U32(5).U32(2).U32(2).F32(0).F32(1).F32(2);
  runs.profile.U32(4).U32(1).F32(0.25).F32(3).Zeros(24);
  EXPECT_EQ(Write(21, {{{100, 200, profile}, {200, 300}}}), runs.Build());
}

TEST(KRFTWriters, KRProfilesKeepTheirMassesWhereverTheyStart) {
  // A lone point can't take its step from a neighbour. At 100 it lies on the range's low end and
  // at 90 below it, where the distance from that end would give a step of zero or less.
  for (const double start : {100.0, 100.25, 107.0, 90.0}) {
    for (const int count : {1, 5}) {
      Peaks points;
      for (int i = 0; i < count; ++i) points.push_back(Peak(start + 0.25 * i, i + 1));
      EXPECT_EQ(PeaksOf(*Decode(19, Write(19, {{{100, 200, points}}}))), points) << start;
    }
  }
}

TEST(KRFTWriters, FTProfilesRoundTripWithGapsLabelsAndNoise) {
  Peaks points;
  for (const auto& [j, intensity] : {std::pair{1, 0}, {2, 4}, {3, 0}, {60, 5}, {61, 6}, {300, 7}}) {
    points.push_back(FrequencyPeak(1000 - j, MassAt(1000 - j), intensity));
  }
  const Peaks lone = {FrequencyPeak(400, MassAt(400), 8)};
  const Labels labels = {{MassAt(939), 6, 5e4, 3, 2, 2, 1}, {MassAt(400), 8, 4e4, 3, 2, 1, 0}};
  const Noise noise = {{100, 2, 3}};
  const auto decoder =
      Decode(21, Write(21, {{{100, 200, points}, {200, 300, lone}}, labels, noise}));
  Peaks back = PeaksOf(*decoder);
  // Decoding fills gaps with zeros that the input didn't have, so zeros are removed from both
  // lists before they are compared.
  for (Peaks* list : {&points, &back})
    std::erase_if(*list, [](const auto& point) { return point.intensity == 0; });
  EXPECT_EQ(back, points);
  EXPECT_EQ(PeaksOf(*decoder, 1), lone);
  EXPECT_EQ(LabelsOf(*decoder), labels);
}

TEST(KRFTWriters, RefuseWhatWouldNotReadBack) {
  const Peaks points = {Peak(101, 1), Peak(102, 1)};
  KRFTScanData scan = {std::vector<KRFTScanData::Segment>(100, {100, 200, points})};
  EXPECT_EQ(Decode(20, Write(20, scan))->NumberOfIndices(), 100);
  // A hundred segments still read back, as the line before shows; one more is over the limit, even
  // though it is empty.
  scan.segments.emplace_back();
  for (const int type : {18, 19, 20}) EXPECT_THROW(Write(type, scan), std::invalid_argument);

  // One label more than the 262144 that are allowed.
  const Labels many((1 << 18) + 1);
  EXPECT_THROW(Write(19, {{{100, 200, points}}, many}), std::invalid_argument);
  // Centroid blobs need a label for each point, and one label can't serve two points.
  EXPECT_THROW(Write(20, {{{100, 200, points}}, std::span(many).first(1)}), std::invalid_argument);
  EXPECT_THROW(Write(21, {{{100, 200, points}}}), std::invalid_argument);  // No frequencies.
  // Built directly, the packet reports the refusal by an empty blob, where MakeWriter is expected
  // to lead to an exception.
  EXPECT_TRUE(CFTProfPkt(scan, nullptr).Stored().empty());
}

TEST(ExtraScanInfo, InterpolatesNoiseAndFollowsScaling) {
  const Labels labels = {Label(50, 1), Label(150, 2), Label(250, 3)};
  const Noise noise = {{100, 2, 10}, {200, 4, 35}};
  CExtraScanInfo info(labels.data(), 3, noise.data(), 2);
  // Between two noise entries the values are interpolated: at 150, halfway, the baseline is (10 +
  // 35) / 2 = 22.5 and the noise 3. Below the first entry and above the last, the values of that
  // entry hold.
  EXPECT_EQ(LabelsOf(info), (Labels{{50, 1, 0, 10, 2}, {150, 2, 0, 22.5, 3}, {250, 3, 0, 35, 4}}));

  CExtraScanInfo copy = info;
  // Scaling changes baseline and noise along with the intensity, here from 22.5 to 45 and from 3
  // to 6, but the resolution isn't touched.
  copy.ScaleIntensities(2);
  EXPECT_EQ(LabelsOf(copy)[1], (LabelPeak{150, 4, 0, 45, 6}));

  EXPECT_FALSE(info.SetLabelPeaks(nullptr, 3));
  EXPECT_TRUE(info.SetNoiseInfoPackets(nullptr, 0));
  // The object is handed its own array, so it must not free or overwrite it before copying. The
  // noise was removed just before, which is why the labels come back without any.
  EXPECT_TRUE(info.SetLabelPeaks(info.GetLabelPeaks(false), 3));
  EXPECT_EQ(LabelsOf(info), labels);
}

}  // namespace
}  // namespace Vexmoor::test

// A `PacketInput`, then a packet stream, for the decoders and the random-access readers.
#include <algorithm>
#include <optional>

#include "inputs.h"
#include "support/open_and_use.h"
#include "support/stored_scans.h"
#include "support/world.h"
#include "vexmoor/packets/krft/window_sums.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/scan/ftms/averager.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor::fuzz {
namespace {

using namespace test;

// Bounds the work in both `Use` functions, however many segments `NumberOfIndices` reports.
constexpr int kMostSegments = 8;

// Plays the instrument for the decoders, the readers and `CRawScan`. Whatever scan is asked about,
// the answer comes from the one `PacketInput`, so that the fuzzer controls it.
struct Device final : MSPacketDevice, UVPacketDevice, ScanDevice {
  explicit Device(const PacketInput& input) : originalCount(input.originalCount) {
    // The count is a byte of input and can be up to 255, while the array holds seven: 200 is cut
    // to 7.
    const auto count = std::min<std::size_t>(input.calibratorCount, std::size(input.calibrators));
    event = EventWithCalibrators({input.calibrators, input.calibrators + count});
    // Keeps the number of ranges within 0 to 15; 18 becomes 2.
    event.NumMassRanges(input.rangeCount % 16);
  }

  CScanEvent ScanEventOf(const _kv_scan_index& /*index*/) const override { return event; }
  CScanEvent GetScanEvent(const _kv_scan_index& /*index*/) const override { return event; }
  int FilterMassPrecision() const override { return 2; }
  MassTolerance RunTolerance() const override { return {0.5, ToleranceUnit::Amu}; }
  std::int32_t TrailerExtraInteger(int /*scan*/, const CString& /*label*/) const override {
    return originalCount;
  }
  double StartTimeOf(int scan) const override { return scan; }

  CScanEvent event;
  std::int32_t originalCount;
};

void Use(CDataPktBase& decoder) {
  Touch(decoder.Stored());
  decoder.FirstPoint();
  decoder.GetExtraScanInfo()->GetLabelPeaks(true);
  for (int segment = 0; segment < std::min(decoder.NumberOfIndices(), kMostSegments); ++segment) {
    const int count = decoder.NumPackets(segment);
    Touch(std::as_bytes(std::span(decoder.pPackets(segment), static_cast<std::size_t>(count))));
    // Besides the first point, asks for one before the start and one past the end, which a decoder
    // has to withstand.
    for (const int point : {-1, 0, count}) Touch(BytesOf(decoder.get_packet(point)));
    decoder.SegmentIndex(segment);
    // `count` was taken before the points were, so this holds the two ways of counting against
    // each other.
    Require(std::ssize(decoder.TakePoints(segment)) == count, "the points are as many as counted");
  }
}

void Use(const CPeakPackets& reader, const _kv_scan_index& index) {
  // Goes one segment beyond either end, as far as the cap allows: two segments are asked for as
  // -1, 0, 1 and 2.
  for (int segment = -1; segment <= std::min(reader.NumberOfIndices(), kMostSegments); ++segment) {
    const int count = reader.NumPackets(segment);
    reader.FindPeakPos(index.BasePeakMass, count, segment);
    reader.GetIntensitySum(index.LowMass, index.HighMass, segment, count);
    // In an empty segment all of these but 0 and 1 fall together on -1 or 0, and none of them is a
    // point.
    for (const int point : {-1, 0, 1, count / 2, count - 1, count}) reader.GetPeak(point, segment);
  }
}

/// An FT profile, averaged with and taken from itself shifted by one point.
void Combine(CDataPktBase& decoder, const _kv_scan_index& index, const Device& device) {
  CRawScan scan(1, &device);
  *scan.GetScanIndex() = index;
  scan.SetReadings(decoder.TakePoints(0), 0);
  CRawScan shifted = scan;
  const auto points = shifted.Readings(0);
  // Points 1, 2, 3 become 2, 3, 1, so ascending masses end with the lowest. An empty scan has no
  // second point to rotate to.
  if (!points.empty()) std::rotate(points.begin(), points.begin() + 1, points.end());
  const CRawScan* const both[] = {&scan, &shifted};
  CRawScan average;
  FTMS::FTSpectrumAverager().GetAverage(both, 2, &average);
  // Comes after the averaging, because it changes `scan`, which `both` points to.
  scan -= shifted;
}

/// Twice, since one scan decides how much of the next is fetched.
void SumWindows(const File& file, const _kv_scan_index& index, bool keepReferencePeaks) {
  detail::CentroidWindowSums sums(file, 0, keepReferencePeaks);
  // One window comes from the input and may be reversed or not a number; the other is an ordinary
  // one.
  const detail::CentroidWindowSums::Window windows[] = {{index.LowMass, index.HighMass},
                                                        {100, 150}};
  for (int pass = 0; pass < 2; ++pass) {
    if (sums.Sum(index, windows)) Touch(std::as_bytes(sums.Of(0, std::size(windows))));
  }
}

}  // namespace

void Run(ByteView input) {
  // Too short for the header, so there is nothing to decode.
  if (input.size() < sizeof(PacketInput)) return;
  const auto head = LoadAt<PacketInput>(input, 0);
  const ByteView stream = input.subspan(sizeof head);
  const Device device(head);
  const int type = head.index.PacketType;
  const bool keep = head.options & PacketInput::kKeepReferencePeaks;
  PacketContext context{{stream}, head.revision, keep, &device};
  // Declared out here because `context.source` points to it until the last reader is done.
  std::optional<File> file;
  // The same bytes are then read through a file instead of from memory, and the window sums, which
  // need a file, are tried as well.
  if (head.options & PacketInput::kReadFromFile) {
    Bytes(stream).ToFile(WorldPath("packets"));
    context.source = {.file = &file.emplace(File::Open(WorldPath("packets"), File::Mode::Read))};
    MayRefuse([&] { SumWindows(*file, head.index, keep); });
  }
  // Each use stands in a `MayRefuse` of its own, so that a stream refused by one still reaches the
  // next.
  MayRefuse([&] { Use(*MakeDecoder(type, head.index, context)); });
  if (FormatOf(type) == PacketFormat::FTProfile) {
    // Needs a fresh decoder, since `Use` has already taken the points out of the first.
    MayRefuse([&] { Combine(*MakeDecoder(type, head.index, context), head.index, device); });
  }
  MayRefuse([&] { Use(*MakeReader(type, head.index, context), head.index); });

  // The input carries no index of this kind, so one is put together from the scan index and the
  // channel fields, with `TIC` serving as the frequency.
  const _kv_uv_scan_index record{.PacketType = type,
                                 .NumberOfPackets = head.index.NumberOfPackets,
                                 .NumberOfChannels = head.channels,
                                 .UniformTime = head.uniformTime,
                                 .Frequency = head.index.TIC,
                                 .StartTime = head.index.StartTime,
                                 .DataOffset = head.index.DataOffset};
  // The channel is the caller's choice, and the count of samples that of index records.
  const int channel = head.channel >= 0 && head.channel < head.channels ? head.channel : 0;
  // The mask keeps the sample count within 0 to 65535, so that -1 becomes 65535. A channel outside
  // the record's range has already been replaced by 0.
  MayRefuse([&] {
    Use(*MakeUVDecoder(type, record, stream, head.revision, channel, head.samples & 0xFFFF,
                       &device));
  });
}

}  // namespace Vexmoor::fuzz

/*
 * Decodes runs of 32-bit readings into points on an even axis. The scan constructor loads the
 * index entries, makes their positions relative to the first, numbers the points across segments,
 * and only then builds the segments, each from the bytes at its own position. A segment fetches as
 * many readings as its entry declares and takes the start and step of its axis from the same
 * entry.
 */
#include "vexmoor/packets/uv/profile_packets.h"

#include <span>

#include "vexmoor/packets/record_loops.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor {

using namespace detail;

namespace {

constexpr std::size_t kReadingSize = 4;

// The lead is skipped and not counted: one lead word and 10 readings take bytes 4 to 43.
PacketBytes FetchReadings(ByteView data, int leadWords, std::uint32_t count) {
  return PacketSource{data}.FetchRecords(leadWords * std::int64_t{kReadingSize}, count,
                                         kReadingSize);
}

/// The axis is added up, not multiplied out: its last bits are part of what clients compare.
/// Inlined behind the allocation, the running sum is kept in memory, and the loop takes far longer.
template <class Reading>
[[gnu::noinline]] void FillPoints(std::span<_kv_data_peak> points, ByteView readings, double x,
                                  double step) {
  for (std::size_t i = 0; i < points.size(); ++i, x += step) {
    points[i] = {.intensity = static_cast<double>(RecordOf<Reading>(readings, i)), .mass = x};
  }
}

template <class Reading>
PointArray DecodeReadings(ByteView readings, double start, double step) {
  auto points = PointArray::ForOverwrite(readings.size() / kReadingSize);
  FillPoints<Reading>(points, readings, start, step);
  return points;
}

}  // namespace

CASRProfPkt::CASRProfPkt(ByteView data, CASRProfIndex* entry)
    : SegmentDecoder(FetchReadings(data, 0, Pointee(entry).NumberPackets()), nullptr, entry) {
  AdoptPoints(
      DecodeReadings<std::int32_t>(Stored(), entry->TimeWavelnStart(), entry->TimeWavelnStep()));
}

CAQRProfPkt::CAQRProfPkt(ByteView data, CAQRProfIndex* entry)
    : SegmentDecoder(FetchReadings(data, 1, Pointee(entry).NumberPackets()), nullptr, entry) {
  // The rate is in points per minute, so 300 gives a step of 1/300 minute.
  AdoptPoints(
      DecodeReadings<std::uint32_t>(Stored(), entry->StartTime(), 1.0 / entry->SampleRate()));
}

template <class Index, class SegmentPkt>
ReadingsDecoder<Index, SegmentPkt>::ReadingsDecoder(ByteView view, std::int64_t offset, int entries,
                                                    int revision, bool startsAtData) {
  const PacketSource source = {view};
  const std::span<Index> indices = this->LoadIndices(source, offset, entries, revision);
  if (indices.empty()) return;
  // Has to be read before the next line clears it. With positions of 5000 and 400, the segments
  // start at 5000 and 5400.
  const std::int64_t base = startsAtData ? 0 : indices.front().DataPos();
  indices.front().DataPos(0);

  // Entries may name the same readings over and over, so the view bounds their sum, too.
  std::int64_t next = 1;
  for (Index& index : indices) {
    // Counts of 3 and 2 number the points 1 to 3 and 4 to 5. An entry without readings gets a last
    // number one below its first.
    index.FirstPacket(SaturatingCast<int>(next));
    next += index.NumberPackets();
    index.LastPacket(CheckedPointCount(next - 1, view.size() / kReadingSize));
    index.TotalPackets(static_cast<int>(index.NumberPackets()));
  }
  // A second pass, so that the sum of all counts is checked before the first segment allocates its
  // points.
  for (Index& index : indices) {
    const PacketBytes data = source.FetchAvailable(AddPositions(base, index.DataPos()), 0);
    this->AddSegment(std::make_unique<SegmentPkt>(data.View(), &index));
  }
}

CASRProfDataPkt::CASRProfDataPkt(ByteView view, std::int64_t offset, int entries, int revision)
    : ReadingsDecoder(view, offset, entries, revision, false) {}

// The order of the parameters is what tells this overload from the one above.
CASRProfDataPkt::CASRProfDataPkt(int entries, int revision, ByteView window, std::int64_t offset)
    : ReadingsDecoder(window, offset, entries, revision, true) {}

CAQRProfDataPkt::CAQRProfDataPkt(ByteView view, std::int64_t offset, int entries, int revision)
    : ReadingsDecoder(view, offset, entries, revision, false) {}

}  // namespace Vexmoor

/*
 * Finds the parts of a stored scan blob without copying them. `FetchBlob` gets the bytes, sized by
 * the blob's own header, and `RefillPktBufferInfos` cuts them into blocks and walks the centroid
 * and profile blocks to fill in the segments. The resulting `PKT_BUFFER_INFO` points into the
 * blob, so the bytes must outlive it. A blob that ends too early throws, while one whose header is
 * unusable or whose segments overrun their block comes back cleared.
 */
#include "vexmoor/packets/krft/blob.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "vexmoor/platform/exception.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::KRFTPktSupport {
namespace {

bool IsUsable(const PKT_HEADER& header) {
  return header.segmentCount >= 1 && header.segmentCount <= kMaxSegments;
}

/// Removes `size` bytes from the front of `bytes` and returns them; null when there are too few.
const std::byte* Consume(ByteView& bytes, std::uint64_t size) {
  if (size > bytes.size()) return nullptr;
  const std::byte* front = bytes.data();
  bytes = bytes.subspan(size);
  return front;
}

/// False when the segments' centroids overrun the block.
bool LocateCentroids(ByteView block, PKT_BUFFER_INFO& info) {
  const std::uint64_t entrySize =
      info.wideCentroids ? sizeof(WideCentroid) : sizeof(NarrowCentroid);
  for (Segment& segment : info.segments) {
    const std::byte* count = Consume(block, kWordSize);
    if (count == nullptr) return false;
    segment.centroidCount = LoadUnaligned<std::uint32_t>(count);
    // The 64-bit `entrySize` keeps the product from wrapping for a huge stored count, so `Consume`
    // can refuse it.
    segment.centroids = Consume(block, segment.centroidCount * entrySize);
    if (segment.centroids == nullptr) return false;
    // Centroids are numbered through the whole scan: segments with 3 and 5 of them start at 0 and
    // 3.
    segment.firstCentroid = info.centroidCount;
    info.centroidCount += segment.centroidCount;
  }
  return true;
}

/// False when the segments' runs overrun the block.
bool LocateProfiles(ByteView block, PKT_BUFFER_INFO& info) {
  for (Segment& segment : info.segments) {
    const std::byte* grid = Consume(block, sizeof(Grid));
    if (grid == nullptr) return false;
    segment.grid = LoadUnaligned<Grid>(grid);
    // Runs differ in length, so the start of the first is remembered, and the walk below only
    // checks that all of them fit and counts their values.
    segment.runs = block.data();
    for (std::uint32_t i = 0; i < segment.grid.runCount; ++i) {
      const std::byte* header = Consume(block, info.RunHeaderSize());
      if (header == nullptr) return false;
      const std::uint32_t count = info.RunAt(header).count;
      if (Consume(block, std::uint64_t{count} * sizeof(float)) == nullptr) return false;
      segment.valueCount += count;
    }
  }
  return true;
}

/// Makes `info` that of an unusable blob, but keeps the room of its segments.
void Clear(PKT_BUFFER_INFO& info) {
  // Moved out and back so that the vector's capacity survives the reset of the other fields.
  std::vector<Segment> segments = std::move(info.segments);
  segments.clear();
  info = {.segments = std::move(segments)};
}

}  // namespace

std::uint64_t PKT_HEADER::BlobSize() const {
  // Widening the first operand makes the whole sum 64-bit, so large word counts cannot wrap to a
  // small size.
  const std::uint64_t words = std::uint64_t{profileWords} + centroidWords + peakFlagWords +
                              resolutionWords + noiseWords + trailingWords;
  return sizeof(PKT_HEADER) + std::uint64_t{segmentCount} * sizeof(SegmentRange) +
         words * kWordSize;
}

std::uint32_t PKT_HEADER::LabelBits() const {
  std::uint32_t bits = kFlagBits | kChargeBits;
  // Without this flag the masks are ignored and all label bits stay; with it, each mask that is
  // set takes its bits away.
  if ((flags & kHasLabelMasks) == 0) return bits;
  if ((flags & kChargeMask) != 0) bits &= ~kChargeBits;
  for (const PeakFlag& flag : kPeakFlags) {
    if ((flags & flag.mask) != 0) bits &= ~flag.stored;
  }
  return bits;
}

PacketBytes FetchBlob(const PacketSource& source, std::int64_t position, int expectedSize) {
  // `expectedSize` is only a hint. `cmp_greater` compares by value, so -1 is rejected instead of
  // turning into a huge unsigned number.
  const bool believed =
      std::cmp_greater(expectedSize, sizeof(PKT_HEADER)) && expectedSize <= kMaxExpectedBlobSize;
  PacketBytes bytes = source.FetchAvailable(position, believed ? expectedSize : sizeof(PKT_HEADER));
  const auto header = LoadAt<PKT_HEADER>(bytes.View(), 0);
  const std::uint64_t size = IsUsable(header) ? header.BlobSize() : sizeof(PKT_HEADER);
  // The index record counts a blob's bytes in 31 bits; so every count in it fits an int.
  if (size > std::numeric_limits<int>::max()) ThrowCorrupt("a scan's blob is impossibly long");
  // If 4096 bytes were fetched, a blob of 5000 is fetched again in full, and one of 3000 is cut to
  // 3000.
  if (size > bytes.View().size()) return source.Fetch(position, size);
  bytes.Truncate(size);
  return bytes;
}

PKT_BUFFER_INFO CreatePktBufferInfos(ByteView blob, BlobRules rules, std::vector<Segment> spare) {
  PKT_BUFFER_INFO info{.segments = std::move(spare)};
  RefillPktBufferInfos(blob, rules, info);
  return info;
}

void RefillPktBufferInfos(ByteView blob, BlobRules rules, PKT_BUFFER_INFO& info) {
  const auto header = LoadAt<PKT_HEADER>(blob, 0);
  const bool hasBlocks = header.profileWords != 0 || header.centroidWords != 0 || rules.allowEmpty;
  if (!IsUsable(header) || !hasBlocks) return Clear(info);
  // The blocks lie one after the other, so they all lie in the blob when the last one does. The
  // trailer is not looked at.
  const std::uint64_t blocksEnd =
      header.BlobSize() - std::uint64_t{header.trailingWords} * kWordSize;
  // Checked before `info` is changed and before a block is cut, because `nextBlock` does no checks
  // of its own.
  if (blocksEnd > blob.size()) ThrowCorrupt("data run past the end");

  const std::byte* next = blob.data() + sizeof header;
  const auto nextBlock = [&](std::uint64_t size) {
    return ByteView(std::exchange(next, next + size), size);
  };
  info.header = header;
  info.segments.assign(header.segmentCount, {});
  for (Segment& segment : info.segments) {
    segment.range = LoadUnaligned<SegmentRange>(nextBlock(sizeof(SegmentRange)).data());
  }
  // These calls must follow the stored order of the blocks, as each block starts where the last
  // one ended.
  const ByteView profiles = nextBlock(header.profileWords * kWordSize);
  const ByteView centroids = nextBlock(header.centroidWords * kWordSize);
  info.peakFlags = nextBlock(header.peakFlagWords * kWordSize);
  info.resolutions = nextBlock(header.resolutionWords * kWordSize);
  info.noise = nextBlock(header.noiseWords * kWordSize);
  info.centroidCount = 0;

  // `kNarrowLayout` overrides the other layout bits. Both fields below must be set before the
  // walks, which read the record layout from `info`.
  const std::uint32_t layout = (header.flags & kNarrowLayout) != 0 ? 0 : header.flags;
  info.wideCentroids = (layout & kWideCentroids) != 0;
  info.runsHaveOffsets = (layout & kRunsHaveOffsets) != 0 && rules.allowRunOffsets;
  if (!centroids.empty() && !LocateCentroids(centroids, info)) return Clear(info);
  if (!profiles.empty() && !LocateProfiles(profiles, info)) return Clear(info);
}

int CountMassGridPoints(const PKT_BUFFER_INFO& blob) {
  std::int64_t points = 0;
  for (const Segment& segment : blob.segments) points += segment.grid.lastIndex;
  return detail::CheckedPointCount(points, blob.header.profileWords);
}

Calibration Calibration::Of(const CScanEvent* event) {
  const int count = event != nullptr ? event->NumMassCalibrators() : 0;
  // With four calibrators the third value is 0, with five it is calibrator 4; fewer than four, or
  // no event, give the default calibration.
  if (count < 4) return {};
  return {event->MassCalibrator(2), event->MassCalibrator(3),
          count > 4 ? event->MassCalibrator(4) : 0};
}

}  // namespace Vexmoor::KRFTPktSupport

/*
 * Turns index records and 32-bit grid words into points of mass and intensity, either decoded
 * ahead or read on demand. Both scan classes load the index records, let FetchBlocks turn block
 * ends into word counts, adopt the fetched bytes, and build a segment for each record but the
 * last. Segments are built from subspans of those bytes and point at their index record, so the
 * bytes must be adopted first. The decoders drop absent words and need the present ones counted
 * before a segment is built; the readers keep a point for each grid word and work it out when
 * asked.
 */
#include "vexmoor/packets/segmented/profiles.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "vexmoor/packets/record_loops.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor {

using namespace detail;

namespace {

constexpr std::int64_t kWordSize = 4;

// Laid over the stored bytes, so it has to stay as long as kWordSize: the loops derive their
// counts from that constant and index records of this type.
template <ProfileWord kWord>
struct Word {
  static constexpr std::uint32_t kPresent = 0x80000000;
  static constexpr int kValueBits = 28;
  static constexpr int kLeadWords = kWord == ProfileWord::Float ? 0 : 1;

  std::uint32_t bits = 0;

  // The top bit of a float is its sign, so the flag is tested in the two integer formats only.
  bool IsPresent() const { return kWord == ProfileWord::Float || (bits & kPresent) != 0; }

  double Intensity() const {
    if (kWord == ProfileWord::Float) return std::bit_cast<float>(bits);
    // An absent word reads as zero whatever its low bits hold.
    if (!IsPresent()) return 0;
    const double value = bits & ((1U << kValueBits) - 1);
    // Bits 28 and 29 choose the factor: 0x9000000A is present, holds 10 and has a gain field of 1,
    // so it gives 10 * 8 = 80.
    return kWord == ProfileWord::WithGain ? value * (1U << 3 * (bits >> kValueBits & 3)) : value;
  }
};

/// The words of a segment's grid: its block without the lead word.
template <ProfileWord kWord>
PacketBytes FetchGrid(const PacketSource& source, std::int64_t position, const CProfIndex& index) {
  // The clamp keeps an empty block from asking for -1 words. A block of 5 words gives a grid of 4
  // that starts 4 bytes on, or all 5 words for Float.
  const int lead = std::clamp(index.TotalPackets(), 0, Word<kWord>::kLeadWords);
  return source.FetchRecords(AddPositions(position, lead * kWordSize), index.TotalPackets() - lead,
                             kWordSize);
}

template <ProfileWord kWord>
int CountPresent(ByteView grid) {
  int count = 0;
  for (std::size_t j = 0; j < grid.size() / kWordSize; ++j) {
    count += RecordOf<Word<kWord>>(grid, j).IsPresent();
  }
  return count;
}

/// Gives each segment the length of its block, and fetches all blocks at once. `position` is that
/// of the first; the index records count from there afterwards.
PacketBytes FetchBlocks(const PacketSource& source, std::int64_t position,
                        std::span<CProfIndex> indices) {
  if (indices.empty()) return {};
  // Later records count from the start of the data, so the first becomes 0. Callers that need its
  // real position must read it before this.
  indices.front().DataPos(0);
  // A lone record describes no segment, so there is nothing to fetch.
  if (indices.size() == 1) return {};
  for (std::size_t k = 0; k + 1 < indices.size(); ++k) {
    const std::int64_t end = indices[k + 1].DataPos();
    // Ends may not fall back, which also keeps each start at 0 or above; the limit in words keeps
    // the cast below within int.
    if (end < indices[k].DataPos() || end / kWordSize >= std::numeric_limits<int>::max()) {
      ThrowCorrupt("a profile segment has an impossible length");
    }
    // Records of 1000, 40 and 100 become starts of 0 and 40 with lengths of 10 and 15 words. Bytes
    // that do not fill a word are not counted.
    indices[k].TotalPackets(static_cast<int>((end - indices[k].DataPos()) / kWordSize));
  }
  // The last record's end is the length of all blocks together, 100 bytes in that example.
  return source.Fetch(position, indices.back().DataPos());
}

std::int64_t DataPosition(std::span<const CProfIndex> indices) {
  return indices.empty() ? 0 : indices.front().DataPos();
}

// With 10 points before and a count of 5, the segment runs from 11 to 15. A count of 0 puts the
// last number one below the first.
void NumberPoints(CProfIndex& index, int pointsBefore, int count) {
  index.NumberPackets(count);
  index.FirstPacket(pointsBefore + 1);
  index.LastPacket(pointsBefore + count);
}

}  // namespace

template <ProfileWord kWord>
ProfileSegmentDecoder<kWord>::ProfileSegmentDecoder(ByteView block, CProfIndex* index)
    : ProfileSegmentDecoder(PacketSource{.view = block}, 0, index) {}

template <ProfileWord kWord>
ProfileSegmentDecoder<kWord>::ProfileSegmentDecoder(const File* file, std::int64_t position,
                                                    CProfIndex* index)
    : ProfileSegmentDecoder(PacketSource{.file = file}, position, index) {}

template <ProfileWord kWord>
ProfileSegmentDecoder<kWord>::ProfileSegmentDecoder(const PacketSource& source,
                                                    std::int64_t position, CProfIndex* index)
    : SegmentDecoder(FetchGrid<kWord>(source, position, Pointee(index)), source.file, index) {
  const ByteView grid = Stored();
  // NumberPackets sizes the array, so it must be set before construction; ProfileDecoder counts
  // the present words for this.
  auto points = PointArray::ForOverwrite(CheckedPointCount(NumberPackets(), grid.size()));
  _kv_data_peak* next = points.begin();
  _kv_data_peak* const end = points.end();
  // The masses are added up, not multiplied out: their last bits are part of what clients compare.
  const double tick = MassTick();
  double mass = LowMass();
  // Ends with the grid or the array, whichever is first, so present words beyond the declared
  // count are dropped.
  for (std::size_t j = 0; j < grid.size() / kWordSize && next != end; ++j) {
    const auto word = RecordOf<Word<kWord>>(grid, j);
    *next = {.intensity = word.Intensity(), .mass = mass};
    // An absent word leaves next in place, and the following word overwrites the slot. The mass
    // still moves on: from 100 with a tick of 0.5, present, absent, present give points at 100 and
    // 101.
    next += word.IsPresent();
    mass += tick;
  }
  // Clears the slots that no present word filled, including one that a trailing absent word wrote
  // to.
  std::fill(next, end, _kv_data_peak{});
  AdoptPoints(std::move(points));
}

template <ProfileWord kWord>
ProfileSegmentReader<kWord>::ProfileSegmentReader(ByteView block, CProfIndex* index,
                                                  int /*segment*/)
    : ProfileSegmentReader(PacketSource{.view = block}, 0, index) {}

template <ProfileWord kWord>
ProfileSegmentReader<kWord>::ProfileSegmentReader(const File* file, std::int64_t position,
                                                  CProfIndex* index, int /*segment*/)
    : ProfileSegmentReader(PacketSource{.file = file}, position, index) {}

template <ProfileWord kWord>
ProfileSegmentReader<kWord>::ProfileSegmentReader(const PacketSource& source, std::int64_t position,
                                                  CProfIndex* index)
    : SegmentReader(FetchGrid<kWord>(source, position, Pointee(index)), source.file, index) {
  SetPointCount(static_cast<int>(Stored().size() / kWordSize));
}

template <ProfileWord kWord>
_kv_data_peak ProfileSegmentReader<kWord>::GetPeak(int index, int /*segment*/) const {
  if (!HasPoint(index)) return {};
  // The mass is multiplied out here, so its last bits can differ from those the decoder adds up.
  return {.intensity = RecordOf<Word<kWord>>(Stored(), index).Intensity(),
          .mass = LowMass() + MassTick() * index};
}

template <ProfileWord kWord>
_kv_data_peak ProfileSegmentReader<kWord>::GetIntensitySum(double low, double high, int segment,
                                                           int count) const {
  // The format with gains alone adds the grid up from the window's first point.
  constexpr bool kAddsUp = kWord == ProfileWord::WithGain;
  count = std::min(count, NumPackets(segment));
  int i = FindPeakPos(low, count, segment);
  if (i < 0 || (kAddsUp && low < 0)) return {};
  WindowSum sum;
  // The window includes masses below high, but not high itself.
  for (double mass = GetPeak(i, segment).mass; i < count && mass < high;) {
    sum.Add(mass, RecordOf<Word<kWord>>(Stored(), i++).Intensity());
    // The index has already moved on, so this is the mass of the next word, not of the one just
    // added.
    mass = kAddsUp ? mass + MassTick() : LowMass() + MassTick() * i;
  }
  return sum.Result();
}

template <ProfileWord kWord>
ProfileDecoder<kWord>::ProfileDecoder(ByteView view, std::int64_t offset, int count,
                                      const File* file, std::int64_t fileBase, int revision) {
  const PacketSource source = {view, file, fileBase};
  const std::span<CProfIndex> indices = LoadIndices(source, offset, count, revision);
  // DataPosition is evaluated before FetchBlocks runs and zeroes the record it reads.
  Decode(indices, FetchBlocks(source, DataPosition(indices), indices));
}

template <ProfileWord kWord>
ProfileDecoder<kWord>::ProfileDecoder(ByteView window, std::int64_t offset, int count,
                                      int revision) {
  const std::span<CProfIndex> indices = LoadIndices({window}, offset, count, revision);
  Decode(indices, FetchBlocks({window}, 0, indices));
}

template <ProfileWord kWord>
void ProfileDecoder<kWord>::Decode(std::span<CProfIndex> indices, PacketBytes data) {
  AdoptStored(std::move(data));
  for (std::size_t k = 0; k + 1 < indices.size(); ++k) {
    CProfIndex& index = indices[k];
    // The subspan runs on to the end of all blocks; TotalPackets is what ends the segment.
    const ByteView block = Stored().subspan(index.DataPos());
    const int present = CountPresent<kWord>(FetchGrid<kWord>({block}, 0, index).View());
    // Must come before the segment is built, since its constructor takes the number of points from
    // the index record.
    NumberPoints(index, TotalSamplePackets(), present);
    AddSegment(std::make_unique<ProfileSegmentDecoder<kWord>>(block, &index));
  }
}

template <ProfileWord kWord>
ProfileReader<kWord>::ProfileReader(ByteView view, std::int64_t offset, int count, const File* file,
                                    std::int64_t fileBase, int revision) {
  const PacketSource source = {view, file, fileBase};
  const std::span<CProfIndex> indices = LoadIndices(source, offset, count, revision);
  AdoptStored(FetchBlocks(source, DataPosition(indices), indices));
  for (int k = 0; k + 1 < count; ++k) {
    CProfIndex& index = indices[k];
    auto segment =
        std::make_unique<ProfileSegmentReader<kWord>>(Stored().subspan(index.DataPos()), &index, k);
    // Here the segment is built first, because its grid decides the number of points.
    NumberPoints(index, TotalSamplePackets(), segment->NumPackets(k));
    AddSegment(std::move(segment));
  }
}

// The members are defined in this source file, so a new ProfileWord needs its own four
// instantiations here to link.
template class ProfileSegmentDecoder<ProfileWord::Plain>;
template class ProfileSegmentDecoder<ProfileWord::WithGain>;
template class ProfileSegmentDecoder<ProfileWord::Float>;
template class ProfileSegmentReader<ProfileWord::Plain>;
template class ProfileSegmentReader<ProfileWord::WithGain>;
template class ProfileSegmentReader<ProfileWord::Float>;
template class ProfileDecoder<ProfileWord::Plain>;
template class ProfileDecoder<ProfileWord::WithGain>;
template class ProfileDecoder<ProfileWord::Float>;
template class ProfileReader<ProfileWord::Plain>;
template class ProfileReader<ProfileWord::WithGain>;
template class ProfileReader<ProfileWord::Float>;

}  // namespace Vexmoor

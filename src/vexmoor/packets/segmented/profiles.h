// Profiles sampled on an even mass grid, a 32-bit word for each grid point.
//
// A scan is `count` index records. All but the last describe a segment; the first gives the
// position of the data in the packet stream, and each later one the end of a segment's block,
// counted from there. The index records number the points from 1.
#pragma once

#include "vexmoor/packets/segmented/containers.h"

namespace Vexmoor {

/// What a profile word holds. With the first two, a block opens with a word that is no point.
enum class ProfileWord {
  Plain,     ///< A presence bit and a 28-bit intensity.
  WithGain,  ///< The same, times 1, 8, 64 or 512.
  Float,     ///< A float; every word is present.
};

/// Decodes the words that are present. The index record's `TotalPackets` is the block's length in
/// words, and its `NumberPackets` the points to give.
template <ProfileWord kWord>
class ProfileSegmentDecoder final : public SegmentDecoder<CProfIndex> {
 public:
  ProfileSegmentDecoder(ByteView block, CProfIndex* index);
  ProfileSegmentDecoder(const File* file, std::int64_t position, CProfIndex* index);

 private:
  ProfileSegmentDecoder(const PacketSource& source, std::int64_t position, CProfIndex* index);
};

/// Has a point for every word of the grid, present or not.
template <ProfileWord kWord>
class ProfileSegmentReader final : public SegmentReader {
 public:
  ProfileSegmentReader(ByteView block, CProfIndex* index, int segment);
  ProfileSegmentReader(const File* file, std::int64_t position, CProfIndex* index, int segment);

  _kv_data_peak GetPeak(int index, int segment) const override;
  /// With gains, a window that starts below 0 sums nothing.
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const override;

 private:
  ProfileSegmentReader(const PacketSource& source, std::int64_t position, CProfIndex* index);
};

template <ProfileWord kWord>
class ProfileDecoder final : public SegmentedDecoder<CProfIndex> {
 public:
  ProfileDecoder(ByteView view, std::int64_t offset, int count, const File* file,
                 std::int64_t fileBase, int revision);
  /// Over a window that starts with the data, whatever position the first index record gives them.
  ProfileDecoder(ByteView window, std::int64_t offset, int count, int revision);

 private:
  void Decode(std::span<CProfIndex> indices, PacketBytes data);
};

template <ProfileWord kWord>
class ProfileReader final : public SegmentedReader {
 public:
  ProfileReader(ByteView view, std::int64_t offset, int count, const File* file,
                std::int64_t fileBase, int revision);
};

using CProfDataPkt = ProfileDecoder<ProfileWord::Plain>;
using CProfDataPacket = ProfileReader<ProfileWord::Plain>;
using CProfPkt = ProfileSegmentDecoder<ProfileWord::Plain>;
using CProfPacket = ProfileSegmentReader<ProfileWord::Plain>;

using CProfDataPkt2 = ProfileDecoder<ProfileWord::WithGain>;
using CProfDataPacket2 = ProfileReader<ProfileWord::WithGain>;
using CProfPkt2 = ProfileSegmentDecoder<ProfileWord::WithGain>;
using CProfPacket2 = ProfileSegmentReader<ProfileWord::WithGain>;

using CProfDataPkt3 = ProfileDecoder<ProfileWord::Float>;
using CProfDataPacket3 = ProfileReader<ProfileWord::Float>;
using CProfPkt3 = ProfileSegmentDecoder<ProfileWord::Float>;
using CProfPacket3 = ProfileSegmentReader<ProfileWord::Float>;

}  // namespace Vexmoor

// Centroids stored as pairs of floats (mass, intensity), in one format followed by a flag byte
// each.
//
// The data end where the scan's `count` index records begin; the first record gives their position
// in the packet stream. All records but the last describe a segment, which takes the next pairs for
// as long as they lie in its mass range. The index records number the points from 0.
#pragma once

#include "vexmoor/packets/segmented/containers.h"

namespace Vexmoor {

/// Decodes the index record's `NumberPackets` pairs.
class CLrPkt3 final : public SegmentDecoder<CProfIndex> {
 public:
  CLrPkt3(ByteView pairs, CProfIndex* index);
  CLrPkt3(const File* file, std::int64_t position, CProfIndex* index);

 private:
  CLrPkt3(const PacketSource& source, std::int64_t position, CProfIndex* index);
};

/// The same with flags. No flag marks a reference peak, so `inclRefPeaks` changes nothing, here
/// and below.
class CLrPkt4 final : public SegmentDecoder<CProfIndex> {
 public:
  CLrPkt4(ByteView pairs, ByteView flags, CProfIndex* index, int inclRefPeaks);

  /// Decodes the stored pairs and flags, which must still be there.
  void OnConvert(int inclRefPeaks);

 private:
  ByteView m_flags;
};

class CLrPacket3 final : public SegmentReader {
 public:
  /// With a file, the pairs are read from `position` of it instead.
  CLrPacket3(ByteView pairs, CProfIndex* index, int segment, const File* file,
             std::int64_t position);

  _kv_data_peak GetPeak(int index, int segment) const override;
};

class CLrPacket4 final : public SegmentReader {
 public:
  CLrPacket4(ByteView pairs, ByteView flags, CProfIndex* index, int segment);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  ByteView m_flags;
};

/// What the four scan classes share.
template <class Base>
class FloatCentroidScan : public Base {
 public:
  /// The first segment whose mass range holds `mass`, or -1.
  int LocateSegment(float mass) const;

 protected:
  /// Loads the scan and adds `makeSegment(pairs, flags, index, number)` for each segment.
  template <class MakeSegment>
  void Load(const PacketSource& source, std::int64_t offset, int count, int revision, bool hasFlags,
            MakeSegment makeSegment);
};

class CLrDataPkt3 final : public FloatCentroidScan<SegmentedDecoder<CProfIndex>> {
 public:
  CLrDataPkt3(ByteView view, std::int64_t offset, int count, const File* file,
              std::int64_t fileBase, int revision);
};

class CLrDataPkt4 final : public FloatCentroidScan<SegmentedDecoder<CProfIndex>> {
 public:
  CLrDataPkt4(ByteView view, std::int64_t offset, int count, const File* file,
              std::int64_t fileBase, int inclRefPeaks, int revision);
};

class CLrDataPacket3 final : public FloatCentroidScan<SegmentedReader> {
 public:
  CLrDataPacket3(ByteView view, std::int64_t offset, int count, const File* file,
                 std::int64_t fileBase, int revision);
};

class CLrDataPacket4 final : public FloatCentroidScan<SegmentedReader> {
 public:
  CLrDataPacket4(ByteView view, std::int64_t offset, int count, const File* file,
                 std::int64_t fileBase, int inclRefPeaks, int revision);
};

}  // namespace Vexmoor

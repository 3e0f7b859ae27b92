// PDA spectra and analog profiles: 32-bit readings on an even axis of wavelength or time.
//
// A scan is `entries` index entries at `offset`, one for each segment. The first gives the position
// of its readings in the packet stream; the positions of the others count from there. The entries
// number the points from 1.
#pragma once

#include "vexmoor/packets/segmented/containers.h"
#include "vexmoor/packets/uv/profile_index.h"

namespace Vexmoor {

/// One segment of a spectrum: signed readings.
class CASRProfPkt final : public SegmentDecoder<CASRProfIndex> {
 public:
  CASRProfPkt(ByteView data, CASRProfIndex* entry);
};

/// One segment of an analog profile: a word that is no point, then unsigned readings.
class CAQRProfPkt final : public SegmentDecoder<CAQRProfIndex> {
 public:
  CAQRProfPkt(ByteView data, CAQRProfIndex* entry);
};

/// What the two scan classes share.
template <class Index, class SegmentPkt>
class ReadingsDecoder : public SegmentedDecoder<Index> {
 protected:
  /// With `startsAtData`, the first entry's position is not used.
  ReadingsDecoder(ByteView view, std::int64_t offset, int entries, int revision, bool startsAtData);
};

class CASRProfDataPkt final : public ReadingsDecoder<CASRProfIndex, CASRProfPkt> {
 public:
  CASRProfDataPkt(ByteView view, std::int64_t offset, int entries, int revision);
  /// Over a window that starts with the first segment's readings.
  CASRProfDataPkt(int entries, int revision, ByteView window, std::int64_t offset);
};

class CAQRProfDataPkt final : public ReadingsDecoder<CAQRProfIndex, CAQRProfPkt> {
 public:
  CAQRProfDataPkt(ByteView view, std::int64_t offset, int entries, int revision);
};

}  // namespace Vexmoor

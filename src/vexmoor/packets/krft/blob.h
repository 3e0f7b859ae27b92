// The stored form of the KR and FT formats: one self-describing blob for each scan.
//
//     header | segment ranges | profile | centroids | peak flags | resolutions | noise | trailer
//
// The header gives each block's length in 4-byte words. The profile and centroid blocks hold one
// part for each segment; the peak flags and resolutions number the centroids across all segments.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/extra_scan_info.h"
#include "vexmoor/packets/packet_source.h"

namespace Vexmoor {
class CScanEvent;
}

namespace Vexmoor::KRFTPktSupport {

inline constexpr std::size_t kWordSize = 4;
inline constexpr std::uint32_t kMaxSegments = 100;
/// An FT grid is mostly gaps, which take no bytes, so it may be far longer than its blob.
inline constexpr std::uint32_t kMaxFrequencyIndex = 1 << 26;
/// How far an index record is believed about a blob's length. Beyond this a second read costs
/// nothing that counts, and a damaged length could cost 2 GiB.
inline constexpr int kMaxExpectedBlobSize = 4 << 20;
/// The first word of a resolution block that counts.
inline constexpr std::uint32_t kResolutionMarker = 1;

// The bits of `PKT_HEADER::flags`. From bit 19 up they are the defaults of a peak-flag word.
inline constexpr std::uint32_t kNarrowLayout = 0x40;  ///< Overrides the next two.
inline constexpr std::uint32_t kRunsHaveOffsets = 0x80;
inline constexpr std::uint32_t kWideCentroids = 0x10000;
inline constexpr std::uint32_t kHasLabelMasks = 0x20000;  ///< The six lowest bits are masks.

// A peak-flag word: the centroid's number, five flags, the charge.
inline constexpr std::uint32_t kCentroidNumberBits = 0x3FFFF;
inline constexpr int kFlagShift = 19;
inline constexpr std::uint32_t kFlagBits = 0x1F << kFlagShift;
inline constexpr int kChargeShift = 24;
inline constexpr std::uint32_t kChargeBits = 0xFFU << kChargeShift;
inline constexpr std::uint32_t kChargeMask = 0x01;  ///< In the header, keeps charges from labels.

/// One flag, in each of the places where it appears.
struct PeakFlag {
  std::uint32_t stored;
  std::uint8_t point;
  std::uint8_t label;
  std::uint32_t mask;  ///< In the header, keeps the flag from labels.
};

inline constexpr std::array<PeakFlag, 5> kPeakFlags = {{
    {0x080000, kPeakInstrumentA, kLabelInstrumentA, 0x20},
    {0x100000, kPeakReference, kLabelReference, 0x10},
    {0x200000, kPeakException, kLabelException, 0x02},
    {0x400000, kPeakMerged, kLabelMerged, 0x04},
    {0x800000, kPeakFragmented, kLabelFragmented, 0x08},
}};
inline constexpr std::uint32_t kStoredReferenceOrException = 0x300000;

struct PKT_HEADER {
  std::uint32_t segmentCount = 0;
  std::uint32_t profileWords = 0;
  std::uint32_t centroidWords = 0;
  std::uint32_t flags = 0;
  std::uint32_t peakFlagWords = 0;
  std::uint32_t resolutionWords = 0;
  std::uint32_t noiseWords = 0;
  std::uint32_t trailingWords = 0;

  /// The length of the whole blob in bytes.
  std::uint64_t BlobSize() const;
  /// The bits of a peak-flag word that reach the labels.
  std::uint32_t LabelBits() const;
};

struct SegmentRange {
  float lowMass = 0;
  float highMass = 0;
};

struct NarrowCentroid {
  float mass = 0;
  float intensity = 0;
};

#pragma pack(push, 4)
struct WideCentroid {
  double mass = 0;
  float intensity = 0;
};
#pragma pack(pop)

/// Opens a segment's profile. The grid is linear in mass (KR) or in frequency (FT).
struct Grid {
  double start = 0;
  double step = 0;
  std::uint32_t runCount = 0;
  std::uint32_t lastIndex = 0;

  /// The first point has index 1.
  double At(std::int64_t index) const { return start + static_cast<double>(index) * step; }
};

/// Opens a run of consecutive profile values. Short headers end before `massOffset`.
struct RunHeader {
  std::uint32_t first = 0;  ///< The grid index (FT), or one less (KR).
  std::uint32_t count = 0;
  float massOffset = 0;
};
inline constexpr std::size_t kShortRunHeaderSize = 8;

static_assert(sizeof(PKT_HEADER) == 32 && sizeof(SegmentRange) == 8);
static_assert(sizeof(NarrowCentroid) == 8 && sizeof(WideCentroid) == 12);
static_assert(sizeof(Grid) == 24 && sizeof(RunHeader) == 12);

struct Run : RunHeader {
  const std::byte* values = nullptr;

  double Value(std::int64_t k) const { return LoadUnaligned<float>(values + k * sizeof(float)); }
};

/// Where one segment's parts lie in a blob.
struct Segment {
  SegmentRange range = {};
  const std::byte* centroids = nullptr;
  std::uint32_t centroidCount = 0;
  std::uint32_t firstCentroid = 0;  ///< Its number among all centroids.
  Grid grid = {};
  const std::byte* runs = nullptr;
  std::uint32_t valueCount = 0;
};

/// A blob whose structure has been checked, so that everything it points to can be read without
/// further checks. An unusable blob has no segments and no blocks.
struct PKT_BUFFER_INFO {
  PKT_HEADER header = {};
  std::vector<Segment> segments = {};
  ByteView peakFlags = {};
  ByteView resolutions = {};
  ByteView noise = {};
  std::uint32_t centroidCount = 0;
  bool wideCentroids = false;
  bool runsHaveOffsets = false;

  /// Null when there is no such segment.
  const Segment* FindSegment(int segment) const {
    return static_cast<std::size_t>(segment) < segments.size() ? &segments[segment] : nullptr;
  }

  std::size_t PeakFlagCount() const { return peakFlags.size() / kWordSize; }
  std::uint32_t PeakFlagWord(std::size_t i) const {
    return LoadUnaligned<std::uint32_t>(peakFlags.data() + i * kWordSize);
  }

  template <class Visit>
  void ForEachRun(const Segment& segment, Visit visit) const {
    const std::byte* next = segment.runs;
    for (std::uint32_t i = 0; i < segment.grid.runCount; ++i) {
      const Run run = RunAt(next);
      visit(run);
      next = run.values + std::size_t{run.count} * sizeof(float);
    }
  }

  std::size_t RunHeaderSize() const {
    return runsHaveOffsets ? sizeof(RunHeader) : kShortRunHeaderSize;
  }
  Run RunAt(const std::byte* stored) const {
    return {{LoadUnaligned<std::uint32_t>(stored),
             LoadUnaligned<std::uint32_t>(stored + offsetof(RunHeader, count)),
             runsHaveOffsets ? LoadUnaligned<float>(stored + offsetof(RunHeader, massOffset)) : 0},
            stored + RunHeaderSize()};
  }
};

/// What a format lets pass in a blob.
struct BlobRules {
  bool allowRunOffsets = false;  ///< Otherwise run headers are short, whatever the header says.
  bool allowEmpty = false;       ///< Otherwise a blob needs a profile or centroids.
};

/// The blob at `position`. From a file it takes two reads, or one when it is of ordinary length and
/// `expectedSize` is right.
PacketBytes FetchBlob(const PacketSource& source, std::int64_t position, int expectedSize);

/// Finds the parts of a blob that `FetchBlob` gave. An earlier result's `spare` segments save an
/// allocation. Throws `CCorruptFileException` when the blob ends before its blocks do.
PKT_BUFFER_INFO CreatePktBufferInfos(ByteView blob, BlobRules rules,
                                     std::vector<Segment> spare = {});
/// The same into `info`, whose room for segments is kept. When this throws, `info` is as it was.
void RefillPktBufferInfos(ByteView blob, BlobRules rules, PKT_BUFFER_INFO& info);

/// The number of points on all KR grids; throws `CCorruptFileException` when it is beyond belief.
int CountMassGridPoints(const PKT_BUFFER_INFO& blob);

/// Turns the frequencies of an FT profile into masses.
struct Calibration {
  /// From the event's mass calibrators; all zero without an event or enough of them.
  static Calibration Of(const CScanEvent* event);

  double MassAt(double f) const { return a / f + b / (f * f) + c / (f * f * f * f); }

  double a = 0;
  double b = 0;
  double c = 0;
};

}  // namespace Vexmoor::KRFTPktSupport

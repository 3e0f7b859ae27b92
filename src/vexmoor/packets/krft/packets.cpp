/*
 * Decodes stored blobs into points, index records, labels and noise, and compresses scans into
 * blobs. A decoder's constructor has the base fetch and parse the blob, then expands it and hands
 * the results to `AdoptSegments` and `AdoptLabelsAndNoise`. A writer's constructor passes the
 * compressed bytes to the base and leaves the index records empty, which is how the accessors tell
 * the two apart. Those accessors find a segment's points in one array shared by all segments, by
 * adding up the counts in the index records.
 */
#include "vexmoor/packets/krft/packets.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "vexmoor/packets/krft/compress.h"
#include "vexmoor/packets/krft/expand.h"

namespace Vexmoor {

using namespace KRFTPktSupport;

namespace {

// Numbering starts again in each segment: five centroids are 0 to 4, five profile points 1 to 5.
constexpr int kFirstCentroidNumber = 0;
constexpr int kFirstProfileNumber = 1;

// Returns its argument so that the check can run inside a constructor's initializer, before
// anything is compressed. Labels without any points pass.
const KRFTScanData& WithLabelForEachPoint(const KRFTScanData& scan) {
  const std::size_t points = scan.PointCount();
  if (points > 0 && !scan.labels.empty() && scan.labels.size() != points) {
    throw std::invalid_argument("FT centroids need one label peak for each point, or none.");
  }
  return scan;
}

}  // namespace

// The base class is initialized before `m_blob`, so the bytes are already in place when `Stored`
// is parsed.
CKRFTBasePkt::CKRFTBasePkt(const PacketSource& source, std::int64_t position, int count,
                           BlobRules rules)
    : CDataPktBase(FetchBlob(source, position, count), source.file),
      m_blob(CreatePktBufferInfos(Stored(), rules)) {}

// The length is read in the initializer list, before the body moves the blob away.
CKRFTBasePkt::CKRFTBasePkt(PlainArray<std::byte> blob)
    : CDataPktBase(nullptr, 0), m_total(static_cast<int>(blob.size())) {
  AdoptStored(PacketBytes(std::move(blob)));
}

void CKRFTBasePkt::AdoptSegments(ExpandedPoints expanded, int firstNumber) {
  m_indices.reserve(m_blob.segments.size());
  for (const Segment& segment : m_blob.segments) {
    CProfIndex& index = m_indices.emplace_back(profindex{.lowMass = segment.range.lowMass,
                                                         .highMass = segment.range.highMass,
                                                         .massTick = segment.grid.step});
    // A blob without profile values expands to no counts. Its segments still get records with
    // their mass range and step, but no point numbers.
    if (expanded.counts.empty()) continue;
    const int count = expanded.counts[m_indices.size() - 1];
    index.FirstPacket(firstNumber);
    // An empty segment ends one before it starts: with `firstNumber` 1 and a count of 0, first is
    // 1 and last is 0.
    index.LastPacket(firstNumber + count - 1);
    index.NumberPackets(count);
    index.TotalPackets(count);
  }
  // Has to be read before the points are moved out on the next line.
  m_total = static_cast<int>(expanded.points.size());
  AdoptPoints(std::move(expanded.points));
}

void CKRFTBasePkt::AdoptLabelsAndNoise(ExpandedLabels expanded) {
  // Rejection undoes what `AdoptSegments` did, so the scan reads as having no segments or points.
  // The noise is adopted all the same.
  if (expanded.rejected) {
    m_indices.clear();
    m_total = 0;
    AdoptPoints({});
  }
  AdoptExtraScanInfo({std::move(expanded.labels), ExpandNoiseInfoBuffer(m_blob)});
}

const CProfIndex* CKRFTBasePkt::SegmentIndex(int segment) const {
  // The cast turns a negative segment into a huge number, so one comparison rejects both ends of
  // the range.
  return static_cast<std::size_t>(segment) < m_indices.size() ? &m_indices[segment] : nullptr;
}

const CProfIndex& CKRFTBasePkt::operator[](int segment) const {
  const CProfIndex* index = SegmentIndex(segment);
  if (index == nullptr) throw std::invalid_argument("The scan has no such segment.");
  return *index;
}

std::span<const _kv_data_peak> CKRFTBasePkt::PointsOf(int segment) const {
  // The points may have been handed over, or cut short by `UpdatePacketBuffer`.
  const std::span<const _kv_data_peak> all = Points();
  if (SegmentIndex(segment) == nullptr) return {};
  std::size_t first = 0;
  // With counts of 3, 4 and 2, segment 2 starts at 7. If only 8 points are left, the clamp below
  // gives it 1 instead of reading past the array.
  for (int before = 0; before < segment; ++before) first += m_indices[before].NumberPackets();
  if (first >= all.size()) return {};
  return all.subspan(first,
                     std::min<std::size_t>(m_indices[segment].NumberPackets(), all.size() - first));
}

int CKRFTBasePkt::NumPackets(int segment) const {
  // Without index records the segment number is ignored.
  return m_indices.empty() ? m_total : static_cast<int>(PointsOf(segment).size());
}

const _kv_data_peak* CKRFTBasePkt::pPackets(int segment) const {
  const auto points = PointsOf(segment);
  // An empty segment yields the address of a zero point instead of null; `NumPackets` tells the
  // caller that there is nothing to read.
  return points.empty() ? &kZeroPoint : points.data();
}

PointArray CKRFTBasePkt::TakePoints(int segment) {
  const auto points = PointsOf(segment);
  // A segment that holds all the points can give up the whole array through the base. Otherwise it
  // gets an array of its own, since the other segments still need the shared one.
  if (points.size() == Points().size()) return CDataPktBase::TakePoints(segment);
  return PointArray(points);
}

int CKRFTBasePkt::GetNrOfProfilePeaks() const { return CountMassGridPoints(m_blob); }

int CKRFTBasePkt::GetNrOfNoiseInfoPackets() const {
  return static_cast<int>(m_blob.noise.size() / sizeof(NoiseInfoPacket));
}

CKRCentPkt::CKRCentPkt(ByteView view, std::int64_t position, int count, const File* file,
                       std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePkt({view, file, fileBase}, position, count, {}) {
  AdoptSegments(ExpandCentroidBuffer(Blob(), inclRefPeaks != 0, nullptr), kFirstCentroidNumber);
}

CKRCentPkt::CKRCentPkt(const KRFTScanData& scan) : CKRFTBasePkt(CompressCentroids(scan)) {}

CKRProfPkt::CKRProfPkt(ByteView view, std::int64_t position, int count, const File* file,
                       std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePkt({view, file, fileBase}, position, count, {}) {
  AdoptSegments(ExpandProfileBuffer(Blob()), kFirstProfileNumber);
  AdoptLabelsAndNoise(ExpandLabelBuffer(Blob(), inclRefPeaks != 0));
}

CKRProfPkt::CKRProfPkt(const KRFTScanData& scan) : CKRFTBasePkt(CompressProfiles(scan)) {}

CFTCentPkt::CFTCentPkt(ByteView view, std::int64_t position, int count, const File* file,
                       std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePkt({view, file, fileBase}, position, count, {}) {
  // Filled while the centroids are expanded, so that dropping a point drops its label too.
  ExpandedLabels labels;
  AdoptSegments(ExpandCentroidBuffer(Blob(), inclRefPeaks != 0, &labels), kFirstCentroidNumber);
  AdoptLabelsAndNoise(std::move(labels));
}

CFTCentPkt::CFTCentPkt(const KRFTScanData& scan)
    : CKRFTBasePkt(CompressCentroids(WithLabelForEachPoint(scan))) {}

CFTProfPkt::CFTProfPkt(ByteView view, std::int64_t position, int count, const CScanEvent* event,
                       const File* file, std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePkt({view, file, fileBase}, position, count,
                   {.allowRunOffsets = true, .allowEmpty = true}) {
  // The labels come first here, because the expansion needs the flagged ones to find the peaks to
  // mark or zero. If they are rejected, no segments, points or noise are adopted.
  ExpandedLabels labels = ExpandLabelBuffer(Blob(), inclRefPeaks != 0);
  if (labels.rejected) return;
  const FrequencyProfileOptions options = {Calibration::Of(event), m_uMaxZeroPkts, labels.flagged,
                                           inclRefPeaks != 0};
  AdoptSegments(ExpandProfileBuffer(Blob(), options), kFirstProfileNumber);
  // The labels may be moved only now, after the expansion has walked the flagged ones.
  AdoptLabelsAndNoise(std::move(labels));
}

CFTProfPkt::CFTProfPkt(const KRFTScanData& scan, const CScanEvent* event)
    : CKRFTBasePkt(event != nullptr ? CompressProfiles(scan, Calibration::Of(event))
                                    : PlainArray<std::byte>()) {}

// An upper bound, and the room that the expansion reserves: 100 values in 2 runs of one segment
// give 100 + 3 * 8 = 124, as there can be a gap before, between and after the runs.
int CFTProfPkt::GetNrOfProfilePeaks() const { return MostPoints(Blob(), m_uMaxZeroPkts); }

}  // namespace Vexmoor

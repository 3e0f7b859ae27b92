/*
 * Answers point and mass-window queries from a stored blob, which the base constructor fetches and
 * parses into segment descriptors. Centroid lookups pick the narrow or the wide entry layout by a
 * property of the blob, while profile lookups go through a map of non-overlapping runs for each
 * segment. Window sums meet in `SumFirstCentroids`, which finds the window by search and asks a
 * predicate which centroids to leave out. KR centroids give it their set of dropped centroids, the
 * other sums a test of the peak-flag words.
 */
#include "vexmoor/packets/krft/readers.h"

#include <algorithm>
#include <iterator>

#include "vexmoor/packets/krft/centroid_search.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor {

using namespace KRFTPktSupport;

namespace {

template <class Entry>
_kv_data_peak PointOf(Entry entry) {
  return {.intensity = entry.intensity, .mass = entry.mass};
}

/// Makes `position` the start of a run, if it lies inside one.
void SplitAt(std::map<std::int64_t, Run>& runs, std::int64_t position) {
  // Only the run that begins before `position` can contain it. Splitting at 12 a run that begins
  // at 10 with 5 values leaves 2 values at 10 and puts 3 at 12, their pointer moved on by 2
  // floats.
  const auto next = runs.lower_bound(position);
  if (next == runs.begin()) return;
  auto& [first, head] = *std::prev(next);
  if (position - first >= head.count) return;
  // The copy must come before the head is cut, since the tail's count is worked out from the full
  // one. The tail keeps the head's `first`, so from here on only the map key tells where a run
  // begins.
  Run tail = head;
  head.count = static_cast<std::uint32_t>(position - first);
  tail.count -= head.count;
  tail.values += std::size_t{head.count} * sizeof(float);
  runs.emplace_hint(next, position, tail);
}

/// Where runs overlap, the later one counts.
std::map<std::int64_t, Run> MapRuns(const PKT_BUFFER_INFO& blob, const Segment& segment) {
  std::map<std::int64_t, Run> runs;
  blob.ForEachRun(segment, [&](const Run& run) {
    if (run.count == 0) return;
    // Widened before the addition, so that a run near the top of the 32-bit range does not wrap.
    const std::int64_t end = std::int64_t{run.first} + run.count;
    // After both splits each mapped run lies wholly inside or wholly outside the new one, so the
    // erase takes exactly what is covered. With 10 values at 0 and then 4 at 3, the cuts at 3 and
    // 7 leave keys 0, 3 and 7, and the new run replaces the middle piece.
    SplitAt(runs, run.first);
    SplitAt(runs, end);
    runs.emplace_hint(runs.erase(runs.lower_bound(run.first), runs.lower_bound(end)), run.first,
                      run);
  });
  return runs;
}

template <class Entry, class LeftOut>
_kv_data_peak SumCentroids(double low, double high, const Segment& segment, std::size_t count,
                           const LeftOut& leftOut, std::uint32_t none) {
  const std::size_t first = FindCentroidsLowerBound<Entry>(low, segment);
  return SumWindow<Entry>(low, high, segment, first, count, leftOut, none);
}

/// As `GetIntensitySumFromCentroids`, among the segment's first `count`, but for the centroids
/// whose number across all segments `leftOut` gives true. Where no centroid is above 0, the
/// position is `none`.
template <class LeftOut>
_kv_data_peak SumFirstCentroids(const PKT_BUFFER_INFO& blob, double low, double high, int segment,
                                int count, const LeftOut& leftOut, std::uint32_t none = 0) {
  const _kv_data_peak empty = {.extra = {.word = none}};
  const Segment* found = blob.FindSegment(segment);
  if (found == nullptr) return empty;
  // A `count` beyond the stored centroids is cut to them. Zero and negative counts must return on
  // the next line, before the conversion to `std::size_t` makes a negative one huge.
  count = std::min(count, static_cast<int>(found->centroidCount));
  if (count <= 0) return empty;
  return blob.wideCentroids ? SumCentroids<WideCentroid>(low, high, *found, count, leftOut, none)
                            : SumCentroids<NarrowCentroid>(low, high, *found, count, leftOut, none);
}

}  // namespace

// The order of initialization matters: the base takes the fetched bytes, `m_blob` is parsed from
// `Stored()`, and the excluded bits come from the parsed header. `m_blob` must therefore stay
// declared before `m_excludedBits`.
CKRFTBasePackets::CKRFTBasePackets(const PacketSource& source, std::int64_t position, int count,
                                   int inclRefPeaks, BlobRules rules)
    : CPeakPackets(0, FetchBlob(source, position, count), source.file),
      m_blob(CreatePktBufferInfos(Stored(), rules)),
      m_excludedBits(ExcludedBits(m_blob.header, inclRefPeaks != 0)) {
  SetNumberOfSegments(static_cast<int>(m_blob.segments.size()));
}

// Adds up in 64 bits and saturates at the end. Last indexes of 100 and 200 give 300 here, whereas
// `GridSize` gives 101 and 201, because it counts index 0 too.
int CKRFTBasePackets::GetNrOfProfilePeaks() const {
  std::int64_t points = 0;
  for (const Segment& segment : m_blob.segments) points += segment.grid.lastIndex;
  return SaturatingCast<int>(points);
}

int CKRFTBasePackets::CentroidCount(int segment) const {
  const Segment* found = m_blob.FindSegment(segment);
  return found != nullptr ? static_cast<int>(found->centroidCount) : 0;
}

int CKRFTBasePackets::GridSize(int segment) const {
  const Segment* found = m_blob.FindSegment(segment);
  return found != nullptr ? SaturatingCast<int>(std::int64_t{found->grid.lastIndex} + 1) : 0;
}

_kv_data_peak CKRFTBasePackets::GetCentroidPeak(int index, int segment) const {
  // This tests the segment as well: one that does not exist has 0 centroids, so no index passes
  // and `segments` is not indexed with it.
  if (index < 0 || index >= CentroidCount(segment)) return {};
  const Segment& found = m_blob.segments[segment];
  return m_blob.wideCentroids ? PointOf(CentroidAt<WideCentroid>(found, index))
                              : PointOf(CentroidAt<NarrowCentroid>(found, index));
}

double CKRFTBasePackets::ProfileValue(std::int64_t position, int segment) const {
  // Maps are made in segment order up to the one asked for, so a first call for segment 2 also
  // makes those of 0 and 1. `segment` must be one of the blob's, which callers check with
  // `FindSegment`.
  while (m_runs.size() <= static_cast<std::size_t>(segment)) {
    m_runs.push_back(MapRuns(m_blob, m_blob.segments[m_runs.size()]));
  }
  // As runs do not overlap, only the last one beginning at or before `position` can hold it. With
  // 3 values each at 0 and 7, position 8 reads the second value of the later run, and position 5
  // falls in the gap and gives 0.
  const auto next = m_runs[segment].upper_bound(position);
  if (next == m_runs[segment].begin()) return 0;
  const auto& [first, run] = *std::prev(next);
  return position - first < run.count ? run.Value(position - first) : 0;
}

_kv_data_peak CKRFTBasePackets::GetProfilePeak(int index, int segment) const {
  const Segment* found = m_blob.FindSegment(segment);
  if (found == nullptr) return {};
  // Runs count from 0 where the grid counts from 1, so index 5 takes the value at run position 4
  // but the mass at grid index 5.
  return {.intensity = ProfileValue(std::int64_t{index} - 1, segment),
          .mass = found->grid.At(index)};
}

_kv_data_peak CKRFTBasePackets::GetIntensitySumFromCentroids(double low, double high,
                                                             int segment) const {
  return SumFirstCentroids(m_blob, low, high, segment, CentroidCount(segment),
                           HasExcludedWord(m_blob, m_excludedBits));
}

int CKRFTBasePackets::LargestCentroidIn(double low, double high, int segment) const {
  // Position 0 is a real answer, so the default `none` of 0 could not be told from the first
  // centroid.
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  const std::uint32_t largest =
      SumFirstCentroids(m_blob, low, high, segment, CentroidCount(segment),
                        HasExcludedWord(m_blob, m_excludedBits), kNone)
          .extra.word;
  return largest == kNone ? -1 : static_cast<int>(largest);
}

// The decoder's rules, so that both find the same blobs sound.
CKRCentPackets::CKRCentPackets(ByteView view, std::int64_t position, int count, const File* file,
                               std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePackets({view, file, fileBase}, position, count, inclRefPeaks, {}),
      m_keepReferencePeaks(inclRefPeaks != 0) {}

_kv_data_peak CKRCentPackets::GetPeak(int index, int segment) const {
  return GetCentroidPeak(index, segment);
}

const DroppedCentroids& CKRCentPackets::Dropped() const {
  if (!m_dropped) m_dropped.emplace(Blob(), m_keepReferencePeaks);
  return *m_dropped;
}

bool CKRCentPackets::IsDropped(int index, int segment) const {
  if (index < 0 || index >= CentroidCount(segment)) return false;
  // Dropped centroids are numbered across all segments: index 3 of a segment whose first centroid
  // is number 40 is looked up as 43.
  return Dropped().Contains(Blob().segments[segment].firstCentroid +
                            static_cast<std::size_t>(index));
}

_kv_data_peak CKRCentPackets::GetIntensitySum(double low, double high, int segment,
                                              int count) const {
  // The set is bound once, outside the predicate, so that the check whether it has been made is
  // not repeated for each centroid.
  const auto isDropped = [&dropped = Dropped()](std::size_t number) {
    return dropped.Contains(number);
  };
  _kv_data_peak sum = SumFirstCentroids(Blob(), low, high, segment, count, isDropped);
  sum.extra.word = 0;  // Only the FT formats report a position.
  return sum;
}

CKRProfPackets::CKRProfPackets(ByteView view, std::int64_t position, int count, const File* file,
                               std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePackets({view, file, fileBase}, position, count, inclRefPeaks, {}) {
  SetPointCount(CountMassGridPoints(Blob()));
}

_kv_data_peak CKRProfPackets::GetPeak(int index, int segment) const {
  return GetProfilePeak(index, segment);
}

CFTCentPackets::CFTCentPackets(ByteView view, std::int64_t position, int count, const File* file,
                               std::int64_t fileBase, int inclRefPeaks)
    : CKRFTBasePackets({view, file, fileBase}, position, count, inclRefPeaks,
                       {.allowRunOffsets = true}) {}

_kv_data_peak CFTCentPackets::GetPeak(int index, int segment) const {
  return GetCentroidPeak(index, segment);
}

// `count` has no effect here: the sum covers all the segment's centroids, unlike that of
// `CKRCentPackets`.
_kv_data_peak CFTCentPackets::GetIntensitySum(double low, double high, int segment,
                                              int /*count*/) const {
  return GetIntensitySumFromCentroids(low, high, segment);
}

CFTProfPackets::CFTProfPackets(ByteView view, std::int64_t position, int count,
                               const CScanEvent* event, const File* file, std::int64_t fileBase,
                               int inclRefPeaks)
    : CKRFTBasePackets({view, file, fileBase}, position, count, inclRefPeaks,
                       {.allowRunOffsets = true}),
      m_calibration(Calibration::Of(event)) {
  // Checked at construction, so that later lookups need not test the grid's length.
  for (const Segment& segment : Blob().segments) {
    if (segment.grid.lastIndex > kMaxFrequencyIndex) ThrowCorrupt("an FT grid is impossibly long");
  }
}

_kv_data_peak CFTProfPackets::GetPeak(int index, int segment) const {
  return GetProfilePeak(index, segment);
}

// Unlike the base version, this asks for the run value at `index` itself, not one before it, and
// passes the grid's value through the calibration to get a mass. A segment without runs gives a
// zero point, mass included, where the base would still give the grid's mass.
_kv_data_peak CFTProfPackets::GetProfilePeak(int index, int segment) const {
  const Segment* found = Blob().FindSegment(segment);
  if (found == nullptr || found->runs == nullptr) return {};
  return {.intensity = ProfileValue(index, segment),
          .mass = m_calibration.MassAt(found->grid.At(index))};
}

_kv_data_peak CFTProfPackets::GetIntensitySum(double low, double high, int segment,
                                              int /*count*/) const {
  return GetIntensitySumFromCentroids(low, high, segment);
}

}  // namespace Vexmoor

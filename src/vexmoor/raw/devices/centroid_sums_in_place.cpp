/*
 * Sums mass windows over the centroids of one scan, straight from the mapped stream. `Sum` checks
 * the blob's place and length, parses its segments, then runs `SumSegment` on each with the entry
 * type that the blob uses. The searches and sums are members, so their memory serves again for the
 * next scan, and a new call overwrites the last results.
 */
#include "vexmoor/raw/devices/centroid_sums_in_place.h"

#include <bit>

namespace Vexmoor::detail {

using namespace KRFTPktSupport;

bool CentroidSumsInPlace::Sum(const _kv_scan_index& index, std::span<const Window> windows) {
  const std::int64_t size = index.NumberOfPackets;
  const std::int64_t position = index.DataOffset;
  const auto streamSize = static_cast<std::int64_t>(m_stream.size());
  if (size < std::int64_t{sizeof(PKT_HEADER)} || size > kMaxExpectedBlobSize) return false;
  // Subtracting from the stream size, once the position is known to lie within it, cannot overflow
  // as adding position and size could.
  if (position < 0 || position > streamSize || size > streamSize - position) return false;
  const ByteView blob =
      m_stream.subspan(static_cast<std::size_t>(position), static_cast<std::size_t>(size));
  if (LoadUnaligned<PKT_HEADER>(blob.data()).BlobSize() != blob.size()) return false;

  m_blob = CreatePktBufferInfos(blob, {.allowRunOffsets = true}, std::move(m_blob.segments));
  m_sums.resize(windows.size() * m_blob.segments.size());
  for (std::size_t segment = 0; segment < m_blob.segments.size(); ++segment) {
    m_blob.wideCentroids ? SumSegment<WideCentroid>(segment, windows)
                         : SumSegment<NarrowCentroid>(segment, windows);
  }
  return true;
}

// As in `CentroidWindowSums`: the searches take turns, for each step waits for the one before it.
template <class Entry>
void CentroidSumsInPlace::SumSegment(std::size_t segment, std::span<const Window> windows) {
  const Segment stored = m_blob.segments[segment];
  const std::size_t count = stored.centroidCount;
  m_searches.assign(windows.size(), {0, count});
  // For 5 centroids, bit_width(6) - 1 gives 2 rounds; `Finish` below takes the last comparison.
  for (auto steps = std::bit_width(count + 1) - 1; steps > 0; --steps) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      m_searches[i].Step(IsBelow<Entry>(windows[i].low, stored));
    }
  }

  const std::uint32_t excluded = ExcludedBits(m_blob.header, m_keepReferencePeaks);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const auto [low, high] = windows[i];
    const std::size_t first = m_searches[i].Finish(IsBelow<Entry>(low, stored));
    // Sums lie window by window, as `Of` expects: with 3 segments, window 2 and segment 1 go to
    // element 7.
    m_sums[i * m_blob.segments.size() + segment] =
        SumWindow<Entry>(low, high, m_blob, stored, first, count, excluded);
  }
}

}  // namespace Vexmoor::detail

#include "vexmoor/packets/krft/window_sums.h"

#include <algorithm>
#include <array>
#include <bit>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor::detail {

using namespace KRFTPktSupport;

namespace {

/// How much of a blob a sum looks at: its centroids and, if any are to be left out, their flags.
std::size_t BytesNeeded(PKT_HEADER header, bool keepReferencePeaks) {
  if (ExcludedBits(header, keepReferencePeaks) == 0) header.peakFlagWords = 0;
  header.resolutionWords = header.noiseWords = header.trailingWords = 0;
  return header.BlobSize();
}

}  // namespace

CentroidWindowSums::CentroidWindowSums(const File& file, std::int64_t fileBase,
                                       bool keepReferencePeaks)
    : m_file(&file),
      m_size(file.Size()),
      m_fileBase(fileBase),
      m_keepReferencePeaks(keepReferencePeaks) {}

CentroidWindowSums::CentroidWindowSums(ByteView stream, bool keepReferencePeaks)
    : m_stream(stream), m_size(stream.size()), m_keepReferencePeaks(keepReferencePeaks) {}

bool CentroidWindowSums::Sum(const _kv_scan_index& index, std::span<const Window> windows) {
  if (!Fetch(index)) return false;
  m_sums.resize(windows.size() * m_blob.segments.size());
  // Without peak-flag words no centroid is left out. A run's blobs mostly share their flags.
  if (m_blob.header.flags != m_flagsSeen) {
    m_flagsSeen = m_blob.header.flags;
    m_excludedByFlags = ExcludedBits(m_blob.header, m_keepReferencePeaks);
  }
  m_excluded = m_blob.PeakFlagCount() == 0 ? 0 : m_excludedByFlags;
  for (std::size_t segment = 0; segment < m_blob.segments.size(); ++segment) {
    m_blob.wideCentroids ? SumSegment<WideCentroid>(segment, windows)
                         : SumSegment<NarrowCentroid>(segment, windows);
  }
  return true;
}

bool CentroidWindowSums::Fetch(const _kv_scan_index& index) {
  const auto size = static_cast<std::size_t>(index.NumberOfPackets);
  const auto position = static_cast<std::uint64_t>(AddPositions(m_fileBase, index.DataOffset));
  if (size < sizeof(PKT_HEADER) || size > kMaxExpectedBlobSize) return false;
  if (position > m_size || size > m_size - position) return false;
  if (m_file) return FetchFromFile(position, size, index.NumberOfPackets);

  const ByteView blob = m_stream.subspan(position, size);
  if (LoadAt<PKT_HEADER>(blob, 0).BlobSize() != size) return false;
  RefillPktBufferInfos(blob, {.allowRunOffsets = true}, m_blob);
  return true;
}

bool CentroidWindowSums::FetchFromFile(std::uint64_t position, std::size_t size,
                                       std::int64_t stored) {
  if (m_room.size() < size) m_room.resize(size);
  const MutableByteView blob = std::span(m_room).first(size);

  // A second read costs as much as many kilobytes do, so the guess is a little generous.
  constexpr std::size_t kMargin = 512;
  const auto share = static_cast<std::size_t>(m_shareNeeded * static_cast<double>(stored));
  const std::size_t guess = std::min(share + kMargin, size);
  m_file->ReadExactAt(position, blob.first(guess));
  const auto header = LoadAt<PKT_HEADER>(blob, 0);
  if (header.BlobSize() != size) return false;

  const std::size_t needed = BytesNeeded(header, m_keepReferencePeaks);
  if (needed > guess) m_file->ReadExactAt(position + guess, blob.first(needed).subspan(guess));
  m_shareNeeded = static_cast<double>(needed) / static_cast<double>(stored);
  RefillPktBufferInfos(blob, {.allowRunOffsets = true}, m_blob);
  return true;
}

template <class Entry>
void CentroidWindowSums::SumSegment(std::size_t segment, std::span<const Window> windows) {
  const Segment& stored = m_blob.segments[segment];
  const std::size_t count = stored.centroidCount;
  const std::size_t segments = m_blob.segments.size();
  const auto leftOut = HasExcludedWord(m_blob, m_excluded);
  if (windows.size() == 1) {
    const auto [low, high] = windows.front();
    const std::size_t first = FindCentroidsLowerBound<Entry>(low, stored);
    m_sums[segment] = SumWindow<Entry>(low, high, stored, first, count, leftOut);
    return;
  }

  m_firsts.resize(windows.size());
  constexpr std::size_t kGroup = 8;
  if (windows.size() > kGroup) {
    SearchAll<Entry>(stored, windows);
  } else if (!windows.empty()) {
    SearchGroup<Entry, kGroup>(stored, windows, m_firsts);
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const auto [low, high] = windows[i];
    m_sums[i * segments + segment] =
        SumWindow<Entry>(low, high, stored, m_firsts[i], count, leftOut);
  }
}

// Each step of a search waits for the one before it, so the searches take turns: while one waits
// for its centroid, the others' are fetched. With many windows, more of them wait at once than
// groups would let. So many steps are what the shortest search takes.
template <class Entry>
void CentroidWindowSums::SearchAll(const Segment& stored, std::span<const Window> windows) {
  const std::size_t count = stored.centroidCount;
  m_searches.assign(windows.size(), {0, count});
  for (auto steps = std::bit_width(count + 1) - 1; steps > 0; --steps) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      m_searches[i].Step(IsBelow<Entry>(windows[i].low, stored));
    }
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    m_firsts[i] = m_searches[i].Finish(IsBelow<Entry>(windows[i].low, stored));
  }
}

// A few windows take turns as above, and their searches stay in registers. A group that is not
// full searches its last window again.
template <class Entry, std::size_t kWidth>
void CentroidWindowSums::SearchGroup(const Segment& stored, std::span<const Window> windows,
                                     std::span<std::size_t> firsts) {
  const std::size_t count = stored.centroidCount;
  std::array<double, kWidth> lows;
  std::array<Bisection, kWidth> searches;
  for (std::size_t i = 0; i < kWidth; ++i) {
    lows[i] = windows[std::min(i, windows.size() - 1)].low;
    searches[i] = {0, count};
  }
  for (auto steps = std::bit_width(count + 1) - 1; steps > 0; --steps) {
    for (std::size_t i = 0; i < kWidth; ++i) searches[i].Step(IsBelow<Entry>(lows[i], stored));
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    firsts[i] = searches[i].Finish(IsBelow<Entry>(lows[i], stored));
  }
}

}  // namespace Vexmoor::detail

#include "vexmoor/packets/krft/window_sums.h"

#include <algorithm>
#include <array>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/partition_point.h"

namespace Vexmoor::detail {

using namespace KRFTPktSupport;

namespace {

/// Where a blob's peak-flag words begin: after its centroids, and after all that locating them
/// looks at.
std::size_t FlagsAt(PKT_HEADER header) {
  header.peakFlagWords = header.resolutionWords = header.noiseWords = header.trailingWords = 0;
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
  m_flagsLookedAt = 0;
  m_flagsMissing = false;
  SumSegments(windows);
  // The sums looked for a flag that was not fetched: with all of them, they are summed afresh.
  if (m_flagsMissing) {
    FetchRemainingFlags();
    m_flagsMissing = false;
    SumSegments(windows);
  }
  const std::size_t needed = m_flagsAt + m_flagsLookedAt * kWordSize;
  m_shareNeeded = static_cast<double>(needed) / static_cast<double>(index.NumberOfPackets);
  return true;
}

void CentroidWindowSums::SumSegments(std::span<const Window> windows) {
  for (std::size_t segment = 0; segment < m_blob.segments.size(); ++segment) {
    m_blob.wideCentroids ? SumSegment<WideCentroid>(segment, windows)
                         : SumSegment<NarrowCentroid>(segment, windows);
  }
}

bool CentroidWindowSums::Fetch(const _kv_scan_index& index) {
  const auto size = static_cast<std::size_t>(index.NumberOfPackets);
  const auto position = static_cast<std::uint64_t>(AddPositions(m_fileBase, index.DataOffset));
  if (size < sizeof(PKT_HEADER) || size > kMaxExpectedBlobSize) return false;
  if (position > m_size || size > m_size - position) return false;
  if (m_file) {
    if (!FetchFromFile(position, size, index.NumberOfPackets)) return false;
  } else {
    const ByteView blob = m_stream.subspan(position, size);
    const auto header = LoadAt<PKT_HEADER>(blob, 0);
    if (header.BlobSize() != size) return false;
    RefillPktBufferInfos(blob, {.allowRunOffsets = true}, m_blob);
    m_flagsAt = FlagsAt(header);
    m_flagsInHand = m_blob.PeakFlagCount();
  }
  // Without peak-flag words no centroid is left out. A run's blobs mostly share their flags.
  if (m_blob.header.flags != m_flagsSeen) {
    m_flagsSeen = m_blob.header.flags;
    m_excludedByFlags = ExcludedBits(m_blob.header, m_keepReferencePeaks);
  }
  m_excluded = m_blob.PeakFlagCount() == 0 ? 0 : m_excludedByFlags;
  return true;
}

// The first read takes as much of the blob as the last sums looked at, and a little more: a second
// read costs as much as many kilobytes do. Where there is a flag word for each centroid, sums look
// at those of the centroids in their windows alone, and those of a window lie where they lay in
// the scan before, more or less; other flag words are searched, all of them.
bool CentroidWindowSums::FetchFromFile(std::uint64_t position, std::size_t size,
                                       std::int64_t stored) {
  if (m_room.size() < size) m_room.resize(size);
  const MutableByteView blob = std::span(m_room).first(size);

  constexpr std::size_t kMargin = 512;
  const auto share = static_cast<std::size_t>(m_shareNeeded * static_cast<double>(stored));
  std::size_t fetched = std::min(share + kMargin, size);
  m_file->ReadExactAt(position, blob.first(fetched));
  const auto header = LoadAt<PKT_HEADER>(blob, 0);
  if (header.BlobSize() != size) return false;

  m_position = position;
  m_flagsAt = FlagsAt(header);
  if (fetched < m_flagsAt) {
    const std::size_t wanted = std::min(m_flagsAt + kMargin, size);
    m_file->ReadExactAt(position + fetched, blob.first(wanted).subspan(fetched));
    fetched = wanted;
  }
  RefillPktBufferInfos(blob, {.allowRunOffsets = true}, m_blob);
  m_flagsInHand = std::min<std::size_t>((fetched - m_flagsAt) / kWordSize, m_blob.PeakFlagCount());
  return true;
}

void CentroidWindowSums::FetchRemainingFlags() {
  const std::size_t from = m_flagsAt + m_flagsInHand * kWordSize;
  const std::size_t end = m_flagsAt + m_blob.PeakFlagCount() * kWordSize;
  m_file->ReadExactAt(m_position + from, std::span(m_room).first(end).subspan(from));
  m_flagsInHand = m_blob.PeakFlagCount();
}

// Tells by its number whether a centroid is left out of the sums, as `HasExcludedWord` does, from
// the flags in hand. One that they cannot tell is kept, and noted as missing.
[[gnu::always_inline]] inline bool CentroidWindowSums::IsLeftOut(std::size_t number) {
  if (m_excluded == 0) return false;
  if (number < m_flagsInHand) {
    const std::uint32_t word = m_blob.PeakFlagWord(number);
    if ((word & kCentroidNumberBits) == number) {
      m_flagsLookedAt = std::max(m_flagsLookedAt, number + 1);
      return (word & m_excluded) != 0;
    }
  }
  // Flag words that do not follow their centroids one for one are searched, all of them.
  if (m_flagsInHand < m_blob.PeakFlagCount()) {
    m_flagsMissing = true;
    return false;
  }
  m_flagsLookedAt = m_flagsInHand;
  return (FindPeakFlagWord(m_blob, number) & m_excluded) != 0;
}

template <class Entry>
void CentroidWindowSums::SumSegment(std::size_t segment, std::span<const Window> windows) {
  const Segment& stored = m_blob.segments[segment];
  const std::size_t count = stored.centroidCount;
  const std::size_t segments = m_blob.segments.size();
  const auto leftOut = [this](std::size_t number) { return IsLeftOut(number); };
  if (windows.size() == 1) {
    const auto [low, high] = windows.front();
    const std::size_t first = SearchOne<Entry>(low, stored);
    m_sums[segment] = SumWindow<Entry>(low, high, stored, first, count, leftOut);
    return;
  }

  m_firsts.resize(windows.size());
  constexpr std::size_t kGroup = 8;
  if (windows.size() > kGroup) {
    m_searches.Find<Entry>(stored, windows, m_firsts);
  } else if (!windows.empty()) {
    SearchGroup<Entry, kGroup>(stored, windows, m_firsts);
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const auto [low, high] = windows[i];
    m_sums[i * segments + segment] =
        SumWindow<Entry>(low, high, stored, m_firsts[i], count, leftOut);
  }
}

// A chromatogram searches for the same mass in scan after scan, and the scans of a run are alike,
// so a search mostly takes the turns that it took the scan before. Guessed right, the processor
// fetches the centroids of the next steps before it has compared the first: with many scans, their
// centroids are seldom in its cache, and a search without branches would wait for each in turn.
template <class Entry>
std::size_t CentroidWindowSums::SearchOne(double low, const Segment& stored) {
  return PartitionPoint(0, stored.centroidCount, IsBelow<Entry>(low, stored));
}

// A few windows take turns, as many do in `ManySearches::Way::InTurns`, and their searches stay
// in registers. A group that is not full searches its last window again.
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
  for (auto steps = Bisection::CommonSteps(count); steps > 0; --steps) {
    for (std::size_t i = 0; i < kWidth; ++i) searches[i].Step(IsBelow<Entry>(lows[i], stored));
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    firsts[i] = searches[i].Finish(IsBelow<Entry>(lows[i], stored));
  }
}

}  // namespace Vexmoor::detail

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vexmoor/packets/krft/centroid_search.h"
#include "vexmoor/packets/krft/many_searches.h"
#include "vexmoor/packets/scan_index.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor::detail {

/// Sums mass windows in one scan of FT centroids after another, as `CFTCentPackets` would.
///
/// A chromatogram of a large file spends its time fetching bytes and waiting for comparisons. So
/// this looks at a blob only as far as the sums need it, and searches for all windows at once.
class CentroidWindowSums {
 public:
  using Window = KRFTPktSupport::MassWindow;

  /// The packet stream begins at `fileBase` of `file`, which must outlive the object. Each blob
  /// is read as far as the sums look at it.
  CentroidWindowSums(const File& file, std::int64_t fileBase, bool keepReferencePeaks);
  /// The packet stream is `stream`, from its first byte, which must outlive the object. Nothing
  /// is copied: the sums touch only the bytes that they look at.
  CentroidWindowSums(ByteView stream, bool keepReferencePeaks);

  /// False when the blob is not where or as long as `index` says; what to make of it is then for a
  /// reader to decide. Throws `CFileException`, and `CCorruptFileException` when the blob is
  /// damaged.
  bool Sum(const _kv_scan_index& index, std::span<const Window> windows);

  /// What the last scan has in `count` windows from `first` on: for each, a sum for every segment.
  std::span<const _kv_data_peak> Of(std::size_t first, std::size_t count) const {
    const std::size_t segments = m_blob.segments.size();
    return std::span(m_sums).subspan(first * segments, count * segments);
  }

 private:
  bool Fetch(const _kv_scan_index& index);
  bool FetchFromFile(std::uint64_t position, std::size_t size, std::int64_t stored);
  void FetchRemainingFlags();
  bool IsLeftOut(std::size_t number);
  void SumSegments(std::span<const Window> windows);
  template <class Entry>
  void SumSegment(std::size_t segment, std::span<const Window> windows);
  template <class Entry>
  static std::size_t SearchOne(double low, const KRFTPktSupport::Segment& stored);
  template <class Entry, std::size_t kWidth>
  static void SearchGroup(const KRFTPktSupport::Segment& stored, std::span<const Window> windows,
                          std::span<std::size_t> firsts);

  const File* m_file = nullptr;  ///< Null when the stream is in view.
  ByteView m_stream;
  std::uint64_t m_size;  ///< Of the file, or of the stream in view.
  std::int64_t m_fileBase = 0;
  bool m_keepReferencePeaks;
  /// Of the last blob's bytes, the share that its sums looked at; the next is likely to be of the
  /// same make.
  double m_shareNeeded = 1;

  // The scan at hand. Read from a file, the blocks that no sum looks at have their room, but are
  // not fetched, and nor are the peak-flag words after the last that the sums are expected to need.
  std::vector<std::byte> m_room;
  std::uint64_t m_position = 0;  ///< Of the blob in the file.
  KRFTPktSupport::PKT_BUFFER_INFO m_blob;
  std::size_t m_flagsAt = 0;                ///< Where its peak-flag words begin in it.
  std::size_t m_flagsInHand = 0;            ///< Of them, from the first.
  std::size_t m_flagsLookedAt = 0;          ///< One past the last that the sums read.
  bool m_flagsMissing = false;              ///< The sums needed one that was not in hand.
  KRFTPktSupport::ManySearches m_searches;  ///< For more windows than a group holds.
  std::vector<std::size_t> m_firsts;        ///< Where each window's centroids begin.
  /// The peak-flag bits that leave a centroid out of this scan's sums.
  std::uint32_t m_excluded = 0;
  Maybe<std::uint32_t> m_flagsSeen;  ///< Of the blob that last set the next.
  std::uint32_t m_excludedByFlags = 0;
  std::vector<_kv_data_peak> m_sums;
};

}  // namespace Vexmoor::detail

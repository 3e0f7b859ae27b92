// The window sums of FT centroids, for a packet stream that is mapped.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "vexmoor/packets/krft/window_sums.h"

namespace Vexmoor::detail {

/// Sums mass windows in one scan of FT centroids after another, as `CentroidWindowSums` does, but
/// where the blobs lie in memory: nothing is copied, and only the pages that the searches and sums
/// look at are touched.
class CentroidSumsInPlace {
 public:
  using Window = CentroidWindowSums::Window;

  /// `stream` is the packet stream from its first byte; it must outlive the object.
  CentroidSumsInPlace(ByteView stream, bool keepReferencePeaks)
      : m_stream(stream), m_keepReferencePeaks(keepReferencePeaks) {}

  /// False when the blob is not where or as long as `index` says; a reader then decides what to
  /// make of it. Throws `CCorruptFileException` when the blob is damaged.
  bool Sum(const _kv_scan_index& index, std::span<const Window> windows);

  /// What the last scan has in `count` windows from `first` on: for each, a sum for every segment.
  std::span<const _kv_data_peak> Of(std::size_t first, std::size_t count) const {
    const std::size_t segments = m_blob.segments.size();
    return std::span(m_sums).subspan(first * segments, count * segments);
  }

 private:
  template <class Entry>
  void SumSegment(std::size_t segment, std::span<const Window> windows);

  ByteView m_stream;
  bool m_keepReferencePeaks;
  KRFTPktSupport::PKT_BUFFER_INFO m_blob;
  std::vector<KRFTPktSupport::Bisection> m_searches;
  std::vector<_kv_data_peak> m_sums;
};

}  // namespace Vexmoor::detail

/*
 * Finds the bytes of one PDA scan by arithmetic on index records. A scan number becomes a place in
 * the index, and the record before that place tells where the scan begins. `Bind` must come first,
 * since without an index no scan is found.
 */
#include "vexmoor/raw/streams/moving_peaks_window.h"

#include "vexmoor/packets/packet_factory.h"
#include "vexmoor/packets/uv/profile_index.h"
#include "vexmoor/raw/streams/scan_header.h"

namespace Vexmoor {

void CMovingPeaksWindow::Bind(ByteView stream, const CUVScanHeader* index, WORD revision,
                              int firstScan) {
  m_stream = stream;
  m_index = index;
  m_revision = revision;
  m_firstScan = firstScan;
}

int CMovingPeaksWindow::ScanIndexOf(int scanNumber) const {
  // Widened before the subtraction, so that it cannot overflow. With a first scan of 5, scan 7 is
  // at index 2.
  const std::int64_t index = std::int64_t{scanNumber} - m_firstScan;
  return m_index && index >= 0 && index < m_index->NumElements() ? static_cast<int>(index) : -1;
}

// Unsigned, so that whatever a damaged record holds gives a position that the callers can refuse.
std::uint64_t CMovingPeaksWindow::StartOf(int index) const {
  if (index == 0) return 0;
  // `DataOffset` is where that scan's index entries begin, behind its readings. At 1000 with 3
  // entries of, say, 12 bytes, the next scan starts at 1036.
  const _kv_uv_scan_index before = (*m_index)[index - 1];
  const int entrySize = IsAnalogProfile(before.PacketType, before, m_stream, m_revision)
                            ? CAQRProfIndex::SizeFromRevision(m_revision)
                            : CASRProfIndex::SizeFromRevision(m_revision);
  const std::int64_t entries = std::int64_t{before.NumberOfPackets} * entrySize;
  return static_cast<std::uint64_t>(before.DataOffset) + static_cast<std::uint64_t>(entries);
}

ByteView CMovingPeaksWindow::ScanPointer(int scanNumber) const {
  const int index = ScanIndexOf(scanNumber);
  if (index < 0) return {};
  const std::uint64_t begin = StartOf(index);
  // For the last scan this asks for `NumElements`, which still reads only the last record.
  const std::uint64_t end = StartOf(index + 1);
  return begin <= end && end <= m_stream.size() ? m_stream.subspan(begin, end - begin) : ByteView();
}

int CMovingPeaksWindow::ScanSize(int scanNumber) const {
  const int index = ScanIndexOf(scanNumber);
  return index < 0 ? -1 : static_cast<int>(StartOf(index + 1) - StartOf(index));
}

std::int64_t CMovingPeaksWindow::IndexOffsetInScan(int scanNumber, std::int64_t dataOffset) const {
  const int index = ScanIndexOf(scanNumber);
  if (index < 0) return kNoOffset;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(dataOffset) - StartOf(index));
}

}  // namespace Vexmoor

/*
 * Writes scans into the stream, and packs points or raw scans for callers. Points from
 * `put_packet` gather unpacked in the pending block, and `WriteData` packs them for the current
 * type; packets that are ready go through `WriteInstData`. Index entries wait in `m_entries` until
 * they are appended behind the readings. `m_scanStart` stays at the scan's beginning until
 * `EndScan` succeeds, so `BeginScan` can go back to it.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "vexmoor/raw/streams/peak_data.h"
#include "vexmoor/scan/scan_writers.h"

namespace Vexmoor {
namespace {

/// Hands `writer` to the caller, with the size of what it packed.
CDataPktBase* HandOver(std::unique_ptr<CDataPktBase> writer, int* bytes) {
  if (!writer) return nullptr;
  // Sizes are passed on as `int`. The test comes before `release`, so the writer is still freed
  // when this throws.
  if (writer->Stored().size() > std::numeric_limits<int>::max()) {
    throw std::invalid_argument("The scan is too large to be stored.");
  }
  if (bytes) *bytes = static_cast<int>(writer->Stored().size());
  return writer.release();
}

bool AreValid(const _kv_data_peak* peaks, int count) { return count == 0 || (count > 0 && peaks); }

}  // namespace

int CPeakData::OnCreate(DWORD start) {
  CReadWrite::OnCreate(0, start);
  m_scanStart = m_currentStart = start;
  return 1;
}

int CPeakData::OnCreate(const CString& path, int createTemporary) {
  m_window.reset();
  m_scanStart = m_currentStart = 0;
  return CReadWrite::OnCreate(path, createTemporary) != 0;
}

void CPeakData::BeginScan(int packetType) {
  m_packetType = packetType;
  m_oddPoint.reset();
  m_entries.clear();
  m_entryCount = 0;
  // Channel samples are found by counting from the stream's start, so nothing may lie between them.
  m_currentStart = m_scanStart;
  // Moving the end back gives up an unfinished scan. If the last complete one ended at 400 and 120
  // bytes followed, the new scan starts at 400 again.
  EndPosition(m_scanStart);
}

std::optional<CPeakData::WrittenScan> CPeakData::EndScan() {
  // Read now, because `WriteIndices` sets the count back to 0.
  const int entries = m_entryCount;
  if (!PutOddPoint()) return std::nullopt;
  WriteIndices();
  // `WriteIndices` also returns 0 when nothing was queued, so entries that are still there are
  // what shows a failure.
  if (!m_entries.empty()) return std::nullopt;
  // Once queued entries are written, `m_currentStart` is where they begin, not where the readings
  // do.
  const WrittenScan scan = {.dataOffset = m_currentStart, .indexEntries = entries};
  CurrentStartOfData(NextStartOfData());
  return scan;
}

int CPeakData::put_packet(const _kv_data_peak* peaks, int count) {
  // The writer made without points only tests whether this packet type can be written.
  if (!AreValid(peaks, count) || !MakeWriter(m_packetType, {})) return 0;
  std::span<const _kv_data_peak> points(peaks, static_cast<std::size_t>(count));
  if (FormatOf(m_packetType) != PacketFormat::PairedCentroid) {
    // A centroid that still waits for its partner blocks points of any other format.
    return !m_oddPoint && PutPoints(points);
  }
  if (m_oddPoint && !points.empty()) {
    const std::array pair = {*m_oddPoint, points.front()};
    if (!PutPoints(pair)) return 0;
    m_oddPoint.reset();
    points = points.subspan(1);
  }
  // With one point waiting and four given, the waiting one is paired with the first, the next two
  // are written, and the fourth waits.
  if (!PutPoints(points.first(points.size() / 2 * 2))) return 0;
  if (points.size() % 2 != 0) m_oddPoint = points.back();
  return 1;
}

int CPeakData::PutPoints(std::span<const _kv_data_peak> points) {
  static_assert(kBufferRecords % 2 == 0, "A full block must not split a pair of centroids.");
  while (!points.empty()) {
    const MutableByteView room = PendingRoom();
    // A run longer than the room left is written in several parts.
    const std::size_t count = std::min(points.size(), room.size() / sizeof(_kv_data_peak));
    std::ranges::copy(std::as_bytes(points.first(count)), room.begin());
    if (!OnAdd(static_cast<int>(count), 1)) return 0;
    points = points.subspan(count);
  }
  return 1;
}

int CPeakData::PutOddPoint() {
  if (!m_oddPoint) return 1;
  // Only paired centroids leave a point waiting, so that format is used whatever `m_packetType` is
  // by now.
  const auto writer = MakeWriter(MakePacketType(PacketFormat::PairedCentroid), {&*m_oddPoint, 1});
  if (!OnWriteData(writer->BytePointer(), static_cast<int>(writer->Stored().size()), 1)) return 0;
  m_oddPoint.reset();
  return 1;
}

int CPeakData::WriteData(File* file) {
  // The pending bytes are the points that `PutPoints` copied in. They are packed for the type set
  // at this moment, so it must still be the scan's own.
  const ByteView pending = PendingRecords();
  const auto writer =
      MakeWriter(m_packetType, {reinterpret_cast<const _kv_data_peak*>(pending.data()),
                                pending.size() / sizeof(_kv_data_peak)});
  return writer ? writer->OnSave(file) : 0;
}

int CPeakData::WriteInstData(const void* data, int bytes, int count) {
  // Packed pairs cannot follow half a pair.
  return !m_oddPoint && OnWriteData(data, bytes, count);
}

int CPeakData::WriteInstIndex(const void* entry, int bytes) {
  const PacketTraits traits = TraitsOf(m_packetType);
  const bool hasEntries = traits.layout == PacketLayout::Segments;
  if (!entry || bytes <= 0 || (hasEntries && bytes % traits.packetSize != 0)) return 0;

  const bool isFirst = m_entries.empty();
  if (isFirst) m_firstEntryPosition = m_currentStart;
  // If a scan's segments start at 1000 and 1600, the first entry gets 1000 and the second 600.
  const std::int64_t position = isFirst ? m_currentStart : m_currentStart - m_firstEntryPosition;
  const auto* first = static_cast<const std::byte*>(entry);
  const auto queued = m_entries.insert(m_entries.end(), first, first + bytes);
  // Only the queued copy is changed; the caller's entry stays as it was.
  if (hasEntries) std::ranges::copy(BytesOf(position), queued + traits.dataPosOffset);
  // For types without entries of their own, the bytes are counted in units of a `CProfIndex`, and
  // a remainder is dropped.
  m_entryCount +=
      bytes / (hasEntries ? traits.packetSize : CProfIndex::SizeFromRevision(kCurrentRevision));
  m_currentStart = NextStartOfData();
  return 1;
}

int CPeakData::WriteIndices() {
  // Taken before the write, which moves the end past the entries.
  const std::int64_t position = NextStartOfData();
  if (!OnWriteData(m_entries.data(), static_cast<int>(m_entries.size()), m_entryCount)) return 0;
  m_currentStart = position;
  m_entries.clear();
  return std::exchange(m_entryCount, 0);
}

CDataPktBase* CPeakData::ConvertDataPeaks(const _kv_data_peak* peaks, int& count) const {
  // Samples have no scan of their own to be converted as; they go through `put_packet`.
  if (!AreValid(peaks, count) || TraitsOf(m_packetType).layout == PacketLayout::Samples) {
    return nullptr;
  }
  // `count` is read to make the writer, and only then overwritten with the packed size in bytes.
  return HandOver(MakeWriter(m_packetType, {peaks, static_cast<std::size_t>(count)}), &count);
}

CDataPktBase* CPeakData::ConvertRawScanIntoPackets(const CRawScan* scan, const CScanEvent* event,
                                                   int* bytes) const {
  // An FT profile is refused without `event`; the other formats can do without it.
  const bool lacksCalibration = FormatOf(m_packetType) == PacketFormat::FTProfile && !event;
  if (!scan || lacksCalibration || TraitsOf(m_packetType).layout == PacketLayout::Samples) {
    return nullptr;
  }
  return HandOver(MakeWriter(m_packetType, detail::ScanDataOf(*scan), event), bytes);
}

}  // namespace Vexmoor

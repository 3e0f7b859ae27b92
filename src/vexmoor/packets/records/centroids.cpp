/*
 * Decodes, packs and reads centroid scans in which each record stands for one point and carries
 * its own mass, so no scan event is needed. The decoders and packing constructors run whole scans
 * through the shared record loops, while the readers keep the stored bytes and decode a single
 * record for each `GetPeak`. The three formats differ in their record type; the high-resolution
 * one also treats reference and exception peaks specially.
 */
#include "vexmoor/packets/records/centroids.h"

#include <algorithm>
#include <utility>

#include "vexmoor/packets/records/layouts.h"

namespace Vexmoor {

using namespace detail;

CLrPkt::CLrPkt(ByteView view, std::int64_t offset, int count, const File* file,
               std::int64_t fileBase)
    : CDataPktBase(FetchRecords<LowResCentroid>({view, file, fileBase}, offset, count), file) {
  // The number of points follows from the size of the fetched bytes. The base class must therefore
  // hold them before this runs.
  AdoptPoints(DecodeRecords<LowResCentroid>(Stored()));
}

CLrPkt::CLrPkt(const _kv_data_peak* points, int count) : CDataPktBase(points, count) {
  AdoptStored(PackRecords<LowResCentroid>(Points()));
}

CLrPackets::CLrPackets(ByteView view, std::int64_t offset, int count, const File* file,
                       std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<LowResCentroid>({view, file, fileBase}, offset, count),
                   file) {}

_kv_data_peak CLrPackets::GetPeak(int index, int /*segment*/) const {
  // The index is checked first because `RecordOf` does no bounds check of its own; an index
  // without a point gives an all-zero peak.
  return HasPoint(index) ? RecordOf<LowResCentroid>(Stored(), index).Point() : _kv_data_peak{};
}

CLrPkt2::CLrPkt2(ByteView view, std::int64_t offset, int count, const File* file,
                 std::int64_t fileBase)
    : CDataPktBase(FetchRecords<LowResCentroid2>({view, file, fileBase}, offset, count), file) {
  AdoptPoints(DecodeRecords<LowResCentroid2>(Stored()));
}

CLrPkt2::CLrPkt2(const _kv_data_peak* points, int count) : CDataPktBase(points, count) {
  AdoptStored(PackRecords<LowResCentroid2>(Points()));
}

CLrPacket2::CLrPacket2(ByteView view, std::int64_t offset, int count, const File* file,
                       std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<LowResCentroid2>({view, file, fileBase}, offset, count),
                   file) {}

_kv_data_peak CLrPacket2::GetPeak(int index, int /*segment*/) const {
  return HasPoint(index) ? RecordOf<LowResCentroid2>(Stored(), index).Point() : _kv_data_peak{};
}

CHrPkt::CHrPkt(ByteView view, std::int64_t offset, int count, int keep, const File* file,
               std::int64_t fileBase)
    : CDataPktBase(FetchRecords<HighResCentroid>({view, file, fileBase}, offset, count), file) {
  PointArray points = DecodeRecords<HighResCentroid>(Stored());
  // Dropping peaks closes the gaps, so later points move down and the decoder may end with fewer
  // points than `count`. The stored records are left as they were.
  if (keep == 0) points.EraseIf([](const auto& point) { return IsReferenceOrException(point); });
  AdoptPoints(std::move(points));
}

CHrPkt::CHrPkt(const _kv_data_peak* points, int count) : CDataPktBase(points, count) {
  AdoptStored(PackRecords<HighResCentroid>(Points()));
}

CHrPackets::CHrPackets(ByteView view, std::int64_t offset, int count, int keep, const File* file,
                       std::int64_t fileBase)
    : CPeakPackets(count, FetchRecords<HighResCentroid>({view, file, fileBase}, offset, count),
                   file),
      m_keep(keep != 0) {}

_kv_data_peak CHrPackets::GetPeak(int index, int /*segment*/) const {
  if (!HasPoint(index)) return {};
  // Nothing is removed here, so an index keeps naming the same stored record whatever `m_keep`
  // says.
  return HideReferencePeak(RecordOf<HighResCentroid>(Stored(), index).Point(), m_keep);
}

}  // namespace Vexmoor

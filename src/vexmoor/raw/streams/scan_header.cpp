/*
 * Appends index records for MS and UV-like devices and hands them back in bulk. An MS index whose
 * scans arrived out of order is sorted by start time only while it is saved: SaveOrder works out
 * the sequence, and OnSave writes renumbered copies in it.
 */
#include "vexmoor/raw/streams/scan_header.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "vexmoor/platform/file.h"

namespace Vexmoor {

CScanHeader::CScanHeader(const CString& mapPrefix, int readOnly)
    : ScanIndexStream(mapPrefix, u"SCANHEADER", readOnly) {}

int CScanHeader::put_spectrum(const _kv_scan_index* record) { return Put(record); }

std::vector<int> CScanHeader::SaveOrder() const {
  if (!RandomOrder()) return {};
  // NaN compares false with everything, which would break the ordering that the sort relies on, so
  // such records count as infinitely late.
  const auto timeOf = [this](int index) {
    const double time = (*this)[index].StartTime;
    return std::isnan(time) ? std::numeric_limits<double>::infinity() : time;
  };
  std::vector<int> order(AllRecords().size() / static_cast<std::size_t>(Size()));
  std::iota(order.begin(), order.end(), 0);
  // The index breaks ties: start times 2.0, 1.0, 2.0 give the order 1, 0, 2, and OnSave numbers
  // those records 1, 2, 3.
  std::ranges::sort(order, {}, [&](int index) { return std::pair(timeOf(index), index); });
  return order;
}

int CScanHeader::OnSave(File* file) {
  if (!RandomOrder()) return OnTransfer(file);
  return Transfer(file, LiveFile() != nullptr, [this](File& out) {
    int scanNumber = 0;
    for (const int index : SaveOrder()) {
      _kv_scan_index record = (*this)[index];
      record.ScanNumber = ++scanNumber;
      out.Write(BytesOf(record));
    }
  });
}

CUVScanHeader::CUVScanHeader(const CString& mapPrefix, int readOnly)
    : ScanIndexStream(mapPrefix, u"UVSCANINDEX", readOnly) {}

int CUVScanHeader::put_uvindex(const _kv_uv_scan_index* record) { return Put(record); }

_kv_uv_scan_index* CUVScanHeader::GetScanIndexes(int& count) const {
  const std::size_t total = AllRecords().size() / static_cast<std::size_t>(Size());
  // The unique_ptr frees the array if reading a record throws; ownership passes to the caller only
  // at release.
  auto records = std::make_unique<_kv_uv_scan_index[]>(total);
  for (std::size_t i = 0; i < total; ++i) records[i] = (*this)[static_cast<int>(i)];
  count = static_cast<int>(total);
  return records.release();
}

}  // namespace Vexmoor

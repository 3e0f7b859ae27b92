/*
 * Keeps the request for a chromatogram and the readings that answer it, and finds readings by scan
 * number or time. Both lookups deal with values outside the trace first and then share one binary
 * search, which relies on readings in ascending order. Filling begins with Start, after which
 * readings are appended and the buffer grows as needed; alternatively a finished array is handed
 * over whole.
 */
#include "vexmoor/scan/raw_chro.h"

#include <algorithm>
#include <cstdint>

namespace Vexmoor {
namespace {

std::int64_t ScanOf(const _kv_data_peak& reading) {
  // Widened to 64 bits so that the difference of two scan numbers cannot overflow.
  return static_cast<std::int32_t>(reading.extra.word);
}

double TimeOf(const _kv_data_peak& reading) { return reading.mass; }

/// The reading whose key is nearest to `value`, which is not beyond the last reading's.
template <class Key>
int Nearest(std::span<const _kv_data_peak> readings, Key value, Key (*key)(const _kv_data_peak&)) {
  if (readings.size() == 1) return 0;
  // Leaving out both ends keeps `earlier` and `later` on real readings. For scans 10, 20 and 30,
  // the value 14 finds 20 as the later one and yields index 0, while 15 is a tie and yields 1.
  const auto later =
      std::ranges::lower_bound(readings.begin() + 1, readings.end() - 1, value, {}, key);
  const auto earlier = later - 1;
  const bool takeEarlier = value - key(*earlier) < key(*later) - value;
  return static_cast<int>((takeEarlier ? earlier : later) - readings.begin());
}

}  // namespace

CRawChro::CRawChro(ChroTraceTypes type, const CFilter* filter, double delay, int enabled,
                   const CStringArray* compoundNames)
    : m_type(type), m_type2(type), m_filter(filter), m_delay(delay), m_enabled(enabled) {
  if (compoundNames) m_compoundNames = *compoundNames;
}

void CRawChro::SetCompoundNames(const CStringArray& names) { m_compoundNames = names; }

void CRawChro::AddMassRange(_mass_range range) { m_ranges.push_back(range); }

void CRawChro::AddMassRange2(_mass_range range) { m_ranges2.push_back(range); }

void CRawChro::AddMassRanges(const _mass_range* ranges, int count) {
  if (!ranges || count <= 0) return;
  const std::vector<_mass_range> added(ranges, ranges + count);  // they may be this list's own
  m_ranges.insert(m_ranges.end(), added.begin(), added.end());
}

const _kv_data_peak& CRawChro::operator[](int index) const {
  // Static, because the caller receives a reference that must outlive the call.
  static constexpr _kv_data_peak kNone;
  if (Readings().empty()) return kNone;
  return GetReadings()[std::clamp(index, 0, GetNumReadings() - 1)];
}

int CRawChro::GetReadingsArrIndex(int scan) const {
  const auto readings = Readings();
  if (readings.empty()) return -1;
  if (scan < m_firstScan) return 0;
  if (scan > ScanOf(readings.back())) return -1;
  return Nearest(readings, std::int64_t{scan}, ScanOf);
}

int CRawChro::GetReadingsArrIndex(double time) const {
  const auto readings = Readings();
  if (readings.empty()) return -1;
  if (time <= TimeOf(readings.front())) return 0;
  // Written as a negation so that a NaN time also gives -1.
  if (!(time <= TimeOf(readings.back()))) return -1;
  return Nearest(readings, time, TimeOf);
}

int CRawChro::ConvertArrToScanIndex(int index) const {
  if (index >= GetNumReadings()) return -1;
  return index < 0 ? m_firstScan : static_cast<int>(ScanOf(GetReadings()[index]));
}

void CRawChro::SetDataPeakPtr(_kv_data_peak* readings, int allocatedSize, int count,
                              int firstScanIndex) {
  m_readings.array.Adopt(readings, static_cast<std::size_t>(std::max(allocatedSize, 0)));
  // The array is adopted first, since the count is limited by its new size.
  m_readings.count = static_cast<std::size_t>(std::clamp(count, 0, GetAllocatedSize()));
  m_firstScan = firstScanIndex;
}

void CRawChro::Start(int firstScan) {
  m_firstScan = firstScan;
  // The array itself stays, so a restarted trace reuses its room.
  m_readings.count = 0;
  m_scansProcessed = 0;
  m_started = true;
}

void CRawChro::ReserveReadings(int count) {
  const std::size_t needed = m_readings.count + static_cast<std::size_t>(std::max(count, 0));
  const std::size_t room = m_readings.array.size();
  // At least doubling keeps repeated appends cheap: a full array of 100 that needs one more grows
  // to 200. Growth moves the readings, so earlier pointers to them become invalid.
  if (needed > room) m_readings.Assign(m_readings, std::max(needed, 2 * room));
}

void CRawChro::Buffer::Assign(const Buffer& other, std::size_t room) {
  // The copy is complete before the old array is replaced, because ReserveReadings passes this
  // very buffer as `other`. The room must be no less than the count of `other`.
  PlainArray<_kv_data_peak> copy(room);
  std::copy_n(other.array.begin(), other.count, copy.begin());
  array = std::move(copy);
  count = other.count;
}

}  // namespace Vexmoor

/*
 * Searches and sums a segment's points through the virtual `GetPeak`, relying on masses that
 * ascend within the segment.
 */
#include "vexmoor/packets/reader.h"

#include <algorithm>
#include <stdexcept>

namespace Vexmoor {

// At least one point is made, so `get_packet(0)` works for a count of 0.
CPeakPackets::CPeakPackets(int count, const _kv_scan_index& /*index*/)
    : m_block(static_cast<std::size_t>(std::max(count, 1))), m_count(count) {}

_kv_data_peak& CPeakPackets::get_packet(int index) {
  // The cast makes a negative index huge, so one comparison rejects both ends.
  if (static_cast<std::size_t>(index) >= m_block.size()) {
    throw std::invalid_argument("The reader has no such point of its own.");
  }
  return m_block[index];
}

int CPeakPackets::FindPeakPos(double mass, int count, int segment) const {
  int low = 0;
  int high = std::clamp(count, 0, NumPackets(segment)) - 1;
  if (high < 0) return -1;
  if (GetPeak(low, segment).mass >= mass) return low;
  if (mass > GetPeak(high, segment).mass) return -1;
  // The mass at `low` stays below `mass` and the one at `high` does not, so `high` ends on the
  // first match.
  while (high > low + 1) {
    const int middle = low + (high - low) / 2;
    (mass > GetPeak(middle, segment).mass ? low : high) = middle;
  }
  return high;
}

_kv_data_peak CPeakPackets::GetIntensitySum(double low, double high, int segment, int count) const {
  count = std::min(count, NumPackets(segment));
  detail::WindowSum sum;
  for (int i = FindPeakPos(low, count, segment); i >= 0 && i < count; ++i) {
    const _kv_data_peak point = GetPeak(i, segment);
    if (!(point.mass < high)) break;
    sum.Add(point.mass, point.intensity, point.flags);
  }
  return sum.Result();
}

}  // namespace Vexmoor

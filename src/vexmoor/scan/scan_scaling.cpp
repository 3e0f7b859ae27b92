// Scaled copies of a scan, and the subtractions for scans of one segment.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor {

// `scale` must be a plain multiplication: points go through it one by one, but the labels are
// multiplied by its value at 1. Dividing by 4, for example, scales them by 0.25.
template <class Scale>
CRawScan CRawScan::Scaled(Scale scale) const {
  CRawScan copy(*this);
  bool hasPoints = false;
  for (Segment& segment : copy.m_segments) {
    for (_kv_data_peak& point : segment.points) point.intensity = scale(point.intensity);
    hasPoints = hasPoints || !segment.points.empty();
  }
  if (copy.m_index && hasPoints) {
    // The base peak stays a whole count: 1001 halved is stored as 500. A scan without points keeps
    // the totals of its index record.
    copy.m_index->BasePeakIntensity = std::trunc(scale(m_index->BasePeakIntensity));
    copy.m_index->TIC = scale(m_index->TIC);
  }
  copy.m_extra.ScaleIntensities(static_cast<float>(scale(1.0)));
  return copy;
}

CRawScan CRawScan::operator*(double factor) const {
  return Scaled([factor](double value) { return value * factor; });
}

CRawScan CRawScan::operator/(double divisor) const {
  return Scaled([divisor](double value) { return value / divisor; });
}

CRawScan CRawScan::operator%(double intensity) const {
  double basePeak = m_index ? m_index->BasePeakIntensity : 0;
  // Without a usable base peak in the index, the highest point serves instead. The search starts
  // at 1, so the division below never meets a zero.
  if (basePeak == 0) {
    basePeak = 1;
    for (const Segment& segment : m_segments) {
      for (const _kv_data_peak& point : segment.points) {
        basePeak = std::max(basePeak, point.intensity);
      }
    }
  }
  return *this * (intensity / basePeak);
}

void CRawScan::SubtractWholeFile(const CRawScan& background, double massShift,
                                 double intensityScale) {
  // Works on the first segment alone and needs ascending masses in both scans, because `below`
  // only moves forward.
  const std::span<_kv_data_peak> points = Readings(0);
  if (points.empty()) return;
  std::size_t below = 0;
  // A copy, since the background may be this scan.
  for (_kv_data_peak point : PlainArray<_kv_data_peak>(background.Readings(0))) {
    if (massShift != 0) point.mass = std::max(point.mass + massShift, 0.0);
    point.intensity *= intensityScale;
    while (below + 1 < points.size() && points[below + 1].mass <= point.mass) ++below;
    // The loop above stops with the next point's mass beyond the background's, so the pair has a
    // width above 0 to divide by. A background point ahead of the first mass is skipped, and a
    // scan of one point takes only an exact match.
    const bool surrounded = below + 1 < points.size() && points[below].mass <= point.mass;
    if (surrounded || (points.size() == 1 && points[0].mass == point.mass)) {
      SubtractPeaks(&points[below], &point);
    }
  }
}

// Shares the background between `point` and the one after it, the nearer taking more. For points
// at 100 and 110 and a background of 10 at 102, the first loses 8 and the second 2. Unless the
// masses are equal, a heavier point must follow `point` in memory.
void CRawScan::SubtractPeaks(_kv_data_peak* point, const _kv_data_peak* background) const {
  if (!point || !background) throw std::invalid_argument("The points must not be NULL.");
  const auto subtract = [this](_kv_data_peak& from, double intensity) {
    from.intensity -= intensity;
    if (!m_negativeAllowed && from.intensity < 0) from.intensity = 0;
  };
  const double mass = background->mass;
  const double intensity = background->intensity;
  if (point->mass == mass) return subtract(*point, intensity);
  _kv_data_peak& next = point[1];
  const double width = next.mass - point->mass;
  subtract(*point, intensity * (next.mass - mass) / width);
  subtract(next, intensity * (mass - point->mass) / width);
}

void CRawScan::SubtractSingleChannel(CRawScan& other, int channel, double factor) {
  // Channels count from 1, and lower numbers are taken as 1.
  const int position = std::max(channel, 1) - 1;
  if (position >= other.GetNumReadings(0)) {
    throw std::invalid_argument("The scan has no such channel.");
  }
  _kv_data_peak& source = other.Readings(0).begin()[position];
  // The factor changes `other` itself, so a second call with the same channel multiplies again.
  if (factor > 0) source.intensity *= factor;
  // A copy, since `other` may be this scan, and the loop would then lower the source point halfway
  // through.
  const _kv_data_peak value = source;
  for (_kv_data_peak& point : Readings(0)) {
    point.intensity = std::max(point.intensity - value.intensity, 0.0);
    point.flags |= value.flags & kPeakMarked;
  }
}

// `source` must hold at least as many points as the first segment; masses and flags stay as they
// are. NULL passes only when there is nothing to copy.
void CRawScan::CopyChannelData(const _kv_data_peak* source) {
  if (!source && GetNumReadings(0) > 0) throw std::invalid_argument("The points must not be NULL.");
  for (_kv_data_peak& point : Readings(0)) point.intensity = (source++)->intensity;
}

}  // namespace Vexmoor

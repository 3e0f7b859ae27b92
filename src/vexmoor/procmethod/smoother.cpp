/*
 * Builds a window of weights and slides it over data points. Each way of building one ends in
 * `SetTaps`, which scales the weights to a sum of 1 or leaves the filter empty. `SmoothChro` and
 * `SmoothScan` both go through `SmoothData`, which writes to a new array and leaves its input as
 * it was, and they hand that array back to the chromatogram or scan.
 */
#include "vexmoor/procmethod/smoother.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

#include "vexmoor/packets/packet_type.h"
#include "vexmoor/scan/raw_chro.h"
#include "vexmoor/scan/raw_scan.h"

namespace Vexmoor {

CSmoother::CSmoother(SmootherType type, int points) {
  if (type == SmootherType::Box) BoxSmoother(points);
  if (type == SmootherType::Gaussian || type == SmootherType::Default) DefaultSmoother(points);
}

void CSmoother::SetFIR(double* taps, int count) {
  // A negative count still takes the array and deletes it, but gives an empty filter.
  const std::unique_ptr<double[]> owned(count != 0 ? taps : nullptr);
  SetTaps(owned && count > 0 ? std::vector(taps, taps + count) : std::vector<double>());
}

void CSmoother::SetTaps(std::vector<double> taps) {
  const double sum = std::accumulate(taps.begin(), taps.end(), 0.0);
  // Taps that cancel, as those of a derivative do, seldom sum to exactly 0.
  double rounding = 0.0;
  for (const double tap : taps) rounding += std::abs(tap) * std::numeric_limits<double>::epsilon();
  if (!std::isfinite(sum) || std::abs(sum) <= rounding) taps.clear();
  for (double& tap : taps) tap /= sum;
  m_taps = std::move(taps);
}

void CSmoother::BoxSmoother(int points) {
  SetTaps(std::vector<double>(static_cast<std::size_t>(std::max(points, 0)), 1.0));
}

void CSmoother::GaussSmoother(int points, double level) {
  if (points <= 1 || !(level > 0.0 && level <= 1.0)) return SetTaps({});
  const auto half = static_cast<std::size_t>(points / 2);
  // Chosen so that the outermost tap, at x = half * step, is exactly `level`. For 5 points and
  // 0.05, half is 2 and step about 0.865, which gives 0.05, 0.47, 1, 0.47, 0.05 before scaling.
  const double step = std::sqrt(-std::log(level)) / static_cast<double>(half);
  std::vector<double> taps(2 * half + 1);
  for (std::size_t i = 0; i <= half; ++i) {
    const double x = static_cast<double>(i) * step;
    taps[half + i] = taps[half - i] = std::exp(-x * x);
  }
  SetTaps(std::move(taps));
}

_kv_data_peak* CSmoother::SmoothData(const _kv_data_peak* points, int count) const {
  if (!points || count <= 0) return nullptr;
  auto* smoothed = new _kv_data_peak[static_cast<std::size_t>(count)];
  std::copy_n(points, count, smoothed);
  if (m_taps.empty()) return smoothed;

  for (int i = 0; i < count; ++i) {
    double sum = 0.0;
    // With 5 taps and i = 0 the index runs from -2 to 2, and the clamp reads points 0, 0, 0, 1, 2.
    // An even number of taps reaches one point further back than ahead.
    std::ptrdiff_t index = i - std::ssize(m_taps) / 2;
    for (const double tap : m_taps) {
      const _kv_data_peak& source = points[std::clamp<std::ptrdiff_t>(index++, 0, count - 1)];
      sum += source.intensity * tap;
      // Taken from the input, not from `smoothed`, so that a mark spreads by one window and no
      // further.
      smoothed[i].flags |= source.flags & kPeakMarked;
    }
    smoothed[i].intensity = sum;
  }
  return smoothed;
}

void CSmoother::SmoothChro(CRawChro& chro) const {
  if (m_taps.empty()) return;
  const int count = chro.GetNumReadings();
  chro.SetDataPeakPtr(SmoothData(chro.GetReadings(), count), count, count,
                      chro.GetFirstScanIndex());
}

int CSmoother::SmoothScan(CRawScan& scan) const {
  const _kv_scan_index* index = scan.GetScanIndex();
  // A scan without an index entry is smoothed as a profile.
  if (m_taps.empty() || (index && IsCentroidScan(index->PacketType))) return 0;
  for (int segment = 0; segment < scan.GetNumSegments(); ++segment) {
    const int count = scan.GetNumReadings(segment);
    scan.SetReadings(SmoothData(scan.GetReadings(segment), count), count, segment);
  }
  return 1;
}

}  // namespace Vexmoor

#pragma once

#include <cstdint>
#include <vector>

#include "vexmoor/packets/data_peak.h"

namespace Vexmoor {

class CRawChro;
class CRawScan;

enum class SmootherType : std::int32_t { None = 0, Box = 1, Gaussian = 2, Default = 3 };

/// Smooths chromatograms and profile spectra with a window of taps that sum to 1. An empty filter
/// changes nothing. Several threads may smooth with one filter at once.
class CSmoother {
 public:
  /// The height of a Gaussian window's ends, relative to its centre, unless another is given.
  static constexpr double kDefaultLevel = 0.05;

  explicit CSmoother(SmootherType type = SmootherType::None, int points = 0);

  /// Takes over `taps`, a `new[]` array, unless `count` is 0, and divides them by their sum. Taps
  /// whose sum is 0, but for rounding, make an empty filter.
  void SetFIR(double* taps, int count);
  /// A moving average.
  void BoxSmoother(int points);
  /// An even number of points is raised by one. Empty for fewer than 2 points, and for a level
  /// outside (0, 1].
  void GaussSmoother(int points, double level);
  void DefaultSmoother(int points) { GaussSmoother(points, kDefaultLevel); }

  /// A `new[]` array that the caller deletes; null for no points. The end points repeat beyond the
  /// ends, and a point is marked when one in its window is.
  [[nodiscard]] _kv_data_peak* SmoothData(const _kv_data_peak* points, int count) const;
  void SmoothChro(CRawChro& chro) const;
  /// 0, with the scan unchanged, for centroids and for an empty filter.
  int SmoothScan(CRawScan& scan) const;

 private:
  void SetTaps(std::vector<double> taps);

  std::vector<double> m_taps;
};

}  // namespace Vexmoor

// In-place fast Fourier transforms. The forward direction has the positive exponent, and neither
// direction is normalised. Null data or a size that is no power of two throws
// `std::invalid_argument`.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Vexmoor::FTMS {

/// Transforms `n` complex values, given as 2n doubles, each real part before its imaginary part:
/// X[k] = Σ x[j] exp(direction · 2πi · jk / n), with `direction` 1 or -1.
void CalculateFFT(double* data, std::uint64_t n, int direction);

/// Transforms `n` real values, at least 4. Forward (`direction` 1) leaves the real terms X[0] and
/// X[n/2], then the complex X[1] to X[n/2 - 1]. Any other direction takes that form back to n/2
/// times the original values.
void CalculateRealFFT(double* data, std::uint64_t n, int direction);

}  // namespace Vexmoor::FTMS

namespace Vexmoor::detail {

/// The transforms, for a caller that makes many and wants the sines computed once.
class FourierTransform {
 public:
  void Complex(std::span<double> data, bool forward);
  void Real(std::span<double> data, bool forward);

 private:
  struct Root {
    double cosine;
    double sine;
  };

  /// exp(iπk / count) for every k below `count`, a power of two. Valid until the next call.
  std::span<const Root> Roots(std::size_t count);

  /// The roots for a count begin at position count - 1.
  std::vector<Root> m_roots;
};

}  // namespace Vexmoor::detail

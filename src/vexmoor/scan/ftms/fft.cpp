/*
 * Transforms power-of-two arrays in place by the radix-2 method: the values are put in
 * bit-reversed order, then ever longer transforms are joined in pairs. The real transform uses the
 * complex one at half the size, with an extra pass that splits the terms after it going forward
 * and recombines them before it going back. Both draw on one table of roots that the object keeps
 * and extends on demand. The public functions check their arguments and use a new object for each
 * call; the class methods leave those checks to the caller.
 */
#include "vexmoor/scan/ftms/fft.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace Vexmoor {
namespace {

void CheckArguments(const double* data, std::uint64_t n, std::uint64_t least) {
  if (!data) throw std::invalid_argument("The data to transform must not be NULL.");
  if (n < least || !std::has_single_bit(n)) {
    throw std::invalid_argument("The size of a transform must be a power of two.");
  }
}

/// Moves each complex value to the position that has its own position's bits in reverse.
void ReverseBits(std::span<double> data) {
  const std::size_t n = data.size() / 2;
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    // Here j counts upwards with its carry running from the top bit down: for n = 8 it takes the
    // values 4, 2, 6, 1, 5, 3, 7.
    std::size_t bit = n / 2;
    for (; j & bit; bit /= 2) j ^= bit;
    j |= bit;
    // Swaps each pair once, as a second swap would undo the first.
    if (i < j) {
      std::swap(data[2 * i], data[2 * j]);
      std::swap(data[2 * i + 1], data[2 * j + 1]);
    }
  }
}

}  // namespace

namespace detail {

std::span<const FourierTransform::Root> FourierTransform::Roots(std::size_t count) {
  // The levels 1, 2, 4 and so on lie end to end, so after level 4 the table holds 7 roots and
  // level 8 comes next.
  for (std::size_t level = m_roots.size() + 1; level <= count; level *= 2) {
    for (std::size_t k = 0; k < level; ++k) {
      const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(level);
      m_roots.push_back({std::cos(angle), std::sin(angle)});
    }
  }
  return std::span(m_roots).subspan(count - 1, count);
}

void FourierTransform::Complex(std::span<double> data, bool forward) {
  const std::size_t n = data.size() / 2;
  const double sign = forward ? 1 : -1;
  ReverseBits(data);
  for (std::size_t half = 1; half < n; half *= 2) {
    const std::span<const Root> roots = Roots(half);
    for (std::size_t start = 0; start < n; start += 2 * half) {
      for (std::size_t k = 0; k < half; ++k) {
        double* even = &data[2 * (start + k)];
        double* odd = even + 2 * half;
        const double cosine = roots[k].cosine;
        const double sine = sign * roots[k].sine;
        const double real = cosine * odd[0] - sine * odd[1];
        const double imaginary = cosine * odd[1] + sine * odd[0];
        // The odd half is written first, because it needs the even values as they were.
        odd[0] = even[0] - real;
        odd[1] = even[1] - imaginary;
        even[0] += real;
        even[1] += imaginary;
      }
    }
  }
}

// The values pass as half as many complex ones, whose terms k and n/2 - k together hold the
// transforms of the even and of the odd values.
void FourierTransform::Real(std::span<double> data, bool forward) {
  const std::size_t n = data.size();
  const double sign = forward ? 1 : -1;
  if (forward) Complex(data, true);

  // Fetched only after the forward Complex, whose own calls to Roots may grow the table and move
  // it.
  const std::span<const Root> roots = Roots(n / 2);
  // Term n/4 is its own partner and, with the positive exponent, needs no change, so the loop
  // stops short of it.
  for (std::size_t k = 1; k < n / 4; ++k) {
    double* low = &data[2 * k];
    double* high = &data[n - 2 * k];
    const double evenReal = 0.5 * (low[0] + high[0]);
    const double evenImaginary = 0.5 * (low[1] - high[1]);
    const double oddReal = 0.5 * sign * (low[1] + high[1]);
    const double oddImaginary = -0.5 * sign * (low[0] - high[0]);
    const double cosine = roots[k].cosine;
    const double sine = sign * roots[k].sine;
    const double real = cosine * oddReal - sine * oddImaginary;
    const double imaginary = cosine * oddImaginary + sine * oddReal;
    low[0] = evenReal + real;
    low[1] = imaginary + evenImaginary;
    high[0] = evenReal - real;
    high[1] = imaginary - evenImaginary;
  }

  const double scale = forward ? 1 : 0.5;
  const double first = data[0];
  data[0] = scale * (first + data[1]);
  data[1] = scale * (first - data[1]);
  if (!forward) Complex(data, false);
}

}  // namespace detail

void FTMS::CalculateFFT(double* data, std::uint64_t n, int direction) {
  CheckArguments(data, n, 1);
  detail::FourierTransform().Complex({data, 2 * n}, direction > 0);
}

void FTMS::CalculateRealFFT(double* data, std::uint64_t n, int direction) {
  CheckArguments(data, n, 2);
  detail::FourierTransform().Real({data, n}, direction == 1);
}

}  // namespace Vexmoor

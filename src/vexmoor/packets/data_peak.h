// The decoded data point: what every packet format turns into, and what clients receive in arrays.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace Vexmoor {

// The bits of `_kv_data_peak::flags`.
inline constexpr std::uint8_t kPeakMarked = 1;      ///< Survives every sum that the point joins.
inline constexpr std::uint8_t kPeakFragmented = 2;  ///< Cut from its neighbour on a shoulder.
inline constexpr std::uint8_t kPeakMerged = 4;      ///< Made from two points.
inline constexpr std::uint8_t kPeakReference = 8;
inline constexpr std::uint8_t kPeakException = 16;
inline constexpr std::uint8_t kPeakInstrumentA = 32;  ///< The instrument's own; only carried.
inline constexpr std::uint8_t kPeakInstrumentB = 64;  ///< Likewise.
/// The peaks that are left out of a scan unless the caller asks for them.
inline constexpr std::uint8_t kPeakReferenceOrException = kPeakReference | kPeakException;

/// Eight bytes whose meaning depends on where the point came from; zero where they have none.
struct PeakExtra {
  /// In an intensity sum, the mass of the most intense point summed.
  float mass = 0;
  /// The word that a high-resolution record carries, the number of a UV or analog sample (from 1),
  /// or in a sum of FT centroids the position of the most intense one.
  std::uint32_t word = 0;

  /// A point of an FT profile uses all eight bytes for its frequency.
  double Frequency() const { return std::bit_cast<double>(*this); }
  void Frequency(double frequency) { *this = std::bit_cast<PeakExtra>(frequency); }

  bool operator==(const PeakExtra& other) const {
    return std::bit_cast<std::uint64_t>(*this) == std::bit_cast<std::uint64_t>(other);
  }
};

struct _kv_data_peak {
  double intensity = 0;
  /// Mass-to-charge ratio; time or wavelength for the devices that are no mass spectrometers.
  double mass = 0;
  PeakExtra extra = {};
  std::uint8_t flags = 0;
  // Not an array: that would keep the compiler from building a point in registers.
  std::uint8_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t reserved3 = 0;

  bool operator==(const _kv_data_peak&) const = default;
};

static_assert(sizeof(_kv_data_peak) == 32);
static_assert(offsetof(_kv_data_peak, extra) == 16 && offsetof(_kv_data_peak, flags) == 24);

}  // namespace Vexmoor

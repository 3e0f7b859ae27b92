// The stored records of the formats that keep a mass with each point. Each converts to and from a
// point in one place, for its decoder, its reader and its writer alike.
#pragma once

#include <bit>
#include <cstdint>

#include "vexmoor/packets/record_loops.h"

namespace Vexmoor::detail {

/// The first word of every record: a control byte under a 24-bit intensity.
struct IntensityWord {
  static constexpr std::uint32_t kMaxValue = 0xFFFFFF;
  static constexpr std::uint32_t kMaxUnscaled = 0x7FFFFF;
  static constexpr std::uint32_t kScaledBy256 = 0x80;

  std::uint32_t bits = 0;

  /// With the scale bit; `maxValue` is the largest 24-bit value that the format decodes rightly.
  static IntensityWord Scaled(double intensity, std::uint32_t maxValue) {
    const auto value = static_cast<std::uint32_t>(ClampToField(intensity, maxValue * 256.0));
    return {value > kMaxUnscaled ? (value & ~0xFFU) | kScaledBy256 : value << 8};
  }

  std::uint8_t Control() const { return static_cast<std::uint8_t>(bits); }
  std::uint32_t Value() const { return bits >> 8; }
  std::uint32_t ScaledValue() const { return (bits & kScaledBy256) != 0 ? bits & ~0xFFU : Value(); }
};

/// A mass in 16.16 fixed point.
struct FixedMass {
  static constexpr double kOne = 65536;

  std::uint16_t whole = 0;
  std::uint16_t fraction = 0;

  static FixedMass Truncating(double mass) {
    const auto units = static_cast<std::uint32_t>(ClampToField(mass * kOne, 0xFFFFFFFF));
    return {static_cast<std::uint16_t>(units >> 16), static_cast<std::uint16_t>(units)};
  }

  double Value() const { return whole + fraction / kOne; }
};

/// Point flags to six stored flags, or back: flags 8 and 32 change places.
inline std::uint8_t CrossFlags(std::uint8_t flags) {
  return static_cast<std::uint8_t>((flags & 0x17) | (flags & 8) << 2 | (flags & 32) >> 2);
}

/// The low-resolution record. As a centroid it can only be read with `kPeakMarked`, and is written
/// without flags; in a compressed profile its control byte holds all six.
template <bool kAllFlags>
struct LowResLayout {
  IntensityWord intensity;
  FixedMass mass;

  static LowResLayout Pack(const _kv_data_peak& point) {
    IntensityWord word = IntensityWord::Scaled(point.intensity, IntensityWord::kMaxValue);
    if (kAllFlags) word.bits |= CrossFlags(point.flags);
    return {word, FixedMass::Truncating(point.mass)};
  }

  _kv_data_peak Point() const {
    return {.intensity = static_cast<double>(intensity.ScaledValue()),
            .mass = mass.Value(),
            .flags = CrossFlags(intensity.Control() & (kAllFlags ? 0xFF : kPeakMarked))};
  }
};

using LowResCentroid = LowResLayout<false>;
using LowResProfilePoint = LowResLayout<true>;

/// The low-resolution record whose control byte holds a power of 8 and three flags.
struct LowResCentroid2 {
  static constexpr std::uint32_t kExponentBits = 7;
  static constexpr std::uint32_t kMarked = 0x80;
  static constexpr std::uint32_t kFragmented = 0x40;
  static constexpr std::uint32_t kMerged = 0x20;

  IntensityWord intensity;
  FixedMass mass;

  static LowResCentroid2 Pack(const _kv_data_peak& point) {
    double value = ClampToField(point.intensity, IntensityWord::kMaxValue * Scale(kExponentBits));
    std::uint32_t control = 0;
    for (; value > IntensityWord::kMaxValue; value /= 8) ++control;
    if ((point.flags & kPeakMarked) != 0) control |= kMarked;
    if ((point.flags & kPeakFragmented) != 0) control |= kFragmented;
    if ((point.flags & kPeakMerged) != 0) control |= kMerged;
    return {{static_cast<std::uint32_t>(value) << 8 | control}, FixedMass::Truncating(point.mass)};
  }

  _kv_data_peak Point() const {
    const std::uint8_t control = intensity.Control();
    std::uint8_t flags = 0;
    if ((control & kMarked) != 0) flags |= kPeakMarked;
    if ((control & kFragmented) != 0) flags |= kPeakFragmented;
    if ((control & kMerged) != 0) flags |= kPeakMerged;
    return {.intensity = intensity.Value() * Scale(control & kExponentBits),
            .mass = mass.Value(),
            .flags = flags};
  }

  static double Scale(std::uint32_t exponent) { return 1U << 3 * exponent; }
};

#pragma pack(push, 4)
/// The high-resolution record. Centroids keep their flags in byte 11, profiles in byte 10.
template <int kFlagByte>
struct HighResLayout {
  static constexpr int kDroppedMassBits = 16;
  static constexpr int kFlagShift = (kFlagByte - 4) * 8;

  IntensityWord intensity;
  /// The six leading bytes of the mass as a double, then bytes 10 and 11.
  std::uint64_t massAndFlags = 0;
  std::uint32_t carried = 0;

  static HighResLayout Pack(const _kv_data_peak& point) {
    // Scaled values are read as signed, so the upper half of the field is of no use.
    return {IntensityWord::Scaled(point.intensity, IntensityWord::kMaxUnscaled),
            std::bit_cast<std::uint64_t>(point.mass) >> kDroppedMassBits |
                std::uint64_t{CrossFlags(point.flags)} << kFlagShift,
            point.extra.word};
  }

  _kv_data_peak Point() const {
    const std::uint8_t flags = CrossFlags(static_cast<std::uint8_t>(massAndFlags >> kFlagShift));
    return {.intensity = static_cast<double>(static_cast<std::int32_t>(intensity.ScaledValue())),
            .mass = std::bit_cast<double>(massAndFlags << kDroppedMassBits),
            .extra = {.word = carried},
            .flags = static_cast<std::uint8_t>(flags | (intensity.Control() & kPeakMarked))};
  }
};
#pragma pack(pop)

using HighResCentroid = HighResLayout<11>;
using HighResProfilePoint = HighResLayout<10>;

static_assert(sizeof(LowResCentroid) == 8 && sizeof(LowResCentroid2) == 8);
static_assert(sizeof(HighResCentroid) == 16);

inline bool IsReferenceOrException(const _kv_data_peak& point) {
  return (point.flags & kPeakReferenceOrException) != 0;
}

/// What a reader answers for a peak that is to be left out: it keeps its place, and its mass.
inline _kv_data_peak HideReferencePeak(const _kv_data_peak& point, bool keep) {
  return keep || !IsReferenceOrException(point) ? point : _kv_data_peak{.mass = point.mass};
}

}  // namespace Vexmoor::detail

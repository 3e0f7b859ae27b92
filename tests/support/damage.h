// Damage that is aimed where it shows.
#pragma once

#include <array>
#include <cstring>
#include <random>
#include <span>

#include "vexmoor/platform/exception.h"

namespace Vexmoor::test {

inline constexpr std::size_t kSpotBytes = 16;

/// `kSpotBytes` of `bytes`, which has more, that are seldom all zero. Most of a small document is
/// the unused room of its texts.
inline std::span<std::byte> PickSpot(std::span<std::byte> bytes, std::minstd_rand& random) {
  for (int tries = 0;; ++tries) {
    const auto spot = bytes.subspan(random() % (bytes.size() - kSpotBytes + 1), kSpotBytes);
    if (tries == 30 || LoadAt<std::uint64_t>(spot, 4) != 0) return spot;
  }
}

/// Overwrites a byte or a word in such a spot.
inline void Overwrite(std::span<std::byte> bytes, std::minstd_rand& random) {
  // As counts and offsets these are at the limits; as floats, or the upper halves of doubles, they
  // are huge, tiny or no numbers.
  static constexpr std::array<std::uint32_t, 14> kWords = {
      0,           1,           2,           0xFF,        0xFFFF,      0x10'0000,   0x0FFF'FFFF,
      0x41D0'0000, 0x7F80'0000, 0x7FEF'FFFF, 0x7FF0'0000, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF};
  const auto spot = PickSpot(bytes, random);
  std::byte* at = &spot[random() % (kSpotBytes - 3)];
  if (random() % 4 == 0) {
    *at = static_cast<std::byte>(random());
  } else {
    std::memcpy(at, &kWords[random() % kWords.size()], sizeof(std::uint32_t));
  }
}

}  // namespace Vexmoor::test

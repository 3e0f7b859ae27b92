// What the stored display settings have in common.
#pragma once

#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// 0x00BBGGRR.
using COLORREF = std::uint32_t;

namespace Color {
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kDarkRed = 0x000080;
inline constexpr COLORREF kDarkGreen = 0x008000;
inline constexpr COLORREF kDarkBlue = 0x800000;
inline constexpr COLORREF kOlive = 0x008080;
inline constexpr COLORREF kPurple = 0x800080;
inline constexpr COLORREF kTeal = 0x808000;
inline constexpr COLORREF kGrey = 0x808080;
inline constexpr COLORREF kLightGrey = 0xC0C0C0;
}  // namespace Color

// Choices that the library only stores. What their other values mean is up to the viewing program.
enum class normalizeType : std::int32_t { Default = 1 };
enum class SmoothingTypes : std::int32_t { Default = 0 };
enum class showAxisLabel : std::int32_t { Default = 0 };
enum class spectrumStyle : std::int32_t { Default = 0 };

namespace detail {

/// A record that is one fixed block and nothing else.
template <class Block>
class BlockRecord : public CQDObject {
 public:
  /// Restores the defaults.
  int OnCreate() {
    m_block = {};
    return 1;
  }

 protected:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  Block m_block;
};

}  // namespace detail
}  // namespace Vexmoor

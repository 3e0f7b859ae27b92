// Charts for a terminal.
#pragma once

#include <vexmoor/vexmoor.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <span>
#include <string>

inline constexpr int kPlotColumns = 66;

/// Draws the intensities over `mass` from `left` to `right`, in `rows` + 2 lines. For the readings
/// of a chromatogram, that is over time.
inline void Plot(std::span<const Vexmoor::_kv_data_peak> points, double left, double right,
                 const char16_t* unit, int rows) {
  using Vexmoor::Format;
  std::array<double, kPlotColumns> heights{};
  for (const auto& point : points) {
    // `left` falls on column 0 and `right` on the last, 65. From 0 to 10, a point at 5 gives 32.5
    // and goes into column 32.
    const double column = (point.mass - left) / (right - left) * (kPlotColumns - 1);
    // Phrased as a negation so that NaN, as from 0 / 0 when `left` equals `right`, is dropped too;
    // it must not reach the cast.
    if (!(column >= 0 && column < kPlotColumns)) continue;
    double& height = heights[static_cast<std::size_t>(column)];
    height = std::max(height, point.intensity);
  }

  constexpr std::array kEighths = {" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
  // The floor keeps the division below from being by zero when there are no points or no signal.
  const double top = std::max(std::ranges::max(heights), 1e-30);
  for (int row = rows - 1; row >= 0; --row) {
    std::cout << "  │";
    for (const double height : heights) {
      // With 10 rows, a height of 0.55 of the top reaches 5.5 rows: row 4 is clamped to a full
      // block, row 5 gets 4.5 and so the half block, and row 6 stays blank.
      const double eighths = std::clamp((height / top * rows - row) * 8 + 0.5, 0.0, 8.0);
      std::cout << kEighths[static_cast<std::size_t>(eighths)];
    }
    if (row == rows - 1) std::cout << Format(u" %.0f", top);
    std::cout << '\n';
  }
  std::cout << "  └";
  for (int column = 0; column < kPlotColumns; ++column) std::cout << "─";
  std::cout << Format(u"\n   %-33g%33s\n", left, Format(u"%g %s", right, unit));
}

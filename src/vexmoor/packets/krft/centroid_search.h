// Finding and summing the centroids of a mass window where they are stored.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "vexmoor/packets/krft/blob.h"
#include "vexmoor/packets/reader.h"

namespace Vexmoor::KRFTPktSupport {

/// A binary search among `count` positions from `first`, for the first that is not before a goal.
struct Bisection {
  std::size_t first = 0;
  std::size_t count = 0;

  /// Needs a `count`. No branch depends on the answer: it would be guessed wrong every other time.
  void Step(const auto& isBefore) {
    const std::size_t half = count / 2;
    const std::size_t before = isBefore(first + half) ? 1 : 0;
    first += (half + 1) & -before;
    count = (count - before) / 2;
  }

  /// The position found, or the one after the last.
  std::size_t Finish(const auto& isBefore) {
    while (count > 0) Step(isBefore);
    return first;
  }

  /// The steps that every search among `count` positions takes before it may have found its place.
  static std::size_t CommonSteps(std::size_t count) { return std::bit_width(count + 1) - 1; }
};

template <class Entry>
Entry CentroidAt(const Segment& segment, std::size_t position) {
  const std::byte* stored = segment.centroids + position * sizeof(Entry);
  return {LoadUnaligned<decltype(Entry::mass)>(stored),
          LoadUnaligned<float>(stored + offsetof(Entry, intensity))};
}

/// Tells whether the centroid at a position is below `mass`.
template <class Entry>
auto IsBelow(double mass, const Segment& segment) {
  return [mass, centroids = segment.centroids](std::size_t position) {
    return LoadUnaligned<decltype(Entry::mass)>(centroids + position * sizeof(Entry)) < mass;
  };
}

template <class Entry>
std::size_t FindCentroidsLowerBound(double mass, const Segment& segment) {
  return Bisection{0, segment.centroidCount}.Finish(IsBelow<Entry>(mass, segment));
}

/// The peak-flag word of the centroid with that number; 0 when it has none.
inline std::uint32_t FindPeakFlagWord(const PKT_BUFFER_INFO& blob, std::size_t number) {
  const auto numberAt = [&](std::size_t i) { return blob.PeakFlagWord(i) & kCentroidNumberBits; };
  const auto describesIt = [&](std::size_t i) {
    return i < blob.PeakFlagCount() && numberAt(i) == number;
  };
  if (describesIt(number)) return blob.PeakFlagWord(number);
  const std::size_t found = Bisection{0, blob.PeakFlagCount()}.Finish(
      [&](std::size_t i) { return numberAt(i) < number; });
  return describesIt(found) ? blob.PeakFlagWord(found) : 0;
}

/// The bits of a peak-flag word that keep its centroid out of an FT sum.
inline std::uint32_t ExcludedBits(const PKT_HEADER& header, bool keepReferencePeaks) {
  return keepReferencePeaks ? 0 : kStoredReferenceOrException & header.LabelBits();
}

/// Tells by its number whether a centroid's own peak-flag word has any of `excludedBits`: what FT
/// sums leave out.
inline auto HasExcludedWord(const PKT_BUFFER_INFO& blob, std::uint32_t excludedBits) {
  return [&blob, excludedBits](std::size_t number) {
    return excludedBits != 0 && (FindPeakFlagWord(blob, number) & excludedBits) != 0;
  };
}

/// Sums the centroids in [low, high) at the positions from `first` up to `end`, but for those whose
/// number `leftOut` gives true. `extra` has the mass and the position of the first most intense;
/// the position is `none` when no centroid is above 0. Kept inline: a call for each window costs as
/// much as its sum.
template <class Entry, class LeftOut>
[[gnu::always_inline]] inline _kv_data_peak SumWindow(double low, double high,
                                                      const Segment& segment, std::size_t first,
                                                      std::size_t end, const LeftOut& leftOut,
                                                      std::uint32_t none = 0) {
  detail::WindowSum sum;
  std::uint32_t largest = none;
  for (std::size_t i = first; i < end; ++i) {
    const auto entry = CentroidAt<Entry>(segment, i);
    if (!(entry.mass < high)) break;
    if (!(entry.mass >= low)) continue;
    if (leftOut(segment.firstCentroid + i)) continue;
    if (sum.Add(entry.mass, entry.intensity)) largest = static_cast<std::uint32_t>(i);
  }
  _kv_data_peak result = sum.Result();
  result.extra.word = largest;
  return result;
}

}  // namespace Vexmoor::KRFTPktSupport

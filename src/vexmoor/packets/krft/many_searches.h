// Binary searches of one segment's centroids for many masses at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vexmoor/packets/krft/centroid_search.h"

namespace Vexmoor::KRFTPktSupport {

/// The masses from `low` up to, but not including, `high`.
struct MassWindow {
  double low;
  double high;
};

/// Finds, for each of many windows, the first of a segment's centroids that is not below its low:
/// what `FindCentroidsLowerBound` finds, whatever order the stored masses are in, because each
/// search looks at the positions that one `Bisection` would.
///
/// A step of a search waits for the centroid that it compares, so the searches advance together:
/// while some wait for theirs, the others' are fetched. They advance together for as many steps as
/// the shortest search needs; then each finishes alone.
class ManySearches {
 public:
  enum class Way : std::uint8_t {
    InTurns,  ///< A step of each search after another.
    InLanes,  ///< Four searches in the lanes of a vector register, where the processor has AVX2.
  };

  /// The fastest way that this processor has.
  static Way Fastest();

  /// A way that the processor lacks is taken as `Way::InTurns`.
  explicit ManySearches(Way way = Fastest());

  /// The way that `Find` goes.
  Way TakenWay() const { return m_way; }

  /// Writes where the centroids of each of `windows` begin to `firsts`, which must be at least as
  /// long. Throws only `std::bad_alloc`.
  template <class Entry>
  void Find(const Segment& segment, std::span<const MassWindow> windows,
            std::span<std::size_t> firsts);

 private:
  static constexpr std::size_t kLanes = 4;

  /// The searches of four windows, as `Bisection`s that keep their end instead of their count.
  struct alignas(32) Lanes {
    std::array<std::uint64_t, kLanes> first;
    std::array<std::uint64_t, kLanes> end;
    std::array<double, kLanes> low;
  };

  template <class Entry>
  void FindInTurns(const Segment& segment, std::span<const MassWindow> windows,
                   std::span<std::size_t> firsts);
  template <class Entry>
  void FindInLanes(const Segment& segment, std::span<const MassWindow> windows,
                   std::span<std::size_t> firsts);

  Way m_way;
  std::vector<Bisection> m_turns;
  std::vector<Lanes> m_lanes;
};

extern template void ManySearches::Find<WideCentroid>(const Segment&, std::span<const MassWindow>,
                                                      std::span<std::size_t>);
extern template void ManySearches::Find<NarrowCentroid>(const Segment&, std::span<const MassWindow>,
                                                        std::span<std::size_t>);

}  // namespace Vexmoor::KRFTPktSupport

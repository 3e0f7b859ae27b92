/*
 * Searches one segment's centroids for the lows of many windows in step, either one search after
 * another or four to an AVX2 register. The constructor settles the way and `Find` follows it. Both
 * ways take the halving steps common to all searches first, then let each `Bisection` finish alone
 * and write its position to `firsts`. The searches' state lives in member vectors that are set up
 * afresh on each call, so two threads must not search with one object at the same time.
 */
#include "vexmoor/packets/krft/many_searches.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#define VEXMOOR_SEARCHES_IN_LANES 1
#endif

namespace Vexmoor::KRFTPktSupport {
namespace {

#ifdef VEXMOOR_SEARCHES_IN_LANES

/// The masses of the centroids at four positions, as `IsBelow` compares them.
template <class Entry>
[[gnu::target("avx2")]] __m256d MassesAt(const std::byte* centroids, __m256i positions) {
  // The gather reads at the start of each entry, so the mass has to be its first member.
  static_assert(offsetof(Entry, mass) == 0);
  // Positions are below 2^32, so the low halves of the lanes multiply to the whole offset.
  const __m256i offsets = _mm256_mul_epu32(positions, _mm256_set1_epi64x(sizeof(Entry)));
  // The scale of 1 makes the offsets count bytes, whatever the entry's size. Floats widen to
  // double exactly, so both kinds of entry are compared with the low as doubles.
  if constexpr (sizeof(Entry::mass) == sizeof(double)) {
    return _mm256_i64gather_pd(reinterpret_cast<const double*>(centroids), offsets, 1);
  } else {
    return _mm256_cvtps_pd(
        _mm256_i64gather_ps(reinterpret_cast<const float*>(centroids), offsets, 1));
  }
}

#endif

}  // namespace

ManySearches::Way ManySearches::Fastest() {
#ifdef VEXMOOR_SEARCHES_IN_LANES
  // The processor is asked once, on the first call. The check has to happen at run time, because
  // only the functions marked with the avx2 target may use those instructions.
  static const bool kHasLanes = __builtin_cpu_supports("avx2") != 0;
  if (kHasLanes) return Way::InLanes;
#endif
  return Way::InTurns;
}

ManySearches::ManySearches(Way way)
    : m_way(way == Way::InLanes && Fastest() != Way::InLanes ? Way::InTurns : way) {}

template <class Entry>
void ManySearches::Find(const Segment& segment, std::span<const MassWindow> windows,
                        std::span<std::size_t> firsts) {
  if (windows.empty()) return;
#ifdef VEXMOOR_SEARCHES_IN_LANES
  if (m_way == Way::InLanes) return FindInLanes<Entry>(segment, windows, firsts);
#endif
  FindInTurns<Entry>(segment, windows, firsts);
}

template <class Entry>
void ManySearches::FindInTurns(const Segment& segment, std::span<const MassWindow> windows,
                               std::span<std::size_t> firsts) {
  // Each search starts with the whole segment, as first position and count.
  m_turns.assign(windows.size(), {0, segment.centroidCount});
  for (auto steps = Bisection::CommonSteps(segment.centroidCount); steps > 0; --steps) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
      m_turns[i].Step(IsBelow<Entry>(windows[i].low, segment));
    }
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    firsts[i] = m_turns[i].Finish(IsBelow<Entry>(windows[i].low, segment));
  }
}

#ifdef VEXMOOR_SEARCHES_IN_LANES

// A step halves each lane's positions as `Bisection::Step` does: the middle one of [first, end) is
// (first + end) / 2, and a mass below the low moves first past it, any other mass end onto it. A
// group that is not full searches its last window again.
template <class Entry>
[[gnu::target("avx2")]] void ManySearches::FindInLanes(const Segment& segment,
                                                       std::span<const MassWindow> windows,
                                                       std::span<std::size_t> firsts) {
  const std::size_t count = segment.centroidCount;
  // Rounds up to whole groups: 5 windows take (5 + 3) / 4 = 2, and lanes 1 to 3 of the second
  // group repeat window 4.
  m_lanes.resize((windows.size() + kLanes - 1) / kLanes);
  for (std::size_t group = 0; group < m_lanes.size(); ++group) {
    Lanes& lanes = m_lanes[group];
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      lanes.low[lane] = windows[std::min(group * kLanes + lane, windows.size() - 1)].low;
      lanes.first[lane] = 0;
      lanes.end[lane] = count;
    }
  }

  const std::byte* const centroids = segment.centroids;
  const __m256i one = _mm256_set1_epi64x(1);
  // No search may take more steps than the shortest one needs. Once first equals end, the middle
  // would be end itself, which can lie past the last centroid.
  for (auto steps = Bisection::CommonSteps(count); steps > 0; --steps) {
    for (Lanes& lanes : m_lanes) {
      auto* const firstAt = reinterpret_cast<__m256i*>(lanes.first.data());
      auto* const endAt = reinterpret_cast<__m256i*>(lanes.end.data());
      // Aligned loads are allowed because `Lanes` is aligned to 32 bytes and each of its arrays
      // fills exactly 32.
      const __m256i first = _mm256_load_si256(firstAt);
      const __m256i end = _mm256_load_si256(endAt);
      const __m256i middle = _mm256_srli_epi64(_mm256_add_epi64(first, end), 1);
      const __m256d masses = MassesAt<Entry>(centroids, middle);
      const __m256i below =
          _mm256_castpd_si256(_mm256_cmp_pd(masses, _mm256_load_pd(lanes.low.data()), _CMP_LT_OQ));
      // The comparison sets all bits of a lane or none, so the bytewise blend picks whole lanes.
      // From [0, 10) the middle is 5: a mass below the low leaves [6, 10), any other leaves [0,
      // 5).
      _mm256_store_si256(firstAt, _mm256_blendv_epi8(first, _mm256_add_epi64(middle, one), below));
      _mm256_store_si256(endAt, _mm256_blendv_epi8(middle, end, below));
    }
  }

  // Runs over windows, not lanes, so the repeated searches that fill up the last group are
  // dropped.
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const Lanes& lanes = m_lanes[i / kLanes];
    const std::size_t lane = i % kLanes;
    const auto first = static_cast<std::size_t>(lanes.first[lane]);
    Bisection rest{first, static_cast<std::size_t>(lanes.end[lane]) - first};
    firsts[i] = rest.Finish(IsBelow<Entry>(windows[i].low, segment));
  }
}

#endif

template void ManySearches::Find<WideCentroid>(const Segment&, std::span<const MassWindow>,
                                               std::span<std::size_t>);
template void ManySearches::Find<NarrowCentroid>(const Segment&, std::span<const MassWindow>,
                                                 std::span<std::size_t>);

}  // namespace Vexmoor::KRFTPktSupport

// The pieces from which events and filters build their comparisons.
//
// Each comparison has its own settings, its own order and its own idea of whether a difference of
// exactly the tolerance counts. Lists of unique events and of filters depend on all of that.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "vexmoor/scanevent/mass_range.h"

namespace Vexmoor::detail {

/// For energies, voltages and detector values.
inline constexpr double kValueTolerance = 0.01;

// Each is put as "not too far apart", so that an event that holds a NaN equals its own copy.
inline bool Within(double a, double b, double tolerance) { return !(std::abs(a - b) > tolerance); }
inline bool CloserThan(double a, double b, double limit) { return !(std::abs(a - b) >= limit); }
inline bool Within(const CMassRange& a, const CMassRange& b, double tolerance) {
  return Within(a.LowMass(), b.LowMass(), tolerance) &&
         Within(a.HighMass(), b.HighMass(), tolerance);
}

/// Equal lengths, and masses or ranges that agree pair by pair.
template <class List>
bool AllWithin(const List& a, const List& b, double tolerance) {
  return std::ranges::equal(a, b, [=](auto& x, auto& y) { return Within(x, y, tolerance); });
}

template <class List>
bool AllCloserThan(const List& a, const List& b, double limit) {
  return std::ranges::equal(a, b, [=](double x, double y) { return CloserThan(x, y, limit); });
}

/// Whether two blocks agree in the given members.
template <class Block, class... Members>
bool SameIn(const Block& a, const Block& b, Members Block::*... members) {
  return ((a.*members == b.*members) && ...);
}

/// Orders two records by a series of keys, of which the first that differs decides.
template <class Block>
class Ordering {
 public:
  Ordering(const Block& a, const Block& b) : m_a(a), m_b(b) {}

  /// -1, 0 or 1.
  int Result() const { return m_result; }

  template <class T>
  void ByKey(const T& a, const T& b) {
    if (m_result == 0) m_result = a < b ? -1 : b < a ? 1 : 0;
  }

  /// Numbers within `tolerance` tie.
  void ByKey(double a, double b, double tolerance) {
    if (!Within(a, b, tolerance)) ByKey(a, b);
  }

  template <class... Members>
  void By(Members Block::*... members) {
    (ByKey(m_a.*members, m_b.*members), ...);
  }

  /// A setting and, while it is on, its value.
  template <class Enum, class Setting>
  void ByValued(Setting Block::*setting, double Block::*value, double tolerance = 0.0) {
    By(setting);
    if (m_a.*setting == Enum::On) ByKey(m_a.*value, m_b.*value, tolerance);
  }

  /// The lengths, then `byEntry(index)` for each pair of entries.
  template <class List, class ByEntry>
  void ByList(const List& a, const List& b, ByEntry byEntry) {
    ByKey(a.size(), b.size());
    for (std::size_t i = 0; m_result == 0 && i < a.size(); ++i) byEntry(i);
  }

  template <class List>
  void ByRanges(const List& a, const List& b, double tolerance = 0.0) {
    ByList(a, b, [&](std::size_t i) {
      ByKey(a[i].LowMass(), b[i].LowMass(), tolerance);
      ByKey(a[i].HighMass(), b[i].HighMass(), tolerance);
    });
  }

 private:
  const Block& m_a;
  const Block& m_b;
  int m_result = 0;
};

}  // namespace Vexmoor::detail

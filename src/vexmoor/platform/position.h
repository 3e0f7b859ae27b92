#pragma once

#include <cstddef>
#include <utility>
#include <variant>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// Where a walk through a map stands; null at its end:
///
///     for (POSITION pos = method.GetStartComponentPos(); pos;) Use(method.GetNextComponent(pos));
///
/// It remembers the key to go on from, so it stays valid whatever is added or deleted meanwhile.
class POSITION {
 public:
  POSITION() = default;
  POSITION(std::nullptr_t) {}

  explicit operator bool() const { return m_next.index() != 0; }
  bool operator==(const POSITION&) const = default;

  /// For maps: the start of a walk through the ordered `map`; null when it is empty.
  template <class Map>
  static POSITION StartOf(const Map& map) {
    POSITION start;
    if (!map.empty()) start.m_next = map.begin()->first;
    return start;
  }

  /// For maps: the entry at this position, which moves on; null when there is none left.
  template <class Map>
  const typename Map::value_type* Advance(const Map& map) {
    const auto* key = std::get_if<typename Map::key_type>(&m_next);
    auto next = key ? map.lower_bound(*key) : map.end();
    const auto* entry = next != map.end() ? &*next++ : nullptr;
    if (next != map.end()) {
      m_next = next->first;
    } else {
      m_next.emplace<std::monostate>();
    }
    return entry;
  }

 private:
  std::variant<std::monostate, CString, WORD> m_next;
};

}  // namespace Vexmoor

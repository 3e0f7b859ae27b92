#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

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

  explicit operator bool() const { return m_next != Next::kEnd; }
  bool operator==(const POSITION&) const = default;

  /// For maps: the start of a walk through the ordered `map`; null when it is empty.
  template <class Map>
  static POSITION StartOf(const Map& map) {
    POSITION start;
    if (!map.empty()) start.GoOnFrom(map.begin()->first);
    return start;
  }

  /// For maps: the entry at this position, which moves on; null when there is none left.
  template <class Map>
  const typename Map::value_type* Advance(const Map& map) {
    const auto* key = NextKey<typename Map::key_type>();
    auto next = key ? map.lower_bound(*key) : map.end();
    const auto* entry = next != map.end() ? &*next++ : nullptr;
    if (next != map.end()) {
      GoOnFrom(next->first);
    } else {
      *this = POSITION();
    }
    return entry;
  }

 private:
  // A tag and both kinds of key rather than a `std::variant`, which is dear for every client's
  // compiler. The key that is not in use stays empty, so that comparing is exact.
  enum class Next : std::uint8_t { kEnd, kText, kWord };

  void GoOnFrom(const CString& key) {
    *this = POSITION();
    m_next = Next::kText;
    m_text = key;
  }
  void GoOnFrom(WORD key) {
    *this = POSITION();
    m_next = Next::kWord;
    m_word = key;
  }
  template <class Key>
  const Key* NextKey() const {
    if constexpr (std::is_same_v<Key, WORD>) {
      return m_next == Next::kWord ? &m_word : nullptr;
    } else {
      static_assert(std::is_same_v<Key, CString>, "maps are walked by text or by WORD");
      return m_next == Next::kText ? &m_text : nullptr;
    }
  }

  Next m_next = Next::kEnd;
  CString m_text;
  WORD m_word = 0;
};

}  // namespace Vexmoor

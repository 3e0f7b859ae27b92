#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/position.h"

namespace Vexmoor::detail {

/// Objects filed under a name (or under a `WORD`), owned by the map and walked in key order. An
/// object keeps its address for as long as it lives; a copy of the map holds copies of them.
template <class T, class Key = CString>
class OwningMap {
 public:
  OwningMap() = default;
  OwningMap(const OwningMap& other) {
    for (const auto& [key, object] : other) Put(key, std::make_unique<T>(*object));
  }
  OwningMap(OwningMap&&) noexcept = default;
  OwningMap& operator=(const OwningMap& other) {
    if (this != &other) *this = OwningMap(other);
    return *this;
  }
  OwningMap& operator=(OwningMap&&) noexcept = default;
  ~OwningMap() = default;

  int Count() const { return static_cast<int>(m_entries.size()); }

  /// The object under `key`, or null.
  T* Find(const Key& key) const {
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? found->second.get() : nullptr;
  }
  /// Whether this very object is filed, under whatever key.
  bool Holds(const T* object) const { return m_addresses.contains(object); }

  /// Files `object`, which is not null, and hands back the one that had the key, if any.
  std::unique_ptr<T> Put(const Key& key, std::unique_ptr<T> object) {
    std::unique_ptr<T>& slot = m_entries[key];
    m_addresses.erase(slot.get());
    m_addresses.insert(object.get());
    return std::exchange(slot, std::move(object));
  }
  /// Hands back the object under `key`, or null.
  std::unique_ptr<T> Take(const Key& key) {
    auto node = m_entries.extract(key);
    if (!node) return nullptr;
    m_addresses.erase(node.mapped().get());
    return std::move(node.mapped());
  }
  /// Destroys the object under `key`; 0 when there is none.
  int Delete(const Key& key) { return Take(key) != nullptr; }
  void Clear() {
    m_entries.clear();
    m_addresses.clear();
  }

  POSITION Start() const { return POSITION::StartOf(m_entries); }
  /// The object at `pos`, which moves on; null at the end.
  T* Next(POSITION& pos) const {
    const auto* entry = pos.Advance(m_entries);
    return entry ? entry->second.get() : nullptr;
  }

  /// Pairs of a key and a `std::unique_ptr<T>`.
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::map<Key, std::unique_ptr<T>> m_entries;
  std::unordered_set<const T*> m_addresses;
};

/// Objects that have left their collection but that callers may still point to. They live until
/// the collection's owner dies, or until a caller adds them again. They are no part of the
/// owner's value: copying and assigning leave them where they are.
template <class T>
class Displaced {
 public:
  Displaced() = default;
  Displaced(const Displaced&) {}
  Displaced& operator=(const Displaced&) { return *this; }
  ~Displaced() = default;

  /// Null is ignored.
  void Keep(std::unique_ptr<T> object) {
    if (const T* address = object.get()) m_objects.emplace(address, std::move(object));
  }
  /// Becomes the owner of a caller's object, which is either kept here or was made with `new`.
  std::unique_ptr<T> Adopt(T* object) {
    std::unique_ptr<T> kept = Reclaim(object);
    return kept ? std::move(kept) : std::unique_ptr<T>(object);
  }
  /// Hands back `object` if it is kept here, else null.
  std::unique_ptr<T> Reclaim(const T* object) {
    auto node = m_objects.extract(object);
    return node ? std::move(node.mapped()) : nullptr;
  }

 private:
  std::unordered_map<const T*, std::unique_ptr<T>> m_objects;
};

}  // namespace Vexmoor::detail

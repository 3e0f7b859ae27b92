// The optional value that the public classes keep in their private members.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <new>
#include <type_traits>
#include <utility>

namespace Vexmoor::detail {

template <class T>
class Maybe;

/// What a `Maybe<T>` is assigned a value from: as for `std::optional`, not a `T` that is a number,
/// an enumeration or a pointer, which goes through a constructor instead, so that `maybe = {}`
/// picks the empty `Maybe` rather than a `T` made of nothing.
template <class U, class T>
concept ValueForMaybe =
    !std::is_same_v<std::remove_cvref_t<U>, Maybe<T>> && std::is_constructible_v<T, U> &&
    std::is_assignable_v<T&, U> && !(std::is_scalar_v<T> && std::is_same_v<T, std::decay_t<U>>);

/// A value or none, kept in place, as a `std::optional<T>` keeps it. The private members of the
/// public classes use it because it costs every client's compiler far less than `std::optional`,
/// whose instantiation for each new type adds up over the headers. It has what they need: making,
/// copying, moving, assigning and comparing with a value, and reading what it holds, which must be
/// there for `*` and `->`.
template <class T>
class Maybe {
 public:
  Maybe() noexcept {}
  Maybe(const T& value) { Make(value); }
  Maybe(T&& value) { Make(std::move(value)); }
  Maybe(const Maybe& other) {
    if (other.m_has) Make(other.m_value);
  }
  Maybe(Maybe&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (other.m_has) Make(std::move(other.m_value));
  }
  Maybe& operator=(const Maybe& other) {
    if (!other.m_has) {
      reset();
    } else if (this != &other) {
      Assign(other.m_value);
    }
    return *this;
  }
  Maybe& operator=(Maybe&& other) noexcept((std::is_nothrow_move_constructible_v<T> &&
                                            std::is_nothrow_move_assignable_v<T>)) {
    if (!other.m_has) {
      reset();
    } else if (this != &other) {
      Assign(std::move(other.m_value));
    }
    return *this;
  }
  /// Assigns a value, or makes one. As with `std::optional`, `maybe = {}` empties it instead.
  template <ValueForMaybe<T> U = T>
  Maybe& operator=(U&& value) {
    Assign(std::forward<U>(value));
    return *this;
  }
  ~Maybe() { reset(); }

  /// Ends the value that it holds, if any, and makes one of `arguments`.
  template <class... Arguments>
  T& emplace(Arguments&&... arguments) {
    reset();
    Make(std::forward<Arguments>(arguments)...);
    return m_value;
  }
  void reset() noexcept {
    if (m_has) {
      m_has = false;
      m_value.~T();
    }
  }

  bool has_value() const noexcept { return m_has; }
  explicit operator bool() const noexcept { return m_has; }
  T& operator*() noexcept { return m_value; }
  const T& operator*() const noexcept { return m_value; }
  T* operator->() noexcept { return &m_value; }
  const T* operator->() const noexcept { return &m_value; }
  T value_or(const T& fallback) const { return m_has ? m_value : fallback; }

  /// Whether it holds a value that equals `value`.
  friend bool operator==(const Maybe& maybe, const T& value) {
    return maybe.m_has && maybe.m_value == value;
  }

 private:
  template <class... Arguments>
  void Make(Arguments&&... arguments) {
    ::new (static_cast<void*>(&m_value)) T(std::forward<Arguments>(arguments)...);
    m_has = true;
  }

  template <class U>
  void Assign(U&& value) {
    if (m_has) {
      m_value = std::forward<U>(value);
    } else {
      Make(std::forward<U>(value));
    }
  }

  union {
    T m_value;
  };
  bool m_has = false;
};

}  // namespace Vexmoor::detail

// The pointer that the public classes own their private parts by.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Vexmoor::detail {

/// Owns one object made with `new`, or none, and deletes it, as a `std::unique_ptr<T>` does. The
/// public classes hold their private parts by it because it costs every client's compiler far less
/// than `std::unique_ptr`, whose instantiation for each new type adds up over the headers. As with
/// that, `T` may be incomplete wherever the owner is not destroyed, reset or moved into; where it
/// is, a `T` that is only declared there stops the compilation instead of being deleted unfinished.
template <class T>
class Owner {
 public:
  Owner() noexcept = default;
  Owner(std::nullptr_t) noexcept {}
  explicit Owner(T* object) noexcept : m_object(object) {}
  /// Takes over what `object` owns, which may be of a class derived from `T`; deleting that through
  /// a `T*` then needs `T` to have a virtual destructor. An array is refused.
  template <class Derived>
  Owner(std::unique_ptr<Derived>&& object) noexcept requires std::is_convertible_v<Derived*, T*>
      : m_object(object.release()) {}
  Owner(Owner&& other) noexcept : m_object(other.release()) {}
  Owner& operator=(Owner&& other) noexcept {
    reset(other.release());
    return *this;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  ~Owner() {
    static_assert(sizeof(T) > 0, "an Owner cannot delete a type that is only declared");
    delete m_object;
  }

  T* get() const noexcept { return m_object; }
  T& operator*() const noexcept { return *m_object; }
  T* operator->() const noexcept { return m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }
  friend bool operator==(const Owner& owner, std::nullptr_t) noexcept {
    return owner.m_object == nullptr;
  }

  /// Hands the object to the caller, who then owns it.
  T* release() noexcept {
    T* object = m_object;
    m_object = nullptr;
    return object;
  }
  /// Deletes the object that it owned, if any, and then owns `object`.
  void reset(T* object = nullptr) noexcept {
    static_assert(sizeof(T) > 0, "an Owner cannot delete a type that is only declared");
    T* old = m_object;
    m_object = object;
    delete old;
  }

 private:
  T* m_object = nullptr;
};

}  // namespace Vexmoor::detail

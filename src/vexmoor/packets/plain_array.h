#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// An array of plain records that, unlike a vector, can be filled without being zeroed first and
/// can hand its memory to a caller who frees it with `delete[]`. Null while it is empty.
template <PlainData T>
class PlainArray {
 public:
  PlainArray() = default;
  /// `size` records with their default values.
  explicit PlainArray(std::size_t size) : m_data(size ? new T[size]() : nullptr), m_size(size) {}
  explicit PlainArray(std::span<const T> records) : PlainArray(ForOverwrite(records.size())) {
    std::ranges::copy(records, begin());
  }
  /// `size` records: as many of `records` as fit, then default ones.
  PlainArray(std::span<const T> records, std::size_t size) : PlainArray(size) {
    std::copy_n(records.begin(), std::min(records.size(), size), begin());
  }

  /// `size` records without values: the caller assigns every one that it keeps.
  static PlainArray ForOverwrite(std::size_t size) {
    PlainArray array;
    if (size == 0) return array;
    // `new T[size]` would run the member initialisers. For a type without a destructor it asks for
    // exactly these bytes, so `delete[]` frees either.
    array.m_data = static_cast<T*>(::operator new[](size * sizeof(T)));
    array.m_size = size;
    return array;
  }

  PlainArray(const PlainArray& other) : PlainArray(std::span<const T>(other)) {}
  PlainArray(PlainArray&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
  PlainArray& operator=(PlainArray other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
  }
  ~PlainArray() { delete[] m_data; }

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T* data() { return m_data; }
  const T* data() const { return m_data; }
  T* begin() { return data(); }
  const T* begin() const { return data(); }
  T* end() { return data() + m_size; }
  const T* end() const { return data() + m_size; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }

  /// Forgets the records from `size` on.
  void Truncate(std::size_t size) {
    m_size = std::min(m_size, size);
    if (m_size == 0) delete[] std::exchange(m_data, nullptr);
  }

  /// Takes over a `new[]` array, which may be null or the one that is already held.
  void Adopt(T* records, std::size_t size) {
    if (records != data()) delete[] std::exchange(m_data, records);
    m_size = records ? size : 0;
    Truncate(size);
  }

  template <class Predicate>
  void EraseIf(Predicate unwanted) {
    Truncate(std::remove_if(begin(), end(), unwanted) - begin());
  }

  /// Leaves the array empty; the caller frees the result with `delete[]`.
  [[nodiscard]] T* Release() {
    m_size = 0;
    return std::exchange(m_data, nullptr);
  }

 private:
  // Owned, and freed with `delete[]`. A `std::unique_ptr` for each type of record would cost a
  // client's compiler more than the rest of the class.
  T* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace Vexmoor

// How the library takes a caller's pointers, and the signed counts and indexes of its interface.
// What is refused here throws `std::invalid_argument`, with `complaint` as its text.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Vexmoor::detail {

inline void Require(bool condition, const char* complaint) {
  if (!condition) throw std::invalid_argument(complaint);
}

/// What `pointer` points to; refuses null.
template <class T>
T& Pointee(T* pointer, const char* complaint = "The pointer must not be null.") {
  if (!pointer) throw std::invalid_argument(complaint);
  return *pointer;
}

/// `index`, which must be at least 0 and below `limit`.
inline int CheckIndex(int index, int limit, const char* complaint = "The index is out of range.") {
  Require(index >= 0 && index < limit, complaint);
  return index;
}

template <class List>
int Count(const List& list) {
  return static_cast<int>(std::size(list));
}

template <class List>
bool Holds(const List& list, int index) {
  return index >= 0 && index < Count(list);
}

/// Refuses an index outside the list.
template <class List>
auto& At(List& list, int index) {
  return std::begin(list)[CheckIndex(index, Count(list))];
}

template <class T>
T AtOr(const std::vector<T>& list, int index, T missing) {
  return Holds(list, index) ? list.begin()[index] : missing;
}

/// A negative count empties the list.
template <class T>
void Resize(std::vector<T>& list, int count, const T& added = T()) {
  list.resize(static_cast<std::size_t>(std::max(count, 0)), added);
}

}  // namespace Vexmoor::detail

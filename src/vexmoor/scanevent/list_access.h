// Access to vectors by the signed counts and indexes of the public interface.
#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Vexmoor::detail {

template <class List>
int Count(const List& list) {
  return static_cast<int>(std::size(list));
}

template <class List>
bool Holds(const List& list, int index) {
  return index >= 0 && index < Count(list);
}

/// Throws `std::invalid_argument` for an index outside the list.
template <class List>
auto& At(List& list, int index) {
  if (!Holds(list, index)) throw std::invalid_argument("The list has no entry with that index.");
  return std::begin(list)[index];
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

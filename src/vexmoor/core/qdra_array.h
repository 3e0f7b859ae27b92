#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/arguments.h"

namespace Vexmoor {

/// The list inside records and documents. It owns its elements; in a list of pointers, that is the
/// pointers and not what they point to.
///
/// A reference to an element stays valid until that element is removed or the list is assigned to.
/// An element comes into being, with its defaults or zero, when it is first reached through a
/// non-const list. An index outside the list throws `std::invalid_argument`.
///
/// As a record of its own the list is only its count; `Archive::List` moves it with its elements.
template <class T>
class QdraArray : public CQDObject {
  template <class List, class Element>
  class Iterator;

 public:
  using value_type = T;
  using iterator = Iterator<QdraArray, T>;
  using const_iterator = Iterator<const QdraArray, const T>;

  QdraArray() = default;
  explicit QdraArray(int count) { SetSize(count); }
  QdraArray(std::initializer_list<T> elements) {
    for (const T& element : elements) Add(element);
  }
  QdraArray(const QdraArray& other) : CQDObject(other), m_count(other.m_count) {
    m_cells.resize(std::min(other.m_cells.size(), Index(m_count)));
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
      if (const T* element = other.Existing(i)) m_cells[i] = NewCell(*element);
    }
  }
  QdraArray(QdraArray&& other) noexcept { Swap(other); }
  QdraArray& operator=(const QdraArray& other) {
    if (this != &other) QdraArray(other).Swap(*this);
    return *this;
  }
  QdraArray& operator=(QdraArray&& other) noexcept {
    QdraArray(std::move(other)).Swap(*this);
    return *this;
  }
  ~QdraArray() override = default;

  int GetSize() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }

  void SetSize(int count) {
    if (count < 0) throw std::invalid_argument("A list cannot have a negative size.");
    for (std::size_t i = Index(count); i < std::min(m_cells.size(), Index(m_count)); ++i) {
      if (m_cells[i]) m_cells[i]->reset();
    }
    m_count = count;
  }

  T& operator[](int index) {
    detail::CheckIndex(index, m_count);
    if (Index(index) >= m_cells.size()) m_cells.resize(Index(index) + 1);
    Cell& cell = m_cells[Index(index)];
    if (!cell) cell = std::make_unique<std::optional<T>>();
    return *cell ? **cell : cell->emplace();
  }

  const T& operator[](int index) const {
    detail::CheckIndex(index, m_count);
    if (const T* element = Existing(Index(index))) return *element;
    static const T kDefault = T();
    return kDefault;
  }

  /// Appends a copy.
  void Add(T element) { InsertAt(m_count, std::move(element)); }

  /// Stores a copy at `index`, which may equal the size, and moves later elements up.
  void InsertAt(int index, T element) {
    detail::CheckIndex(index, m_count + 1);
    if (m_cells.size() <= Index(m_count)) m_cells.resize(Index(m_count) + 1);
    const auto spare = m_cells.begin() + m_count;
    if (*spare) {
      (*spare)->emplace(std::move(element));
    } else {
      *spare = NewCell(std::move(element));
    }
    std::rotate(m_cells.begin() + index, spare, spare + 1);
    ++m_count;
  }

  void RemoveAt(int index) {
    detail::CheckIndex(index, m_count);
    if (Index(index) < m_cells.size()) m_cells.erase(m_cells.begin() + index);
    --m_count;
  }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, m_count}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_count}; }

  /// Equal sizes and equal elements; an element that was never reached matches any.
  bool operator==(const QdraArray& other) const {
    if (m_count != other.m_count) return false;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
      const T* mine = Existing(i);
      const T* theirs = other.Existing(i);
      if (mine && theirs && !(*mine == *theirs)) return false;
    }
    return true;
  }

  /// The stored size of the count.
  int GetObjSizeForOffset(ByteView /*view*/, std::uint64_t /*offset*/, WORD /*revision*/) const {
    return sizeof m_count;
  }

 private:
  // Shrinking empties cells but keeps them, so a list that is read again and again stops
  // allocating.
  using Cell = std::unique_ptr<std::optional<T>>;

  void Transfer(Archive& ar) override {
    int count = m_count;
    ar.Block(count);
    if (count < 0) ThrowCorrupt("a count is negative");
    if (ar.Reading()) SetSize(count);
  }

  static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
  template <class Value>
  static Cell NewCell(Value&& element) {
    return std::make_unique<std::optional<T>>(std::in_place, std::forward<Value>(element));
  }
  const T* Existing(std::size_t i) const {
    return i < m_cells.size() && m_cells[i] && *m_cells[i] ? std::addressof(**m_cells[i]) : nullptr;
  }
  void Swap(QdraArray& other) noexcept {
    std::swap(m_cells, other.m_cells);
    std::swap(m_count, other.m_count);
  }

  std::vector<Cell> m_cells;  // may be shorter or longer than the count; empty from the count on
  int m_count = 0;
};

template <class T>
template <class List, class Element>
class QdraArray<T>::Iterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T;
  using difference_type = int;
  using pointer = Element*;
  using reference = Element&;

  Iterator() = default;
  Iterator(List* list, int index) : m_list(list), m_index(index) {}

  Element& operator*() const { return (*m_list)[m_index]; }
  Element* operator->() const { return std::addressof(**this); }
  Element& operator[](int offset) const { return *(*this + offset); }

  Iterator& operator+=(int offset) {
    m_index += offset;
    return *this;
  }
  Iterator& operator-=(int offset) { return *this += -offset; }
  Iterator& operator++() { return *this += 1; }
  Iterator& operator--() { return *this -= 1; }
  Iterator operator++(int) { return {m_list, m_index++}; }
  Iterator operator--(int) { return {m_list, m_index--}; }
  friend Iterator operator+(Iterator at, int offset) { return at += offset; }
  friend Iterator operator+(int offset, Iterator at) { return at += offset; }
  friend Iterator operator-(Iterator at, int offset) { return at -= offset; }
  friend int operator-(const Iterator& a, const Iterator& b) { return a.m_index - b.m_index; }
  auto operator<=>(const Iterator&) const = default;

 private:
  List* m_list = nullptr;
  int m_index = 0;
};

}  // namespace Vexmoor

#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "vexmoor/core/record.h"
#include "vexmoor/platform/arguments.h"

namespace Vexmoor {

namespace detail {

/// The cells of a `QdraArray`, whatever the type of its elements, so that a client pays for the
/// list's machinery once and not once for each type of element.
///
/// A cell is memory for one element and whether an element lives in it. Cells beyond the count
/// hold none. A cell keeps its memory when its element ends, until the cell is removed, so that a
/// list that is read again and again stops allocating.
class ListCells {
 public:
  /// How the elements of one type end, and how much memory one needs.
  struct Kind {
    std::size_t size;
    std::size_t alignment;
    void (*destroy)(void* element) noexcept;
  };
  using Construct = void (*)(void* at);
  using Copy = void (*)(void* at, const void* from);
  using Move = void (*)(void* at, void* from);
  using Equal = bool (*)(const void* a, const void* b);

  explicit ListCells(const Kind& kind) : m_kind(&kind) {}
  /// Copies the elements of `other` that exist, with `copy`.
  ListCells(const ListCells& other, Copy copy);
  ListCells(const ListCells&) = delete;
  ListCells& operator=(const ListCells&) = delete;
  ~ListCells();

  int Count() const { return m_count; }
  /// Ends the elements from `count` on; refuses a negative count.
  void SetSize(int count);

  /// The element at `index`, made with `construct` if it does not exist yet.
  void* Reach(int index, Construct construct) {
    const std::size_t i = CheckedIndex(index, m_count);
    return i < m_cells.size() && m_cells[i].alive ? m_cells[i].memory : Make(i, construct);
  }
  /// The element at `index`, or null when it was never reached; refuses an index outside the list.
  const void* Find(int index) const { return Existing(CheckedIndex(index, m_count)); }

  /// Moves `element` in at `index`, which may equal the count, and moves later elements up.
  void InsertAt(int index, void* element, Move move);
  void RemoveAt(int index);

  /// Equal counts and equal elements, by `equal`; an element that was never reached matches any.
  bool Equals(const ListCells& other, Equal equal) const;

  void Swap(ListCells& other) noexcept {
    m_cells.swap(other.m_cells);
    std::swap(m_count, other.m_count);
  }

 private:
  struct Cell {
    void* memory = nullptr;
    bool alive = false;
  };

  static std::size_t CheckedIndex(int index, int limit) {
    return static_cast<std::size_t>(CheckIndex(index, limit));
  }
  const void* Existing(std::size_t i) const {
    return i < m_cells.size() && m_cells[i].alive ? m_cells[i].memory : nullptr;
  }
  void* Make(std::size_t i, Construct construct);
  void* Memory(Cell& cell);
  void End(Cell& cell) noexcept;
  void Free(Cell& cell) noexcept;

  const Kind* m_kind;
  std::vector<Cell> m_cells;  // may be shorter or longer than the count; empty from the count on
  int m_count = 0;
};

}  // namespace detail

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
  QdraArray(const QdraArray& other) : CQDObject(other), m_cells(other.m_cells, &CopyElement) {}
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

  int GetSize() const { return m_cells.Count(); }
  bool IsEmpty() const { return m_cells.Count() == 0; }

  void SetSize(int count) { m_cells.SetSize(count); }

  T& operator[](int index) {
    return *std::launder(static_cast<T*>(m_cells.Reach(index, &MakeElement)));
  }

  const T& operator[](int index) const {
    if (const void* element = m_cells.Find(index))
      return *std::launder(static_cast<const T*>(element));
    static const T kDefault = T();
    return kDefault;
  }

  /// Appends a copy.
  void Add(T element) { InsertAt(GetSize(), std::move(element)); }

  /// Stores a copy at `index`, which may equal the size, and moves later elements up.
  void InsertAt(int index, T element) { m_cells.InsertAt(index, &element, &MoveElement); }

  void RemoveAt(int index) { m_cells.RemoveAt(index); }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, GetSize()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, GetSize()}; }

  /// Equal sizes and equal elements; an element that was never reached matches any.
  bool operator==(const QdraArray& other) const {
    return m_cells.Equals(other.m_cells, &EqualElements);
  }

  /// The stored size of the count.
  int GetObjSizeForOffset(ByteView /*view*/, std::uint64_t /*offset*/, WORD /*revision*/) const {
    return sizeof(int);
  }

 private:
  void Transfer(Archive& ar) override {
    int count = GetSize();
    ar.Block(count);
    if (count < 0) ThrowCorrupt("a count is negative");
    if (ar.Reading()) SetSize(count);
  }

  static const detail::ListCells::Kind& Kind() {
    static constexpr detail::ListCells::Kind kKind{sizeof(T), alignof(T), &DestroyElement};
    return kKind;
  }
  static void MakeElement(void* at) { ::new (at) T(); }
  static void CopyElement(void* at, const void* from) {
    ::new (at) T(*std::launder(static_cast<const T*>(from)));
  }
  static void MoveElement(void* at, void* from) {
    ::new (at) T(std::move(*std::launder(static_cast<T*>(from))));
  }
  static void DestroyElement(void* element) noexcept {
    std::launder(static_cast<T*>(element))->~T();
  }
  static bool EqualElements(const void* a, const void* b) {
    return *std::launder(static_cast<const T*>(a)) == *std::launder(static_cast<const T*>(b));
  }
  void Swap(QdraArray& other) noexcept { m_cells.Swap(other.m_cells); }

  detail::ListCells m_cells{Kind()};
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

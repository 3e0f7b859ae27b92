#include "vexmoor/core/qdra_array.h"

#include <algorithm>
#include <stdexcept>

namespace Vexmoor::detail {

// Delegating makes the destructor free what was copied when a later copy throws.
ListCells::ListCells(const ListCells& other, Copy copy) : ListCells(*other.m_kind) {
  m_count = other.m_count;
  m_cells.resize(std::min(other.m_cells.size(), static_cast<std::size_t>(m_count)));
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    if (const void* element = other.Existing(i)) {
      copy(Memory(m_cells[i]), element);
      m_cells[i].alive = true;
    }
  }
}

ListCells::~ListCells() {
  for (Cell& cell : m_cells) Free(cell);
}

void ListCells::SetSize(int count) {
  if (count < 0) throw std::invalid_argument("A list cannot have a negative size.");
  const std::size_t end = std::min(m_cells.size(), static_cast<std::size_t>(m_count));
  for (std::size_t i = static_cast<std::size_t>(count); i < end; ++i) End(m_cells[i]);
  m_count = count;
}

void ListCells::InsertAt(int index, void* element, Move move) {
  CheckIndex(index, m_count + 1);
  const auto last = static_cast<std::size_t>(m_count);
  if (m_cells.size() <= last) m_cells.resize(last + 1);
  // The cell at the count is empty; the element goes there and is then rotated into place.
  Cell& spare = m_cells[last];
  move(Memory(spare), element);
  spare.alive = true;
  const auto at = m_cells.begin() + index;
  std::rotate(at, m_cells.begin() + m_count, m_cells.begin() + m_count + 1);
  ++m_count;
}

void ListCells::RemoveAt(int index) {
  const std::size_t i = CheckedIndex(index, m_count);
  if (i < m_cells.size()) {
    Free(m_cells[i]);
    m_cells.erase(m_cells.begin() + index);
  }
  --m_count;
}

bool ListCells::Equals(const ListCells& other, Equal equal) const {
  if (m_count != other.m_count) return false;
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    const void* mine = Existing(i);
    const void* theirs = other.Existing(i);
    if (mine && theirs && !equal(mine, theirs)) return false;
  }
  return true;
}

void* ListCells::Make(std::size_t i, Construct construct) {
  if (i >= m_cells.size()) m_cells.resize(i + 1);
  Cell& cell = m_cells[i];
  void* memory = Memory(cell);
  construct(memory);
  cell.alive = true;
  return memory;
}

void* ListCells::Memory(Cell& cell) {
  if (!cell.memory)
    cell.memory = ::operator new (m_kind->size, std::align_val_t{m_kind->alignment});
  return cell.memory;
}

void ListCells::End(Cell& cell) noexcept {
  if (cell.alive) m_kind->destroy(cell.memory);
  cell.alive = false;
}

void ListCells::Free(Cell& cell) noexcept {
  End(cell);
  ::operator delete (cell.memory, std::align_val_t{m_kind->alignment});
  cell.memory = nullptr;
}

}  // namespace Vexmoor::detail

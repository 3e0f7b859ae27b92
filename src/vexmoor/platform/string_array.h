#pragma once

#include <initializer_list>
#include <vector>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// A list of texts that the library fills for a client. An index outside the list throws
/// `std::invalid_argument`.
class CStringArray {
 public:
  using value_type = CString;
  using iterator = std::vector<CString>::iterator;
  using const_iterator = std::vector<CString>::const_iterator;

  CStringArray() = default;
  CStringArray(std::initializer_list<CString> texts) : m_texts(texts) {}

  int GetSize() const { return static_cast<int>(m_texts.size()); }
  bool IsEmpty() const { return m_texts.empty(); }
  void SetSize(int size) { m_texts.resize(size > 0 ? static_cast<std::size_t>(size) : 0); }

  CString& operator[](int index) { return begin()[detail::CheckIndex(index, GetSize())]; }
  const CString& operator[](int index) const {
    return begin()[detail::CheckIndex(index, GetSize())];
  }

  /// Returns the new text's index.
  int Add(CString text) {
    m_texts.push_back(std::move(text));
    return GetSize() - 1;
  }
  void InsertAt(int index, CString text) {
    m_texts.insert(begin() + detail::CheckIndex(index, GetSize() + 1), std::move(text));
  }
  void RemoveAt(int index) { m_texts.erase(begin() + detail::CheckIndex(index, GetSize())); }
  void RemoveAll() { m_texts.clear(); }

  iterator begin() { return m_texts.begin(); }
  iterator end() { return m_texts.end(); }
  const_iterator begin() const { return m_texts.begin(); }
  const_iterator end() const { return m_texts.end(); }

  bool operator==(const CStringArray&) const = default;

 private:
  std::vector<CString> m_texts;
};

}  // namespace Vexmoor

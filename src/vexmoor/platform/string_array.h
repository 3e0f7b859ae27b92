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
  CStringArray(std::initializer_list<CString> texts);

  int GetSize() const { return static_cast<int>(m_texts.size()); }
  bool IsEmpty() const { return m_texts.empty(); }
  void SetSize(int size);

  CString& operator[](int index) { return begin()[detail::CheckIndex(index, GetSize())]; }
  const CString& operator[](int index) const {
    return begin()[detail::CheckIndex(index, GetSize())];
  }

  /// Returns the new text's index.
  int Add(CString text);
  void InsertAt(int index, CString text);
  void RemoveAt(int index);
  void RemoveAll();

  iterator begin() { return m_texts.begin(); }
  iterator end() { return m_texts.end(); }
  const_iterator begin() const { return m_texts.begin(); }
  const_iterator end() const { return m_texts.end(); }

  bool operator==(const CStringArray& other) const;

 private:
  std::vector<CString> m_texts;
};

}  // namespace Vexmoor

#include "vexmoor/platform/string_array.h"

#include <utility>

namespace Vexmoor {

CStringArray::CStringArray(std::initializer_list<CString> texts) : m_texts(texts) {}

void CStringArray::SetSize(int size) {
  m_texts.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
}

int CStringArray::Add(CString text) {
  m_texts.push_back(std::move(text));
  return GetSize() - 1;
}

void CStringArray::InsertAt(int index, CString text) {
  m_texts.insert(begin() + detail::CheckIndex(index, GetSize() + 1), std::move(text));
}

void CStringArray::RemoveAt(int index) {
  m_texts.erase(begin() + detail::CheckIndex(index, GetSize()));
}

void CStringArray::RemoveAll() { m_texts.clear(); }

bool CStringArray::operator==(const CStringArray& other) const { return m_texts == other.m_texts; }

}  // namespace Vexmoor

#include "vexmoor/platform/string_map.h"

namespace Vexmoor {

int CMapStringToPtr::GetCount() const { return static_cast<int>(m_entries.size()); }

bool CMapStringToPtr::IsEmpty() const { return m_entries.empty(); }

bool CMapStringToPtr::Contains(const CString& key) const { return m_entries.contains(key); }

int CMapStringToPtr::Lookup(const CString& key, void*& value) const {
  const auto found = m_entries.find(key);
  if (found == m_entries.end()) return 0;
  value = found->second;
  return 1;
}

void CMapStringToPtr::SetAt(const CString& key, void* value) { m_entries[key] = value; }

int CMapStringToPtr::RemoveKey(const CString& key) {
  return static_cast<int>(m_entries.erase(key));
}

void CMapStringToPtr::RemoveAll() { m_entries.clear(); }

POSITION CMapStringToPtr::GetStartPosition() const { return POSITION::StartOf(m_entries); }

void CMapStringToPtr::GetNextAssoc(POSITION& pos, CString& key, void*& value) const {
  if (const auto* entry = pos.Advance(m_entries)) {
    key = entry->first;
    value = entry->second;
  }
}

}  // namespace Vexmoor

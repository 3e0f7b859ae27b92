#pragma once

#include <map>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/position.h"

namespace Vexmoor {

/// Names that the library collects for a client, each with a pointer that is the client's own.
/// Names compare exactly and are walked in code-unit order.
class CMapStringToPtr {
 public:
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  bool Contains(const CString& key) const { return m_entries.contains(key); }

  /// 0, with `value` untouched, when there is no such key.
  int Lookup(const CString& key, void*& value) const {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) return 0;
    value = found->second;
    return 1;
  }
  void SetAt(const CString& key, void* value) { m_entries[key] = value; }
  int RemoveKey(const CString& key) { return static_cast<int>(m_entries.erase(key)); }
  void RemoveAll() { m_entries.clear(); }

  POSITION GetStartPosition() const { return POSITION::StartOf(m_entries); }
  /// Leaves `key` and `value` untouched at the end of the walk.
  void GetNextAssoc(POSITION& pos, CString& key, void*& value) const {
    if (const auto* entry = pos.Advance(m_entries)) {
      key = entry->first;
      value = entry->second;
    }
  }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::map<CString, void*> m_entries;
};

}  // namespace Vexmoor

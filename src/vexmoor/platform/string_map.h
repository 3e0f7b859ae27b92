#pragma once

#include <map>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/position.h"

namespace Vexmoor {

/// Names that the library collects for a client, each with a pointer that is the client's own.
/// Names compare exactly and are walked in code-unit order.
class CMapStringToPtr {
 public:
  int GetCount() const;
  bool IsEmpty() const;
  bool Contains(const CString& key) const;

  /// 0, with `value` untouched, when there is no such key.
  int Lookup(const CString& key, void*& value) const;
  void SetAt(const CString& key, void* value);
  int RemoveKey(const CString& key);
  void RemoveAll();

  POSITION GetStartPosition() const;
  /// Leaves `key` and `value` untouched at the end of the walk.
  void GetNextAssoc(POSITION& pos, CString& key, void*& value) const;
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::map<CString, void*> m_entries;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/string_array.h"

namespace Vexmoor {

/// The texts of a list in a client's dialog, without a window: the library fills it, in order,
/// and the client shows it with whatever toolkit it uses.
class ListControl {
 public:
  static constexpr int kNotFound = -1;

  void ResetContent() { m_items.RemoveAll(); }
  /// Returns the new item's index.
  int AddString(const CString& text) { return m_items.Add(text); }
  int GetCount() const { return m_items.GetSize(); }
  const CStringArray& Items() const { return m_items; }

  /// The first item that is `text` but for case, searching from behind `startAfter` and wrapping
  /// round; -1 searches from the top.
  int FindStringExact(int startAfter, const CString& text) const {
    const int count = GetCount();
    const int first = startAfter >= 0 && startAfter < count ? startAfter + 1 : 0;
    for (int i = 0; i < count; ++i) {
      const int index = (first + i) % count;
      if (m_items[index].CompareNoCase(text) == 0) return index;
    }
    return kNotFound;
  }

 private:
  CStringArray m_items;
};

class CListBox : public ListControl {};
class CComboBox : public ListControl {};

}  // namespace Vexmoor

#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "vexmoor/core/named_map.h"
#include "vexmoor/procmethod/record_helpers.h"

namespace Vexmoor::detail {

struct ByKeyName {
  static const CString& Of(const auto& record) { return record.KeyName(); }
  static void Set(auto& record, const CString& name) { record.KeyName(name); }
};

/// Numbered slots, each of records that are filed under their `KeyName`. A slot that does not
/// exist reads as an empty one.
template <class T>
class KeyedSlots {
 public:
  using Slot = NamedMap<T, ByKeyName>;

  explicit KeyedSlots(std::size_t count) : m_slots(count) {}

  int Count() const { return static_cast<int>(m_slots.size()); }

  const Slot& operator[](int slot) const {
    static const Slot kEmpty;
    return Has(slot) ? m_slots[Index(slot)] : kEmpty;
  }

  /// Takes over `record`, unless some slot holds it already. Null, or a slot that does not exist,
  /// throws `std::invalid_argument`.
  void Add(int slot, T* record) {
    if (!Has(slot)) throw std::invalid_argument("There is no such slot.");
    const auto holds = [&wanted = Pointee(record)](const Slot& s) { return s.Holds(&wanted); };
    if (std::ranges::none_of(m_slots, holds)) m_slots[Index(slot)].File(m_displaced.Adopt(record));
  }
  int Delete(int slot, const CString& key) { return Has(slot) && m_slots[Index(slot)].Delete(key); }
  /// Returns 0 on success.
  int Rename(int slot, const CString& oldKey, const CString& newKey) {
    return Has(slot) ? m_slots[Index(slot)].Rename(oldKey, newKey, m_displaced) : 1;
  }
  void Clear(int slot) {
    if (Has(slot)) m_slots[Index(slot)].Clear();
  }
  void ClearAll() {
    for (Slot& slot : m_slots) slot.Clear();
  }

  void Transfer(Archive& ar) {
    ar.List(m_slots, [&](Slot& slot) { slot.Transfer(ar); });
  }

 private:
  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
  bool Has(int slot) const { return slot >= 0 && Index(slot) < m_slots.size(); }

  std::vector<Slot> m_slots;
  Displaced<T> m_displaced;
};

}  // namespace Vexmoor::detail

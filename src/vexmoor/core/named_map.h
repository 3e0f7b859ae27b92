#pragma once

#include <memory>
#include <utility>

#include "vexmoor/core/archive.h"
#include "vexmoor/core/owning_map.h"
#include "vexmoor/core/to_be_read.h"

namespace Vexmoor::detail {

/// Records that are each filed under their own name, which `Naming::Of(record)` gives and,
/// for `Rename`, `Naming::Set(record, name)` changes.
template <class T, class Naming>
class NamedMap : public OwningMap<T> {
 public:
  /// Hands back the record that had the name, if any.
  std::unique_ptr<T> File(std::unique_ptr<T> record) {
    const CString name = Naming::Of(*record);
    return this->Put(name, std::move(record));
  }

  /// Returns 0 on success, and 1 when no record has `oldName`. One that had `newName` goes to
  /// `displaced`.
  int Rename(const CString& oldName, const CString& newName, Displaced<T>& displaced) {
    std::unique_ptr<T> record = this->Take(oldName);
    if (!record) return 1;
    Naming::Set(*record, newName);
    displaced.Keep(File(std::move(record)));
    return 0;
  }

  /// A count and the records, which reading adds to the map; of two with one name the later stays.
  /// Returns the count as stored.
  int Transfer(Archive& ar) {
    const int count = ar.Count(this->Count());
    TransferElements(ar, count);
    return count;
  }
  /// The same, behind a count that the caller has moved.
  void TransferElements(Archive& ar, int count) {
    if (!ar.Reading()) {
      for (const auto& entry : *this) ar.Record(*entry.second);
      return;
    }
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<T> record = NewToBeRead<T>();
      ar.Record(*record);
      File(std::move(record));
    }
  }
};

}  // namespace Vexmoor::detail

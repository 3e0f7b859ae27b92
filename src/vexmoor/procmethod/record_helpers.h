// What the records of this folder have in common.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/clock.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor::detail {

template <class T>
T& InsertDefault(QdraArray<T>& list, int index) {
  list.InsertAt(index, T());
  return list[index];
}

/// Gives the fields from offset `first` up to offset `end` the values of their initialisers.
template <PlainData Block>
void RestoreDefaults(Block& block, std::size_t first, std::size_t end = sizeof(Block)) {
  static constexpr Block kDefaults{};
  std::ranges::copy(BytesOf(kDefaults).subspan(first, end - first),
                    MutableBytesOf(block).subspan(first).begin());
}

/// Makes `text` the label of `value`, of an enumeration whose values count up from 0 as their
/// labels do from `first` to `last`; empty for any other value.
template <class Enum>
CString& LoadLabel(CString& text, Enum value, StringId::Id first, StringId::Id last) {
  const int index = static_cast<int>(value);
  text = index >= 0 && index <= last - first ? LoadString(first + index) : CString();
  return text;
}

}  // namespace Vexmoor::detail

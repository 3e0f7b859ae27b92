// One table for both the header of a converted block and its values, so that the two agree.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "vexmoor/raw/streams/generic_data.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor::detail {

/// The items of a block that is made from a `Source`.
template <class Source>
class BlockLayout {
 public:
  using Type = eGenericDataTypes;

  struct Item {
    CGenericDataItem description;
    /// Fills the item's zeroed field; empty for an item without a value.
    std::function<void(const Source&, MutableByteView)> write;
  };

  // The kinds of item. `get` takes the source and gives the value.

  static Item Title(const CString& label) { return Make(label, Type::Label, 0, nullptr); }
  static Item Blank() { return Title({}); }
  static Item Char(const CString& label, auto get) {
    return Number<std::int8_t>(label, Type::Char, 0, get);
  }
  static Item Short(const CString& label, auto get) {
    return Number<std::int16_t>(label, Type::Short, 0, get);
  }
  static Item Float(const CString& label, auto get) {
    return Number<float>(label, Type::Float, kDecimals, get);
  }
  static Item Double(const CString& label, auto get) {
    return Number<double>(label, Type::Double, kDecimals, get);
  }
  static Item Flag(const CString& label, Type type, auto get) {
    return Number<bool>(label, type, 0, get);
  }
  /// `get` gives a `std::string_view`.
  static Item NarrowText(const CString& label, int length, auto get) {
    return Make(label, Type::CharString, length,
                [get](const Source& from, MutableByteView field) { PutText(get(from), field); });
  }
  /// `get` gives a `StringId`.
  static Item Text(const CString& label, int length, auto get) {
    return Make(label, Type::WideString, length, [get](const Source& from, MutableByteView field) {
      PutText(LoadString(get(from)).View(), field);
    });
  }

  BlockLayout(std::initializer_list<Item> items) : m_items(items) {}
  void Append(std::initializer_list<Item> items) { m_items.insert(m_items.end(), items); }

  void Describe(CGenericDataHeader& header) const {
    header.NumFields(static_cast<int>(m_items.size()));
    int index = 0;
    for (const Item& item : m_items) header[index++] = item.description;
  }

  /// `block` is zeroed, and of the size that the header gives.
  void Write(const Source& source, MutableByteView block) const {
    for (const Item& item : m_items) {
      const auto size = static_cast<std::size_t>(item.description.ItemSizeInBytes());
      if (item.write) item.write(source, block.first(size));
      block = block.subspan(size);
    }
  }

 private:
  static constexpr int kDecimals = 2;

  static Item Make(const CString& label, Type type, int lengthOrPrecision,
                   decltype(Item::write) write) {
    Item item{{}, std::move(write)};
    item.description.ItemData(label, type, lengthOrPrecision);
    return item;
  }

  template <class Stored>
  static Item Number(const CString& label, Type type, int precision, auto get) {
    return Make(label, type, precision, [get](const Source& from, MutableByteView field) {
      const auto value = static_cast<Stored>(std::invoke(get, from));
      std::ranges::copy(BytesOf(value), field.begin());
    });
  }

  /// A text may fill its field; a longer one is cut so that a terminator remains.
  template <class Unit>
  static void PutText(std::basic_string_view<Unit> text, MutableByteView field) {
    const std::size_t room = field.size() / sizeof(Unit);
    if (text.size() > room) text = text.substr(0, room - 1);
    std::ranges::copy(std::as_bytes(std::span(text)), field.begin());
  }

  std::vector<Item> m_items;
};

/// The text of `value` in a list that begins with that of 0.
inline StringId::Id TextAmong(std::span<const StringId::Id> texts, std::int64_t value) {
  const bool listed = value >= 0 && value < std::ssize(texts);
  return listed ? texts[static_cast<std::size_t>(value)] : StringId::kSourceUnknown;
}

}  // namespace Vexmoor::detail

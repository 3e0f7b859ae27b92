#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// A chemical structure as a library search delivers it. Only the search gives its tables meaning.
struct StructureInfo {
  static constexpr std::size_t kEntries = 254;
  template <class T>
  using Table = std::array<T, kEntries>;

  Table<std::int32_t> table1{};
  Table<std::int32_t> table2{};
  std::int32_t count1 = 0;
  std::int32_t count2 = 0;
  Table<BYTE> table3{};
  WORD padding2294 = 0;
  Table<std::int32_t> table4{};
  Table<std::int32_t> table5{};
  std::int32_t count3 = 0;
  Table<std::int32_t> table6{};
  Table<std::int32_t> table7{};
  std::int32_t count4 = 0;
  std::int32_t count5 = 0;
  Table<BYTE> table8{};
  Table<std::array<BYTE, 6>> table9{};
  WORD padding8150 = 0;
};
static_assert(sizeof(StructureInfo) == 8152);
static_assert(offsetof(StructureInfo, table4) == 2296 && offsetof(StructureInfo, table9) == 6626);

/// The structure of a compound that a library search has found.
class CStructureData : public CQDObject {
 public:
  StructureInfo& StructInfo() { return m_block; }
  const StructureInfo& StructInfo() const { return m_block; }

  bool operator==(const CStructureData& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override;

  StructureInfo m_block;
};

}  // namespace Vexmoor

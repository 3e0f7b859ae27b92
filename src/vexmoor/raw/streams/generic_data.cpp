#include "vexmoor/raw/streams/generic_data.h"

#include <algorithm>
#include <array>

#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

constexpr std::uint32_t kDecimalsMask = 0xFFFF;
constexpr std::uint32_t kNotationBit = 0x10000;

/// By type; for a string, of one character.
constexpr std::array kValueSizes = {0, 1, 1, 1, 1, 1, 2, 2, 4, 4, 4, 8, 1, 2};

}  // namespace

int CGenericDataItem::OnCreate() {
  *this = {};
  return 1;
}

bool CGenericDataItem::IsReal() const {
  return DataType() == eGenericDataTypes::Float || DataType() == eGenericDataTypes::Double;
}

bool CGenericDataItem::IsString() const {
  return DataType() == eGenericDataTypes::CharString || DataType() == eGenericDataTypes::WideString;
}

UINT CGenericDataItem::StringLengthOrPrecision() const {
  if (IsReal()) return m_block.lengthOrPrecision & kDecimalsMask;
  return IsString() ? m_block.lengthOrPrecision : 0;
}

int CGenericDataItem::IsDeriduduviNotation() const {
  return IsReal() && m_block.lengthOrPrecision > kDecimalsMask;
}

void CGenericDataItem::IsDeriduduviNotation(int flag) {
  if (IsReal()) m_block.lengthOrPrecision = StringLengthOrPrecision() | (flag ? kNotationBit : 0);
}

void CGenericDataItem::ItemData(const CString& label, eGenericDataTypes type, int lengthOrPrecision,
                                int deriduduvi) {
  m_label = label;
  m_block = {type, static_cast<std::uint32_t>(lengthOrPrecision)};
  IsDeriduduviNotation(deriduduvi);
}

int CGenericDataItem::ItemSizeInBytes() const {
  const auto type = static_cast<std::uint32_t>(DataType());
  if (type >= kValueSizes.size()) return 0;
  return SaturatingCast(std::int64_t{kValueSizes[type]} *
                        (IsString() ? m_block.lengthOrPrecision : 1));
}

void CGenericDataItem::Transfer(Archive& ar) {
  ar.Block(m_block);
  ar.String(m_label);
}

int CGenericDataHeader::OnCreate() {
  m_items.SetSize(0);
  return 1;
}

int CGenericDataHeader::ItemBufferOffset(int index) const {
  std::int64_t offset = 0;
  for (int i = 0; i < std::min(index, NumFields()); ++i) offset += m_items[i].ItemSizeInBytes();
  // A stored length can be anything, and a sum that wrapped would pass for a small block.
  return SaturatingCast(offset);
}

void CGenericDataHeader::Transfer(Archive& ar) { ar.List(m_items); }

}  // namespace Vexmoor

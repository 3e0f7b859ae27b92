// Instruments define their own status, trailer and tune records. A header lists the typed items of
// such a record; a block holds their values one after another, without padding.
#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

enum class eGenericDataTypes : std::int32_t {
  Label = 0,  ///< No value.
  Char = 1,
  TrueFalse = 2,
  YesNo = 3,
  OnOff = 4,
  UChar = 5,
  Short = 6,
  UShort = 7,
  Long = 8,
  ULong = 9,
  Float = 10,
  Double = 11,
  CharString = 12,
  WideString = 13,
};

struct generic_data_item {
  eGenericDataTypes dataType = eGenericDataTypes::Label;
  std::uint32_t lengthOrPrecision = 0;
};
static_assert(sizeof(generic_data_item) == 8);

/// One labelled value of a block.
class CGenericDataItem : public CQDObject {
 public:
  int OnCreate();

  eGenericDataTypes DataType() const { return m_block.dataType; }
  void DataType(eGenericDataTypes type) { m_block.dataType = type; }

  /// The characters of a string, the decimals shown of a float or double, and otherwise 0.
  UINT StringLengthOrPrecision() const;
  /// Stores the whole word, which also holds the notation of a float or double.
  void StringLengthOrPrecision(UINT value) { m_block.lengthOrPrecision = value; }

  /// Whether a float or double is shown with an exponent.
  int IsDeriduduviNotation() const;
  void IsDeriduduviNotation(int flag);

  const CString& Label() const { return m_label; }
  void Label(const CString& label) { m_label = label; }

  void ItemData(const CString& label, eGenericDataTypes type, int lengthOrPrecision = 0,
                int deriduduvi = 0);

  /// 0 for an unknown type. This and the header's sums stop at the largest `int`.
  int ItemSizeInBytes() const;

 private:
  void Transfer(Archive& ar) override;
  bool IsReal() const;
  bool IsString() const;

  generic_data_item m_block;
  CString m_label;
};

/// The items of one kind of block.
class CGenericDataHeader : public CQDObject {
 public:
  int OnCreate();

  int NumFields() const { return m_items.GetSize(); }
  void NumFields(int count) { m_items.SetSize(count); }
  CGenericDataItem& operator[](int index) { return m_items[index]; }
  const CGenericDataItem& operator[](int index) const { return m_items[index]; }

  void ItemData(int index, const CString& label, eGenericDataTypes type, int lengthOrPrecision = 0,
                int deriduduvi = 0) {
    m_items[index].ItemData(label, type, lengthOrPrecision, deriduduvi);
  }

  /// The bytes of a block.
  int CalcBufferSize() const { return ItemBufferOffset(NumFields()); }
  /// Where item `index` begins in a block.
  int ItemBufferOffset(int index) const;

 private:
  void Transfer(Archive& ar) override;

  QdraArray<CGenericDataItem> m_items;
};

}  // namespace Vexmoor

/*
 * Turns the packed records of a device into labels with display texts, or a single field into a
 * VARIANT. A generic header describes the fields, and the record holds their values one after
 * another without types, so the two are always walked together. The status log, trailer and tune
 * functions fetch such a pair and leave the rest to ListItems, while the list of plottable fields
 * needs the header alone. The functions for callers return 1 on success and 0 if there is nothing
 * to show, and lists are emptied first in either case.
 */
#include "vexmoor/raw/live_data.h"

#include <algorithm>
#include <optional>
#include <string>

#include "vexmoor/core/string_format.h"
#include "vexmoor/raw/devices/virtual_ms.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {
namespace {

using namespace StringId;
using Type = eGenericDataTypes;

constexpr UINT kNumberFlags = KV_STRING_FORMAT_LEFT_JUSTIFY | KV_STRING_FORMAT_TRIM_RIGHT;

/// Instruments write narrow texts in code page 1252, which is Latin-1 but for 32 places.
char16_t Widened(std::byte narrow) {
  constexpr char16_t kFirstSpecial = 0x80;
  // Entry i stands for byte 0x80 + i. The five bytes without a character of their own, such as
  // 0x81, keep their value, so that the later entries stay in place.
  constexpr std::u16string_view kSpecials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
  static_assert(kSpecials.size() == 32);
  const auto unit = std::to_integer<char16_t>(narrow);
  // One comparison covers both ends. Byte 0x41 lies below 0x80, so the difference wraps to a huge
  // number and the byte is kept. Byte 0x80 gives index 0, the euro sign. Byte 0xE9 gives 105, past
  // the table, and is kept as Latin-1.
  const auto special = static_cast<std::size_t>(unit - kFirstSpecial);
  return special < kSpecials.size() ? kSpecials[special] : unit;
}

/// A text ends at its first zero, or with its field.
CString TextIn(ByteView field, Type type) {
  const bool wide = type == Type::WideString;
  CString text;
  for (std::size_t at = 0; at < field.size(); at += wide ? sizeof(char16_t) : 1) {
    const char16_t unit = wide ? LoadAt<char16_t>(field, at) : Widened(field[at]);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

// The type sets both the width and the sign: a byte 0xFF reads as -1 for std::int8_t and as 255
// for std::uint8_t.
template <class Integer>
CString IntegerText(ByteView field) {
  return KV_STRING_FORMAT_NumberToString(LoadAt<Integer>(field, 0), 0, 1, 10, kNumberFlags);
}

CString RealText(double value, const CGenericDataItem& item) {
  // For a real number this member of the item holds the precision; for a text it would be the
  // length.
  return KV_STRING_FORMAT_NumberToString(value, 0, static_cast<int>(item.StringLengthOrPrecision()),
                                         kNumberFlags, item.IsDeriduduviNotation());
}

// Looks at the first byte only, where any value but 0 is true. The field must not be empty.
bool IsSet(ByteView field) { return field[0] != std::byte{0}; }

CString ValueText(const CGenericDataItem& item, ByteView field) {
  switch (item.DataType()) {
    case Type::TrueFalse: return LoadString(IsSet(field) ? kBoolTrue : kBoolFalse);
    case Type::YesNo: return LoadString(IsSet(field) ? kBoolYes : kBoolNo);
    case Type::OnOff: return LoadString(IsSet(field) ? kStateOn : kStateOff);
    case Type::Char: return IntegerText<std::int8_t>(field);
    case Type::UChar: return IntegerText<std::uint8_t>(field);
    case Type::Short: return IntegerText<std::int16_t>(field);
    case Type::UShort: return IntegerText<std::uint16_t>(field);
    case Type::Long: return IntegerText<std::int32_t>(field);
    case Type::ULong: return IntegerText<std::uint32_t>(field);
    case Type::Float: return RealText(LoadAt<float>(field, 0), item);
    case Type::Double: return RealText(LoadAt<double>(field, 0), item);
    case Type::CharString:
    case Type::WideString: return TextIn(field, item.DataType());
    // Labels and unknown types have an empty text. They still get a row in ListItems, so headings
    // show up and both lists keep the same length.
    default: return {};
  }
}

VARIANT ValueOf(Type type, ByteView field) {
  switch (type) {
    // A heading gives an empty VARIANT, which differs from the VT_ERROR of an unknown type.
    case Type::Label: return {};
    case Type::TrueFalse:
    case Type::YesNo:
    case Type::OnOff:
      return {.vt = VT_BOOL, .boolVal = IsSet(field) ? VARIANT_TRUE : VARIANT_FALSE};
    case Type::Char: return {.vt = VT_I1, .cVal = LoadAt<std::int8_t>(field, 0)};
    case Type::UChar: return {.vt = VT_UI1, .bVal = LoadAt<std::uint8_t>(field, 0)};
    case Type::Short: return {.vt = VT_I2, .iVal = LoadAt<std::int16_t>(field, 0)};
    case Type::UShort: return {.vt = VT_UI2, .uiVal = LoadAt<std::uint16_t>(field, 0)};
    case Type::Long: return {.vt = VT_I4, .lVal = LoadAt<std::int32_t>(field, 0)};
    case Type::ULong: return {.vt = VT_UI4, .ulVal = LoadAt<std::uint32_t>(field, 0)};
    case Type::Float: return {.vt = VT_R4, .fltVal = LoadAt<float>(field, 0)};
    case Type::Double: return {.vt = VT_R8, .dblVal = LoadAt<double>(field, 0)};
    case Type::CharString:
    case Type::WideString:
      // The string is newly allocated and belongs to whoever receives the VARIANT, who frees it
      // with VariantClear.
      return {.vt = VT_BSTR, .bstrVal = SysAllocString(TextIn(field, type).GetString())};
    default: return {.vt = VT_ERROR, .lVal = 0};
  }
}

std::size_t SizeOf(const CGenericDataItem& item) {
  return static_cast<std::size_t>(item.ItemSizeInBytes());
}

/// Fills the lists from the values that follow `lead` bytes of `record`, if there is one.
int ListItems(const CGenericDataHeader* header, ByteView record, std::size_t lead,
              CStringArray& labels, CStringArray& values) {
  labels.RemoveAll();
  values.RemoveAll();
  if (!header || header->NumFields() == 0 || record.empty()) return 0;
  // One check up front covers all the slices below. With a lead of 4 and 40 bytes of values the
  // record needs 44 bytes; a longer one is accepted and its tail ignored.
  if (record.size() < lead + static_cast<std::size_t>(header->CalcBufferSize())) return 0;

  std::size_t offset = lead;
  for (int i = 0; i < header->NumFields(); ++i) {
    const CGenericDataItem& item = (*header)[i];
    labels.Add(item.Label());
    values.Add(ValueText(item, Slice(record, offset, SizeOf(item))));
    // Every field moves the offset, also one that shows no text, since a skipped size would shift
    // all the values after it.
    offset += SizeOf(item);
  }
  return 1;
}

}  // namespace

int GetStatusLogAtTime(double time, float* recordTime, CStringArray& labels, CStringArray& values,
                       const CVirtualData* device) {
  ByteView record;
  if (device) device->GetStatusLogAtTime(time, &record);
  // The lead skips the time that stands before the values of a status log. Without a device the
  // record stays empty, and ListItems clears the lists and returns 0.
  const int found = ListItems(device ? &device->StatusLogHeader() : nullptr, record, sizeof(float),
                              labels, values);
  // Reading the time is allowed only after success, which proves that the record has at least its
  // four bytes.
  if (recordTime) *recordTime = found ? LoadAt<float>(record, 0) : 0.0F;
  return found;
}

int GetTrailerExtraDataAtScan(int scan, CStringArray& labels, CStringArray& values,
                              const CVirtualMS* device) {
  // Goes through ListItems even without a device, so that the caller's lists are cleared and hold
  // nothing from an earlier scan.
  if (!device) return ListItems(nullptr, {}, 0, labels, values);
  return ListItems(&device->TrailerExtraHeader(), device->TrailerExtraData(scan), 0, labels,
                   values);
}

int GetTuneDataAtSegment(int segment, CStringArray& labels, CStringArray& values,
                         const CVirtualMS* device) {
  if (!device || segment < 0) return ListItems(nullptr, {}, 0, labels, values);
  return ListItems(&device->TuneDataHeader(), device->TuneData(segment), 0, labels, values);
}

int StatusLogPlottable(CStringArray& labels, std::vector<std::int32_t>& positions,
                       const CVirtualData* device) {
  labels.RemoveAll();
  positions.clear();
  if (!device || !device->IsStatusLogExist()) return 0;
  const CGenericDataHeader& header = device->StatusLogHeader();
  for (int i = 0; i < header.NumFields(); ++i) {
    // This is a range over the enumeration, so it depends on the order of eGenericDataTypes: a
    // type placed between Short and Double would count as plottable.
    if (header[i].DataType() < Type::Short || header[i].DataType() > Type::Double) continue;
    labels.Add(header[i].Label());
    // The position is that of the field in the header, not in the labels. If only fields 1 and 3
    // are numbers, the positions are 1 and 3.
    positions.push_back(i);
  }
  // An existing log without any number in it is a success too, with both lists empty.
  return 1;
}

int GenericDataItemToVariant(const CGenericDataHeader* header, ByteView record,
                             const CString& label, VARIANT& value) {
  // Set before the search, so that every return of 0 leaves VT_ERROR behind. What the VARIANT held
  // before is not released, so pass one that owns nothing.
  value.vt = VT_ERROR;
  for (int i = 0; header && i < header->NumFields(); ++i) {
    const CGenericDataItem& item = (*header)[i];
    // Case is ignored and the first match wins. Labels may repeat: in the status log of an old
    // file "Status:" finds the turbo pump's field and never a later one.
    if (item.Label().CompareNoCase(label) != 0) continue;
    const auto offset = static_cast<std::size_t>(header->ItemBufferOffset(i));
    // Only the wanted field has to fit, so a record that is cut short can still give its early
    // fields.
    if (offset + SizeOf(item) > record.size()) return 0;
    value = ValueOf(item.DataType(), record.subspan(offset, SizeOf(item)));
    return 1;
  }
  return 0;
}

}  // namespace Vexmoor

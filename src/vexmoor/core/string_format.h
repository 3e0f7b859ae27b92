// Numbers in fields of a fixed width, and back.
#pragma once

#include <concepts>
#include <cstdint>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/format.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

// The flags of `KV_STRING_FORMAT_NumberToString`.
inline constexpr UINT KV_STRING_FORMAT_TRIM_LEFT = 0x1;
/// For a double, only without `KV_STRING_FORMAT_TRIM_LEFT`.
inline constexpr UINT KV_STRING_FORMAT_TRIM_RIGHT = 0x2;
/// For doubles and the radices 8, 10 and 16.
inline constexpr UINT KV_STRING_FORMAT_LEFT_JUSTIFY = 0x10000;
/// Right-aligns the other radices, which otherwise do not fill their field.
inline constexpr UINT KV_STRING_FORMAT_PAD = 0x20000;

// The results of `KV_STRING_FORMAT_StringToNumber`.
inline constexpr UINT KV_STRING_FORMAT_NUMBER_OK = 1;
/// The value is the type's largest, as it is for any text above the range.
inline constexpr UINT KV_STRING_FORMAT_TOO_LARGE = 2;
/// The value is a signed type's smallest, as it is for any text below the range.
inline constexpr UINT KV_STRING_FORMAT_TOO_SMALL = 4;
inline constexpr UINT KV_STRING_FORMAT_EXTRA_CHARACTERS = 8;

namespace detail {
template <class T>
concept FieldInteger = std::integral<T> && sizeof(T) <= sizeof(DWORD);

CString IntegerField(std::int64_t value, int width, int precision, int radix, UINT flags);
CString DoubleField(double value, int width, int precision, UINT flags, bool exponentForm);
}  // namespace detail

/// Replaces `text` by `Format(format, args...)`.
template <class... Args>
void KV_STRING_FORMAT_CStringFormat(CString& text, const CString& format, const Args&... args) {
  text = Format(format, args...);
}

// A number that does not fit its `width` becomes a row of '#'. Width 0 means no field; a negative
// one throws `std::invalid_argument`. These are templates so that the value's type alone chooses
// between them, however the flags are spelled.

/// `precision` is the least number of digits, for the radices 8, 10 and 16. Only radix 10 shows a
/// sign; the others show the 32-bit pattern.
template <detail::FieldInteger Integer>
CString KV_STRING_FORMAT_NumberToString(Integer value, int width, int precision, int radix,
                                        UINT flags) {
  return detail::IntegerField(value, width, precision, radix, flags);
}

template <detail::FieldInteger Integer>
CString& KV_STRING_FORMAT_NumberToString(Integer value, CString& text, int width, int precision,
                                         int radix, UINT flags) {
  return text = detail::IntegerField(value, width, precision, radix, flags);
}

/// `precision` is the number of decimals. Exponent notation is used when `exponentForm` is not 0 or
/// the magnitude does not suit the field, and gives up decimals to fit.
template <std::floating_point Real>
CString KV_STRING_FORMAT_NumberToString(Real value, int width, int precision, UINT flags,
                                        int exponentForm) {
  return detail::DoubleField(value, width, precision, flags, exponentForm != 0);
}

template <std::floating_point Real>
CString& KV_STRING_FORMAT_NumberToString(Real value, CString& text, int width, int precision,
                                         UINT flags, int exponentForm) {
  return text = detail::DoubleField(value, width, precision, flags, exponentForm != 0);
}

/// These read as `ParseUnsigned`, `ParseInt` and `ParseDouble` do. `end`, unless it is null,
/// receives the place in `text` of the first unit not read.
UINT KV_STRING_FORMAT_StringToNumber(const CString& text, DWORD& value, const char16_t** end,
                                     int radix);
UINT KV_STRING_FORMAT_StringToNumber(const CString& text, std::int32_t& value, const char16_t** end,
                                     int radix);
UINT KV_STRING_FORMAT_StringToNumber(const CString& text, double& value, const char16_t** end);

}  // namespace Vexmoor

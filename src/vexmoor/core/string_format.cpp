#include "vexmoor/core/string_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vexmoor {
namespace {

/// From here on, a value without a field is still written with an exponent.
constexpr double kLargestFreeFixed = 1e39;

void CheckWidth(int width) {
  if (width < 0) throw std::invalid_argument("A field width cannot be negative.");
}

/// The width as `Format` takes it: negative to justify left.
int Justified(int width, UINT flags) {
  return (flags & KV_STRING_FORMAT_LEFT_JUSTIFY) != 0 ? -width : width;
}

CString Fitted(CString text, int width) {
  if (width != 0 && text.GetLength() > width) return {u'#', width};
  return text;
}

CString IntegerText(std::int64_t value, int width, int precision, int radix, UINT flags) {
  const auto pattern = static_cast<DWORD>(value);
  switch (radix) {
    case 8: return Format(u"%*.*o", Justified(width, flags), precision, pattern);
    case 10: return Format(u"%*.*d", Justified(width, flags), precision, value);
    case 16: return Format(u"%*.*X", Justified(width, flags), precision, pattern);
    default:
      return Format(u"%*s", (flags & KV_STRING_FORMAT_PAD) != 0 ? width : 0,
                    FormatRadix(pattern, radix));
  }
}

/// The logarithm of a finite value, truncated toward zero.
int Magnitude(double value) {
  return value == 0 ? 0 : static_cast<int>(std::log10(std::fabs(value)));
}

CString ExponentText(double value, int width, int precision, UINT flags, bool exponentForm) {
  constexpr int kPunctuation = 4;  // the first digit, the point, 'e' and the exponent's sign
  const int exponentLength = std::max(Format(u"%d", Magnitude(value)).GetLength(), 2);
  const int room = width - exponentLength - kPunctuation;
  int decimals = std::min(precision, room);
  if (room < 0) decimals = exponentForm ? precision : 0;

  // One column wider, for the exponent's leading zero that is then taken out.
  CString text = Format(u"%*.*e", Justified(width + 1, flags), decimals, value);
  const int firstDigit = text.Find(u'e') + 2;
  if (text[firstDigit] != u'0') return text;
  return text.Left(firstDigit) + text.Mid(firstDigit + 1);
}

bool SuitsFixedNotation(double value, int width, int precision, bool exponentForm) {
  if (!std::isfinite(value)) return true;
  if (width == 0 && value < kLargestFreeFixed) return !exponentForm;
  if (value == 0) return true;
  const int wholeDigits = width - (precision != 0 ? precision + 1 : 0) - (value < 0 ? 1 : 0);
  const int magnitude = Magnitude(value);
  return !exponentForm && (magnitude >= 0 ? magnitude < wholeDigits : -magnitude <= wholeDigits);
}

template <class T>
UINT Deliver(const CString& text, const ParsedNumber<T>& parsed, T& value, const char16_t** end) {
  using Limits = std::numeric_limits<T>;
  value = parsed.value;
  if (end) *end = text.GetString() + parsed.end;
  if (value == (Limits::has_infinity ? Limits::infinity() : Limits::max())) {
    return KV_STRING_FORMAT_TOO_LARGE;
  }
  if (Limits::is_signed && value == (Limits::has_infinity ? -Limits::infinity() : Limits::min())) {
    return KV_STRING_FORMAT_TOO_SMALL;
  }
  return text[parsed.end] != 0 ? KV_STRING_FORMAT_EXTRA_CHARACTERS : KV_STRING_FORMAT_NUMBER_OK;
}

}  // namespace

CString detail::IntegerField(std::int64_t value, int width, int precision, int radix, UINT flags) {
  CheckWidth(width);
  CString text = Fitted(IntegerText(value, width, precision, radix, flags), width);
  if ((flags & KV_STRING_FORMAT_TRIM_LEFT) != 0) text.TrimLeft();
  if ((flags & KV_STRING_FORMAT_TRIM_RIGHT) != 0) text.TrimRight();
  return text;
}

CString detail::DoubleField(double value, int width, int precision, UINT flags, bool exponentForm) {
  CheckWidth(width);
  width = std::min(width, kMaxFormatWidth - 1);
  precision = std::clamp(precision, -kMaxFormatWidth, kMaxFormatWidth);
  CString text = Fitted(SuitsFixedNotation(value, width, precision, exponentForm)
                            ? Format(u"%*.*f", Justified(width, flags), precision, value)
                            : ExponentText(value, width, precision, flags, exponentForm),
                        width);
  if ((flags & KV_STRING_FORMAT_TRIM_LEFT) != 0) {
    text.TrimLeft();
  } else if ((flags & KV_STRING_FORMAT_TRIM_RIGHT) != 0) {
    text.TrimRight();
  }
  return text;
}

UINT KV_STRING_FORMAT_StringToNumber(const CString& text, DWORD& value, const char16_t** end,
                                     int radix) {
  return Deliver(text, ParseUnsigned(text, radix), value, end);
}

UINT KV_STRING_FORMAT_StringToNumber(const CString& text, std::int32_t& value, const char16_t** end,
                                     int radix) {
  return Deliver(text, ParseInt(text, radix), value, end);
}

UINT KV_STRING_FORMAT_StringToNumber(const CString& text, double& value, const char16_t** end) {
  return Deliver(text, ParseDouble(text), value, end);
}

}  // namespace Vexmoor

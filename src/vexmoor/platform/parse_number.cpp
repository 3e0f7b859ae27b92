/*
 * Reads numbers from the start of a UTF-16 text and reports where each one ended, leaving what
 * follows to the caller. A `Cursor` carries the position through blanks, sign and digits. Both
 * integer functions gather their digits in 64 bits through `ParseInteger` and then narrow the
 * result, while `ParseDouble` finds the extent of the number itself and leaves the conversion to
 * `std::from_chars`. A text without a number gives a default result.
 */
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "vexmoor/platform/format.h"
#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

constexpr int kMaxRadix = 36;

/// Digits are gathered no further than this, which is beyond every 32-bit value.
constexpr std::int64_t kHuge = std::int64_t{1} << 40;

/// A position in a text that reads as zeros beyond its end.
struct Cursor {
  std::u16string_view text;
  std::size_t position = 0;

  // Callers can look ahead, as for a hexadecimal prefix, without checking the length first.
  char16_t Peek(std::size_t ahead = 0) const {
    return position + ahead < text.size() ? text[position + ahead] : u'\0';
  }
  bool Accept(char16_t unit) {
    if (Peek() != unit) return false;
    ++position;
    return true;
  }
  void SkipSpace() {
    while (IsSpace(Peek())) ++position;
  }
  /// Returns how many there were.
  std::size_t SkipDigits() {
    const std::size_t start = position;
    while (IsDigit(Peek())) ++position;
    return position - start;
  }
  /// Returns 1 or -1.
  int ReadSign() { return Accept(u'+') || !Accept(u'-') ? 1 : -1; }
};

/// `kMaxRadix` for a unit that is no digit.
int DigitValue(char16_t unit) {
  if (IsDigit(unit)) return unit - u'0';
  if (unit >= u'a' && unit <= u'z') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'Z') return unit - u'A' + 10;
  return kMaxRadix;
}

std::int64_t ReadDigits(Cursor& in, int radix) {
  std::int64_t value = 0;
  for (; DigitValue(in.Peek()) < radix; ++in.position) {
    // The cap is applied at each step, so the product stays below 2^46 and cannot overflow.
    // Surplus digits are still consumed, which puts the end after the whole number.
    value = std::min(value * radix + DigitValue(in.Peek()), kHuge);
  }
  return value;
}

ParsedNumber<std::int64_t> ParseInteger(std::u16string_view text, int radix) {
  if (radix < 0 || radix == 1 || radix > kMaxRadix) return {};
  Cursor in{text};
  in.SkipSpace();
  const int sign = in.ReadSign();
  // The prefix counts only when a hexadecimal digit follows. With radix 0, "0x1F" gives 31, but
  // "0xg" is read as octal 0 and ends before the x.
  const bool hexPrefix = in.Peek() == u'0' && (in.Peek(1) == u'x' || in.Peek(1) == u'X') &&
                         DigitValue(in.Peek(2)) < 16;
  if (radix == 0) radix = hexPrefix ? 16 : in.Peek() == u'0' ? 8 : 10;
  if (radix == 16 && hexPrefix) in.position += 2;
  if (DigitValue(in.Peek()) >= radix) return {};
  const std::int64_t magnitude = ReadDigits(in, radix);
  return {sign * magnitude, static_cast<int>(in.position)};
}

/// Reads an exponent if a whole one follows; otherwise 0.
std::int64_t ReadExponent(Cursor& in) {
  // Works on a copy, so that an incomplete exponent consumes nothing: "2e+" ends right after the
  // 2.
  Cursor ahead = in;
  if (!ahead.Accept(u'e') && !ahead.Accept(u'E')) return 0;
  const int sign = ahead.ReadSign();
  if (!IsDigit(ahead.Peek())) return 0;
  in = ahead;
  return sign * ReadDigits(in, 10);
}

}  // namespace

ParsedNumber<double> ParseDouble(std::u16string_view text) {
  Cursor in{text};
  in.SkipSpace();
  const int sign = in.ReadSign();
  const std::size_t start = in.position;
  const std::size_t wholeDigits = in.SkipDigits();
  const std::size_t decimals = in.Accept(u'.') ? in.SkipDigits() : 0;
  // Digits on one side of the point are enough, so "5." and ".5" are numbers but "." is not.
  if (wholeDigits + decimals == 0) return {};
  const std::int64_t exponent = ReadExponent(in);

  // The sign is left out because `std::from_chars` takes no plus; it is applied at the end.
  const std::string number(text.begin() + start, text.begin() + in.position);
  ParsedNumber<double> result{.end = static_cast<int>(in.position)};
  if (std::from_chars(number.data(), number.data() + number.size(), result.value).ec !=
      std::errc()) {
    // `std::from_chars` does not say in which direction the value went out of range, so the place
    // of the first nonzero digit decides. "1e400" gives 1 - 0 + 400, which is infinity;
    // "0.001e-400" gives 1 - 4 - 400, which is 0.
    const auto leadingZeros = static_cast<std::int64_t>(number.find_first_not_of("0."));
    const bool tooLarge = static_cast<std::int64_t>(wholeDigits) - leadingZeros + exponent > 0;
    result.value = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
    result.outOfRange = true;
  }
  result.value *= sign;
  return result;
}

ParsedNumber<std::int32_t> ParseInt(std::u16string_view text, int radix) {
  const auto wide = ParseInteger(text, radix);
  const auto value = SaturatingCast<std::int32_t>(wide.value);
  return {value, wide.end, value != wide.value};
}

ParsedNumber<std::uint32_t> ParseUnsigned(std::u16string_view text, int radix) {
  constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
  const auto wide = ParseInteger(text, radix);
  // A negative number within the limit wraps around: "-1" gives 4294967295 and is not marked as
  // out of range.
  if (std::abs(wide.value) > kLargest) return {kLargest, wide.end, true};
  return {static_cast<std::uint32_t>(wide.value), wide.end};
}

}  // namespace Vexmoor

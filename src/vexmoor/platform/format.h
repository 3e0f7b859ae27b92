// Numbers to text and back, the same in every locale.
//
// The texts are those of the whole data system, which differ from C's in two ways: an exponent has
// three digits, and a double is first written with 17 significant digits, which are then rounded
// half up (0.125 with two decimals is "0.13").
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

namespace detail {

/// One value for `Format`, which remembers its type. It does not own a text.
struct FormatArgument {
  struct Integer {
    /// Sign-extended.
    std::uint64_t bits;
    bool is64Bit;
  };
  enum class Kind : std::uint8_t { kInteger, kDouble, kUtf16, kNarrow };

  template <std::integral T>
  FormatArgument(T number)
      : kind(Kind::kInteger), integer{static_cast<std::uint64_t>(number), sizeof(T) > 4} {}
  template <class T>
  requires std::is_enum_v<T> FormatArgument(T number)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(number)) {}
  FormatArgument(double number) : kind(Kind::kDouble), real(number) {}
  FormatArgument(const CString& text) : FormatArgument(text.View()) {}
  FormatArgument(const std::u16string& text) : FormatArgument(std::u16string_view(text)) {}
  FormatArgument(std::u16string_view text) : kind(Kind::kUtf16), utf16(text) {}
  FormatArgument(const char16_t* text)
      : FormatArgument(std::u16string_view(text ? text : u"(null)")) {}
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(std::string_view text) : kind(Kind::kNarrow), narrow(text) {}
  FormatArgument(const char* text) : FormatArgument(std::string_view(text ? text : "(null)")) {}
  FormatArgument(const void* address) : FormatArgument(reinterpret_cast<std::uintptr_t>(address)) {}

  // A tag and a union rather than a `std::variant`, which is dear for every client's compiler.
  Kind kind;
  union {
    Integer integer;
    double real;
    std::u16string_view utf16;
    std::string_view narrow;
  };
};

CString FormatList(std::u16string_view format, std::span<const FormatArgument> arguments);

}  // namespace detail

/// Widths and precisions above this count as this, since some come from files.
inline constexpr int kMaxFormatWidth = 4096;

/// Formats in the manner of `printf`: `Format(u"%.2f of %s", mass, name)`.
///
/// Sizes are taken from the arguments, so `%s` suits UTF-16 and 8-bit texts alike and `%d` every
/// integer; prefixes such as `l` and `I64` are accepted. Any format is safe: a number is converted
/// to the kind asked for, and a conversion that is unknown (as `%n` is), lacks its argument or
/// confuses texts with numbers writes nothing.
template <class... Args>
CString Format(std::u16string_view format, const Args&... args) {
  const std::array<detail::FormatArgument, sizeof...(Args)> arguments{
      detail::FormatArgument(args)...};
  return detail::FormatList(format, arguments);
}

/// As "%.*f" and "%.*g". A negative precision means 6.
CString FormatFixed(double value, int decimals);
CString FormatGeneral(double value, int significantDigits = 6);

/// The digits of `value` in a radix from 2 to 36, with lower-case letters; empty for other radices.
CString FormatRadix(std::uint64_t value, int radix);

/// A number read from the start of a text.
template <class T>
struct ParsedNumber {
  T value{};
  /// The position of the first unit not read; 0, as is the value, when there was no number.
  int end = 0;
  /// The value is then the nearest limit: for a double an infinity or zero.
  bool outOfRange = false;
};

/// Reads white space, a sign, decimal digits with an optional point, and an optional exponent.
/// Words such as "nan" and "inf" and hexadecimal forms are not numbers.
ParsedNumber<double> ParseDouble(std::u16string_view text);

/// These read white space, a sign and digits in a radix from 2 to 36. Radix 16 allows "0x"; radix 0
/// takes "0x" for hexadecimal, "0" for octal and otherwise decimal. For an unsigned number a minus
/// sign negates modulo 2^32.
ParsedNumber<std::int32_t> ParseInt(std::u16string_view text, int radix = 10);
ParsedNumber<std::uint32_t> ParseUnsigned(std::u16string_view text, int radix = 10);

}  // namespace Vexmoor

/*
 * Turns a format and type-tagged arguments into UTF-16 text. `Formatter` copies the literal
 * stretches, parses a conversion after each '%', takes arguments in order and hands their values
 * to the appenders for texts, integers and doubles. These write to the end of one growing string
 * and remember where their item began, so that `Pad` can fill it to its width afterwards. Doubles
 * pass through `Decimal`, which rounds in decimal digits; `FormatFixed` and `FormatGeneral` enter
 * at that point, with no format to parse.
 */
#include "vexmoor/platform/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

using detail::FormatArgument;
using Integer = FormatArgument::Integer;

constexpr int kDefaultPrecision = 6;

/// What stands between a '%' and the end of its conversion.
struct Conversion {
  char16_t type = 0;
  /// Negative when there is none.
  int precision = -1;
  int width = 0;
  bool leftJustify = false;
  bool zeroFill = false;
  bool alternate = false;
  bool isShort = false;
  /// What a number that is not negative starts with.
  std::u16string_view plusSign{};
};

/// The decimal digits of a finite magnitude.
class Decimal {
 public:
  explicit Decimal(double magnitude) {
    std::array<char, 32> text{};  // "d.dddddddddddddddde+dd"
    const char* end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::scientific, kDigits - 1)
                          .ptr;
    m_digits[0] = text[0];
    std::copy_n(&text[2], kDigits - 1, &m_digits[1]);
    // Starts behind the sign, since `from_chars` refuses a '+'; a minus is applied separately.
    std::from_chars(&text[kDigits + 3], end, m_exponent);
    if (text[kDigits + 2] == '-') m_exponent = -m_exponent;
  }

  /// The power of ten of the first digit.
  int Exponent() const { return m_exponent; }

  // Powers outside the digits held read as zero, both before the first digit and past the last.
  char16_t Digit(int power) const {
    const int index = m_exponent - power;
    return index >= 0 && index < m_count ? static_cast<char16_t>(m_digits[index]) : u'0';
  }

  /// Rounds half up, so that the last digit is the one for 10^`power`.
  void RoundAt(int power) {
    // How many digits stay. 0.375 at 10^-2 has exponent -1, so two stay, and the third, '5', turns
    // 37 into 38.
    const int kept = m_exponent - power + 1;
    if (kept >= m_count) return;
    // With `kept` at 0 the first digit still decides, so 0.5 becomes 1 at the units. Below 0 the
    // number is under a tenth of the step and vanishes.
    const bool up = kept >= 0 && m_digits[kept] >= '5';
    m_count = std::max(kept, 0);
    if (!up) return;
    while (m_count > 0 && m_digits[m_count - 1] == '9') --m_count;
    if (m_count > 0) {
      ++m_digits[m_count - 1];
    } else {
      // No digit is left to raise, so the carry makes a new first one: 9.96 at 10^-1 keeps "99",
      // loses both nines and becomes 1 with exponent 1, which is 10.0.
      m_digits[m_count++] = '1';
      ++m_exponent;
    }
  }

 private:
  static constexpr int kDigits = 17;
  std::array<char, kDigits> m_digits{};
  int m_count = kDigits;
  int m_exponent = 0;
};

/// Writes a finite magnitude for the conversions e, f and g.
void AppendMagnitude(std::u16string& out, double magnitude, const Conversion& conversion) {
  const bool general = conversion.type == u'g' || conversion.type == u'G';
  bool scientific = conversion.type == u'e' || conversion.type == u'E';
  // The cap matters for `FormatFixed` and `FormatGeneral`, whose precision has not been through
  // `ReadCount`.
  int decimals = conversion.precision < 0 ? kDefaultPrecision
                                          : std::min(conversion.precision, kMaxFormatWidth);
  // For g the precision counts significant digits, one of which stands before the point; 0 acts as
  // 1.
  if (general) decimals = std::max(decimals - 1, 0);

  Decimal number(magnitude);
  number.RoundAt((general || scientific ? number.Exponent() : 0) - decimals);
  // Must be read after rounding, which can raise it: 999999.5 as %g rounds to 1000000, whose
  // exponent 6 exceeds `decimals`, 5, and so gives "1e+006".
  const int exponent = number.Exponent();
  if (general) {
    scientific = exponent < -4 || exponent > decimals;
    // The digits before the point use up part of the precision: 123.25 as %g has exponent 2, so 5
    // becomes 3 decimals, and the loop below drops the last zero.
    if (!scientific) decimals -= exponent;
  }
  const int units = scientific ? exponent : 0;
  if (general && !conversion.alternate) {
    while (decimals > 0 && number.Digit(units - decimals) == u'0') --decimals;
  }

  // Starting no lower than the units gives a fixed 0.5 its leading "0"; in scientific form exactly
  // one digit is written.
  for (int power = std::max(exponent, units); power >= units; --power) out += number.Digit(power);
  if (decimals > 0 || conversion.alternate) out += u'.';
  for (int place = 1; place <= decimals; ++place) out += number.Digit(units - place);
  if (!scientific) return;
  out += conversion.type == u'E' || conversion.type == u'G' ? u'E' : u'e';
  out += exponent < 0 ? u'-' : u'+';
  for (const int scale : {100, 10, 1}) {
    out += static_cast<char16_t>(u'0' + std::abs(exponent) / scale % 10);
  }
}

/// Fills the item that begins at `start` to its width. Zeros belong at `digits`, if it has any.
void Pad(std::u16string& out, const Conversion& conversion, std::size_t start,
         std::optional<std::size_t> digits = {}) {
  const auto width = static_cast<std::size_t>(conversion.width);
  if (out.size() - start >= width) return;
  const std::size_t missing = width - (out.size() - start);
  // Left justification wins over zero filling, as zeros behind a number would change its value.
  if (conversion.leftJustify) {
    out.append(missing, u' ');
  } else if (conversion.zeroFill && digits) {
    out.insert(*digits, missing, u'0');
  } else {
    out.insert(start, missing, u' ');
  }
}

void AppendDouble(std::u16string& out, double value, const Conversion& conversion) {
  const std::size_t start = out.size();
  // `signbit` also catches negative zero, which a comparison with 0 would miss. The sign of a NaN
  // is not shown.
  out += std::signbit(value) && !std::isnan(value) ? u"-" : conversion.plusSign;
  if (std::isfinite(value)) {
    const std::size_t digits = out.size();
    AppendMagnitude(out, std::fabs(value), conversion);
    Pad(out, conversion, start, digits);
  } else {
    out += std::isnan(value) ? u"nan" : u"inf";
    // Without a digit position, the zero flag pads "inf" and "nan" with spaces.
    Pad(out, conversion, start);
  }
}

void AppendInteger(std::u16string& out, Integer value, const Conversion& conversion) {
  const char16_t type = conversion.type;
  const int size = conversion.isShort ? 16 : value.is64Bit ? 64 : 32;
  // Cuts the sign-extended bits to the size in force, so -1 from an `int` prints as 4294967295
  // with %u and as 65535 with %hu.
  const std::uint64_t mask = ~std::uint64_t{0} >> (64 - size);
  std::uint64_t magnitude = value.bits & mask;
  const int radix = type == u'o' ? 8 : type == u'x' || type == u'X' ? 16 : 10;

  const std::size_t start = out.size();
  if (type == u'd' || type == u'i') {
    // The upper half of the range is negative in two's complement: 0xFFFE at 16 bits exceeds
    // 0x7FFF and negates to 2.
    const bool negative = magnitude > mask / 2;
    if (negative) magnitude = (0 - magnitude) & mask;
    out += negative ? u"-" : conversion.plusSign;
  } else if (conversion.alternate && radix == 16 && magnitude != 0) {
    out += {u'0', type};
  }

  // Zero starts with no digits, so the minimum below decides: "0" by default, nothing for a
  // precision of 0.
  CString digits = magnitude != 0 ? FormatRadix(magnitude, radix) : CString();
  if (type == u'X') digits.MakeUpper();
  // Makes %#o of 8 "010"; for zero, the one digit required already serves as the prefix. It also
  // keeps the count below from going negative.
  const int fewestZeros = conversion.alternate && radix == 8 ? 1 : 0;
  const int fewestDigits = conversion.precision < 0 ? 1 : conversion.precision;
  const std::size_t first = out.size();
  out.append(std::max(fewestDigits - digits.GetLength(), fewestZeros), u'0');
  out += digits.View();
  // An explicit precision turns zero filling off: %06.3d of 5 is three spaces and "005", while
  // %06d of -42 is "-00042".
  Pad(out, conversion, start, conversion.precision < 0 ? std::optional(first) : std::nullopt);
}

void AppendText(std::u16string& out, std::u16string_view text, const Conversion& conversion) {
  const std::size_t start = out.size();
  out += conversion.precision < 0 ? text : text.substr(0, conversion.precision);
  Pad(out, conversion, start);
}

/// Walks a format and its arguments.
class Formatter {
 public:
  Formatter(std::u16string_view format, std::span<const FormatArgument> arguments)
      : m_format(format), m_arguments(arguments) {}

  // Callable only on a temporary, since it consumes the format and moves the result out.
  std::u16string Run() && {
    while (!m_format.empty()) {
      const std::u16string_view literal = m_format.substr(0, m_format.find(u'%'));
      m_out += literal;
      m_format.remove_prefix(literal.size());
      if (Accept(u"%")) Append(ReadConversion());
    }
    return std::move(m_out);
  }

 private:
  bool Accept(std::u16string_view text) {
    if (!m_format.starts_with(text)) return false;
    m_format.remove_prefix(text.size());
    return true;
  }

  /// Consumes and returns the next unit if it is one of `units`; otherwise 0.
  char16_t AcceptAny(std::u16string_view units) {
    if (m_format.empty() || units.find(m_format.front()) == units.npos) return 0;
    const char16_t unit = m_format.front();
    m_format.remove_prefix(1);
    return unit;
  }

  int ReadCount() {
    if (Accept(u"*")) {
      // A missing or unsuitable argument counts as 0. A negative count survives, for
      // `ReadConversion` to interpret.
      const auto count = static_cast<std::int64_t>(TakeInteger().value_or(Integer{}).bits);
      return std::clamp(SaturatingCast(count), -kMaxFormatWidth, kMaxFormatWidth);
    }
    int count = 0;
    while (const char16_t digit = AcceptAny(u"0123456789")) {
      // Capping at every digit keeps a long run of digits from overflowing `int`.
      count = std::min(count * 10 + (digit - u'0'), kMaxFormatWidth);
    }
    return count;
  }

  Conversion ReadConversion() {
    Conversion conversion;
    while (const char16_t flag = AcceptAny(u"-+ 0#")) {
      if (flag == u'-') conversion.leftJustify = true;
      if (flag == u'+') conversion.plusSign = u"+";
      if (flag == u' ' && conversion.plusSign.empty()) conversion.plusSign = u" ";
      if (flag == u'0') conversion.zeroFill = true;
      if (flag == u'#') conversion.alternate = true;
    }
    const int width = ReadCount();
    conversion.width = std::abs(width);
    // Only '*' can yield a negative width, which asks for left justification: -5 and 42 with %*d
    // give "42" and three spaces.
    if (width < 0) conversion.leftJustify = true;
    // A point without digits means 0, whereas a negative count from '*' acts as no precision at
    // all.
    if (Accept(u".")) conversion.precision = ReadCount();
    // Tried whole first; otherwise the loop would take the 'I' alone and leave '6' or '3' as the
    // conversion type.
    if (!Accept(u"I64") && !Accept(u"I32")) {
      while (const char16_t size = AcceptAny(u"hlLFNIwz")) conversion.isShort = size == u'h';
    }
    // Takes whatever unit comes next; at the end of the format the type stays 0, and `Append`
    // writes nothing.
    conversion.type = AcceptAny(m_format.substr(0, 1));
    return conversion;
  }

  const FormatArgument* Take() {
    // An argument is used up even if its kind turns out wrong, which keeps later conversions in
    // step.
    return m_taken < m_arguments.size() ? &m_arguments[m_taken++] : nullptr;
  }

  template <class T>
  static const T* As(const FormatArgument* argument) {
    using Kind = FormatArgument::Kind;
    // The tag is checked before a member's address is given out, as only the union's active member
    // may be read.
    if constexpr (std::is_same_v<T, Integer>) {
      return argument && argument->kind == Kind::kInteger ? &argument->integer : nullptr;
    } else if constexpr (std::is_same_v<T, double>) {
      return argument && argument->kind == Kind::kDouble ? &argument->real : nullptr;
    } else if constexpr (std::is_same_v<T, std::u16string_view>) {
      return argument && argument->kind == Kind::kUtf16 ? &argument->utf16 : nullptr;
    } else {
      static_assert(std::is_same_v<T, std::string_view>);
      return argument && argument->kind == Kind::kNarrow ? &argument->narrow : nullptr;
    }
  }

  std::optional<Integer> TakeInteger() {
    const FormatArgument* argument = Take();
    if (const auto* integer = As<Integer>(argument)) return *integer;
    const auto* real = As<double>(argument);
    if (!real) return std::nullopt;
    // Marked as 64-bit so that `AppendInteger` does not cut a large value to 32 bits.
    return Integer{static_cast<std::uint64_t>(SaturatingCast<std::int64_t>(*real)), true};
  }

  std::optional<double> TakeDouble() {
    const FormatArgument* argument = Take();
    if (const auto* real = As<double>(argument)) return *real;
    const auto* integer = As<Integer>(argument);
    if (!integer) return std::nullopt;
    return static_cast<double>(static_cast<std::int64_t>(integer->bits));
  }

  void AppendNextText(const Conversion& conversion) {
    const FormatArgument* argument = Take();
    if (const auto* wide = As<std::u16string_view>(argument)) {
      AppendText(m_out, *wide, conversion);
    } else if (const auto* narrow = As<std::string_view>(argument)) {
      std::u16string text;
      // Going through `unsigned char` maps byte 0xE9 to unit 0x00E9 instead of sign-extending it.
      for (const char byte : *narrow) text += static_cast<unsigned char>(byte);
      AppendText(m_out, text, conversion);
    }
  }

  void AppendNextCharacter(Conversion conversion) {
    const auto code = TakeInteger();
    if (!code) return;
    const bool narrow = conversion.isShort || (conversion.type == u'C' && code->bits > 0xFFFF);
    const auto unit = static_cast<char16_t>(narrow ? code->bits & 0xFF : code->bits);
    // A precision of 0 would otherwise cut the character away.
    conversion.precision = -1;
    AppendText(m_out, {&unit, 1}, conversion);
  }

  void Append(Conversion conversion) {
    switch (conversion.type) {
      case u'%': m_out += u'%'; break;
      case u's':
      case u'S': AppendNextText(conversion); break;
      case u'c':
      case u'C': AppendNextCharacter(conversion); break;
      case u'p':
        conversion.type = u'X';
        // Fixes the length at two digits per byte, so a null address is all zeros.
        conversion.precision = 2 * sizeof(void*);
        [[fallthrough]];
      case u'd':
      case u'i':
      case u'o':
      case u'u':
      case u'x':
      case u'X':
        if (const auto value = TakeInteger()) AppendInteger(m_out, *value, conversion);
        break;
      case u'e':
      case u'E':
      case u'f':
      case u'g':
      case u'G':
        if (const auto value = TakeDouble()) AppendDouble(m_out, *value, conversion);
        break;
      // Nothing is stored through the argument; it is only skipped.
      case u'n': Take(); break;
      default: break;
    }
  }

  std::u16string_view m_format;
  std::span<const FormatArgument> m_arguments;
  std::size_t m_taken = 0;
  std::u16string m_out;
};

CString FormatDouble(double value, char16_t type, int precision) {
  std::u16string text;
  AppendDouble(text, value, {.type = type, .precision = precision});
  return text;
}

}  // namespace

CString detail::FormatList(std::u16string_view format, std::span<const FormatArgument> arguments) {
  return Formatter(format, arguments).Run();
}

CString FormatFixed(double value, int decimals) { return FormatDouble(value, u'f', decimals); }

CString FormatGeneral(double value, int significantDigits) {
  return FormatDouble(value, u'g', significantDigits);
}

CString FormatRadix(std::uint64_t value, int radix) {
  if (radix < 2 || radix > 36) return {};
  // Room for the longest case, 64 binary digits.
  std::array<char, 64> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value, radix).ptr;
  return std::u16string(digits.data(), end);
}

}  // namespace Vexmoor

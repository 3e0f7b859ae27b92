#include "vexmoor/platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <regex>

#include "vexmoor/platform/numeric.h"

namespace Vexmoor {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Format, WritesDoublesAsTheDataSystemDoes) {
  const struct {
    const char16_t* format;
    double value;
    const char16_t* text;
  } cases[] = {
      {u"%.2f", 0.125, u"0.13"},
      {u"%.2f", 2.675, u"2.67"},
      {u"%.0f", 0.5, u"1"},
      {u"%.0f", 2.5, u"3"},
      {u"%.2f", 999.996, u"1000.00"},
      {u"%.2f", 0.005, u"0.01"},
      {u"%.2f", 0.0009, u"0.00"},
      {u"%.1f", -0.01, u"-0.0"},
      {u"%.20f", 0.1, u"0.10000000000000001000"},
      {u"%08.2f", -1.5, u"-0001.50"},
      {u"%-7.1f|", 1.25, u"1.3    |"},
      {u"%.2e", 123456789, u"1.23e+008"},
      {u"%.1E", 9.96e-100, u"1.0E-099"},
      {u"%e", 0, u"0.000000e+000"},
      {u"%g", 0, u"0"},
      {u"%g", 100000, u"100000"},
      {u"%g", 999999.5, u"1e+006"},
      {u"%g", 0.0001, u"0.0001"},
      {u"%+g", 0.00001234, u"+1.234e-005"},
      {u"%#g", 1.5, u"1.50000"},
      {u"%06f", -kInfinity, u"  -inf"},
      {u"%g", std::nan(""), u"nan"},
  };
  for (const auto& [format, value, text] : cases) EXPECT_EQ(Format(format, value), text);
  EXPECT_EQ(FormatFixed(0.125, 2), u"0.13");
  EXPECT_EQ(Format(u"%.1e", 1250.0), u"1.3e+003");
  EXPECT_EQ(FormatGeneral(1234.5678), u"1234.57");
}

TEST(Format, AgreesWithCAwayFromTies) {
  std::mt19937_64 random(1);
  const std::regex shortExponent("e([-+])(\\d\\d)$");
  for (int i = 0; i < 2000; ++i) {
    const double value =
        std::uniform_real_distribution(-1.0, 1.0)(random) * std::pow(10, i % 17 - 10);
    const char* format = std::array{"%.*f", "%.*e", "%.*g"}[i % 3];
    std::array<char, 64> expected{};
    ASSERT_GT(std::snprintf(expected.data(), expected.size(), format, i % 7, value), 0);
    ASSERT_EQ(Format(CString::FromUtf8(format), i % 7, value).ToUtf8(),
              std::regex_replace(expected.data(), shortExponent, "e$010$2"));
  }
}

TEST(Format, TakesSizesFromItsArguments) {
  const auto status = static_cast<std::int32_t>(0x80030002);
  EXPECT_EQ(Format(u"%8.8X %u %d", status, -1, 0xFFFFFFFFU), u"80030002 4294967295 -1");
  EXPECT_EQ(Format(u"%I64d", std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(Format(u"%05d|%-4d|%5.3d|%.0d|%#x|%#o", -42, 7, 7, 0, 255, 8),
            u"-0042|7   |  007||0xff|010");
  EXPECT_EQ(Format(u"%*d|%*d|%hd", 3, 1, -3, 1, 0x1FFFF), u"  1|1  |-1");
  EXPECT_EQ(Format(u"%s %5.2s %S %c%C 100%%", CString(u"µ"), u"abc", "xyz", u'Ω', 'z'),
            u"µ    ab xyz Ωz 100%");
  EXPECT_EQ(Format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
}

TEST(Format, SurvivesHostileFormats) {
  int target = 5;
  EXPECT_EQ(Format(u"a%nb%dc%s%s%", &target, 1), u"ab1c");
  EXPECT_EQ(target, 5);
  EXPECT_EQ(Format(u"%s|%f|%d|%.1f", 1, u"x", 2.9, 3), u"||2|3.0");
  EXPECT_EQ(Format(u"%99999999999d", 1).GetLength(), kMaxFormatWidth);
  EXPECT_EQ(Format(u"%*d", std::numeric_limits<int>::min(), 1).GetLength(), kMaxFormatWidth);
  EXPECT_EQ(FormatFixed(1, std::numeric_limits<int>::max()).GetLength(), kMaxFormatWidth + 2);
}

template <class T>
void ExpectParsed(const ParsedNumber<T>& parsed, const ParsedNumber<T>& expected) {
  EXPECT_EQ(std::tuple(parsed.value, parsed.end, parsed.outOfRange),
            std::tuple(expected.value, expected.end, expected.outOfRange));
}

TEST(ParseNumber, ReadsDecimalDoublesOnly) {
  const std::pair<CString, ParsedNumber<double>> cases[] = {
      {u" \t-1.5e2x", {-150, 8}},
      {u"+.5", {0.5, 3}},
      {u"5.", {5, 2}},
      {u"2e+", {2, 1}},
      {u"0x10", {0, 1}},
      {u"nanospray", {}},
      {u"inf", {}},
      {u"-.", {}},
      {u"+-1", {}},
      {u"-1e999", {-kInfinity, 6, true}},
      {u"1e-999", {0, 6, true}},
      {u"0e99999999999999999999", {0, 22}},
      {CString(u'9', 400) + u"e-1", {kInfinity, 403, true}},
      {u"." + CString(u'0', 400) + u"1e1", {0, 404, true}},
  };
  for (const auto& [text, expected] : cases) ExpectParsed(ParseDouble(text), expected);
}

TEST(ParseNumber, ReadsIntegersInAnyRadix) {
  ExpectParsed(ParseInt(u" -42abc"), {-42, 4});
  ExpectParsed(ParseInt(u"0x1F", 0), {31, 4});
  ExpectParsed(ParseInt(u"0xG", 16), {0, 1});
  ExpectParsed(ParseInt(u"0178", 0), {15, 3});
  ExpectParsed(ParseInt(u"Zz", 36), {1295, 2});
  ExpectParsed(ParseInt(u"1", 37), {});
  ExpectParsed(ParseInt(u"-2147483648"), {INT32_MIN, 11});
  ExpectParsed(ParseInt(u"99999999999999999999999"), {INT32_MAX, 23, true});
  ExpectParsed(ParseUnsigned(u"-2"), {0xFFFFFFFE, 2});
  ExpectParsed(ParseUnsigned(u"4294967296"), {UINT32_MAX, 10, true});
}

TEST(SaturatingCast, IsDefinedForEveryValue) {
  EXPECT_EQ(SaturatingCast(-2.9), -2);
  EXPECT_EQ(SaturatingCast(std::nan("")), 0);
  EXPECT_EQ(SaturatingCast(-kInfinity), INT32_MIN);
  EXPECT_EQ(SaturatingCast<std::int64_t>(0x1p63), INT64_MAX);
  EXPECT_EQ(SaturatingCast<std::uint16_t>(-0.5), 0);
  EXPECT_EQ(SaturatingCast<std::uint32_t>(-1), 0U);
  EXPECT_EQ(SaturatingCast(UINT64_MAX), INT32_MAX);
}

}  // namespace
}  // namespace Vexmoor

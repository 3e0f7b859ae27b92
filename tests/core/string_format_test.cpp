/*
 * Checks how numbers become text, how text becomes numbers, and formatting into a string that is
 * also an argument. The two number-to-text tests walk tables in which a row holds the arguments
 * and the expected text, so a new case is one more row. The parsing test compares the returned
 * code together with the value and the stopping place.
 */
#include "vexmoor/core/string_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vexmoor {
namespace {

constexpr UINT kLeft = KV_STRING_FORMAT_LEFT_JUSTIFY;
constexpr UINT kTrim = KV_STRING_FORMAT_TRIM_LEFT | KV_STRING_FORMAT_TRIM_RIGHT;

TEST(StringFormat, PutsIntegersInFields) {
  const struct {
    int value, width, precision, radix;
    UINT flags;
    const char16_t* text;
  } cases[] = {
      {255, 0, 1, 16, 0, u"FF"},      {255, 0, 1, 2, 0, u"11111111"},
      {35, 3, 2, 36, kLeft, u"z"},    {35, 3, 1, 36, KV_STRING_FORMAT_PAD, u"  z"},
      {-5, 4, 1, 10, 0, u"  -5"},     {-1, 0, 1, 8, 0, u"37777777777"},
      {-1, 0, 1, 32, 0, u"3vvvvvv"},  {123456, 4, 1, 10, 0, u"####"},
      {7, 5, 3, 10, kLeft, u"007  "}, {7, 5, 3, 10, kLeft | kTrim, u"007"},
      {0, 0, 0, 10, 0, u""},
  };
  // Precision sets the least number of digits and width the field: 7 with precision 3 and width 5
  // is 007 and two spaces. A number that is too long is not cut; 123456 in four places gives ####.
  // In radix 8 and 32, -1 shows its 32 bits as unsigned, while radix 10 keeps the sign.
  for (const auto& [value, width, precision, radix, flags, text] : cases) {
    EXPECT_EQ(KV_STRING_FORMAT_NumberToString(value, width, precision, radix, flags), text);
  }
  CString text = u"old";
  // The comparison is of addresses, so the overload has to return the caller's own string, with
  // "old" replaced.
  EXPECT_EQ(&KV_STRING_FORMAT_NumberToString(0xFFFFFFFFU, text, 0, 1, 10, 0), &text);
  EXPECT_EQ(text, u"4294967295");
  EXPECT_THROW(KV_STRING_FORMAT_NumberToString(1, -1, 1, 10, 0), std::invalid_argument);
}

TEST(StringFormat, ChoosesTheNotationThatFits) {
  const struct {
    double value;
    int width, precision;
    UINT flags;
    int exponentForm;
    const char16_t* text;
  } cases[] = {
      {3.14159, 0, 2, 0, 0, u"3.14"},
      {1234.5678, 8, 2, 0, 0, u" 1234.57"},
      {-1234.5, 8, 1, 0, 0, u" -1234.5"},
      {123456789.0, 8, 2, 0, 0, u"1.23e+08"},
      {0.000012345, 8, 3, 0, 0, u"   0.000"},
      {0.00000012345, 8, 3, 0, 0, u"1.23e-07"},
      {1.5e-15, 8, 3, 0, 0, u" 1.5e-15"},
      {0.0, 6, 2, 0, 1, u"  0.00"},
      {0.0, 0, 1, 0, 1, u"0.0e+00"},
      {-2.5, 0, 1, 0, 1, u"-2.5e+00"},
      {2.0, 10, 3, 0, 1, u" 2.000e+00"},
      {2.0, 10, 3, kLeft, 1, u"2.000e+00 "},
      {1e40, 0, 2, 0, 0, u"1e+40"},
      {1.5e150, 10, 2, 0, 0, u"##########"},
      {1.5, 5, 1, kLeft | kTrim, 0, u"1.5  "},
      {1.5, 5, 1, kLeft | KV_STRING_FORMAT_TRIM_RIGHT, 0, u"1.5"},
      {std::numeric_limits<double>::infinity(), 5, 1, 0, 1, u"  inf"},
  };
  // With exponentForm 0 the fixed notation is kept while it fits: 123456789.00 needs 12 places, so
  // a field of 8 gets 1.23e+08.
  for (const auto& [value, width, precision, flags, exponentForm, text] : cases) {
    EXPECT_EQ(KV_STRING_FORMAT_NumberToString(value, width, precision, flags, exponentForm), text);
  }
}

TEST(StringFormat, ClassifiesWhatItRead) {
  const CString text = u"42abc";
  const char16_t* end = nullptr;
  std::int32_t number = 0;
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(text, number, &end, 10), 8U);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(end, text.GetString() + 2);
  // In radix 16 the letters a, b and c are digits too, so nothing is left over and the code is 1
  // instead of 8.
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(text, number, nullptr, 16), 1U);
  // The largest value itself already counts as too large, and that outranks the x left over.
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"2147483647x", number, nullptr, 10), 2U);
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"-2147483648", number, nullptr, 10), 4U);
  DWORD count = 0;
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"-1", count, nullptr, 10), 2U);
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"", count, nullptr, 10), 1U);
  EXPECT_EQ(count, 0U);
  double real = 0;
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"1e999", real, nullptr), 2U);
  EXPECT_EQ(KV_STRING_FORMAT_StringToNumber(u"-1e999", real, nullptr), 4U);
}

TEST(StringFormat, FormatsIntoATextThatIsAlsoAnArgument) {
  CString text = u"ABC";
  // The result has to be complete before the target is overwritten, or the ABC for %s would be
  // lost.
  KV_STRING_FORMAT_CStringFormat(text, u"Mass %.2f of %s", 123.456, text);
  EXPECT_EQ(text, u"Mass 123.46 of ABC");
}

}  // namespace
}  // namespace Vexmoor

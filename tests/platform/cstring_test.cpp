/*
 * Checks the UTF-16 string class where its results are least obvious: bytes that are not UTF-8,
 * positions outside the text, case folding and edits in place.
 */
#include "vexmoor/platform/cstring.h"

#include <gtest/gtest.h>

#include <climits>

namespace Vexmoor {
namespace {

TEST(CString, EveryFileNameSurvivesTheRoundTrip) {
  // A byte that cannot be decoded becomes the lone surrogate 0xDC00 plus its value, so 0xE9 gives
  // 0xDCE9. Encoded surrogates must be rejected for that reason: ED B2 80 would otherwise decode
  // to the same unit as a stray 0x80.
  const struct {
    std::string_view bytes;
    CString text;
  } cases[] = {
      {"a\xC2\xB5\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00B5\u20AC\U0001F600"},
      {"\xE9z", u"\xDCE9z"},                              // Latin-1
      {"\xE2\x82", u"\xDCE2\xDC82"},                      // cut short
      {"\xC0\xAF", u"\xDCC0\xDCAF"},                      // an overlong "/"
      {"\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},            // a surrogate
      {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},  // beyond Unicode
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(CString::FromUtf8(bytes), text);
    EXPECT_EQ(text.ToUtf8(), bytes);
  }
}

TEST(CString, PositionsOutsideTheTextAreClamped) {
  const CString text = u"abcabc";
  // 4 + INT_MAX overflows an int, so the count has to be clamped before it is added.
  EXPECT_EQ(text.Mid(4, INT_MAX), u"bc");
  EXPECT_EQ(text.Mid(7), u"");
  EXPECT_EQ(text.Left(-1), u"");
  EXPECT_EQ(text.Right(INT_MIN), u"");
  EXPECT_EQ(text.Right(99), text);
  EXPECT_EQ(text[-1], 0);
  EXPECT_EQ(text.Find(u"bc", 2), 4);
  EXPECT_EQ(text.Find(u'a', 99), -1);
  EXPECT_EQ(text.ReverseFind(u'a'), 3);
}

TEST(CString, FoldsCaseBeyondAscii) {
  EXPECT_EQ(CString(u"\u00E4\u03C9\u0436z\u00DF1").MakeUpper(), u"\u00C4\u03A9\u0416Z\u00DF1");
  EXPECT_EQ(CString(u"\u00C4rger").CompareNoCase(u"\u00E4RGER"), 0);
  // By plain code units "a" (0x61) would come after "B" (0x42).
  EXPECT_LT(CString(u"a").CompareNoCase(u"B"), 0);
  EXPECT_GT(CString(u"ab").CompareNoCase(u"A"), 0);
}

TEST(CString, EditsEndEvenWhenTheReplacementHoldsThePattern) {
  CString text = u" \ta-a\r\n";
  // Trimming leaves "a-a", and the replacement gives "aa-aa". The search goes on behind the
  // inserted text, otherwise it would find "a" forever.
  EXPECT_EQ(text.Trim().Replace(u"a", u"aa"), 2);
  EXPECT_EQ(text.Replace(u"", u"x"), 0);
  EXPECT_EQ(text.Remove(u'-'), 1);
  EXPECT_EQ(text, u"aaaa");
}

}  // namespace
}  // namespace Vexmoor

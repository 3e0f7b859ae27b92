/*
 * Checks how lines of comma-separated text become tokens, and who owns what they hold. Contents go
 * through a real file to Parse, and Drain pulls tokens until none is left, joining them into one
 * string to compare. The parser keeps its place, so a second Drain shows just what was parsed
 * since, unless Rewind or Clear comes between.
 */
#include "vexmoor/core/csv.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/world.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor::test {
namespace {

void Feed(CSVParser& parser, const std::string& contents) {
  // Binary mode keeps the line ends and the 0x1A byte as the case spells them.
  std::ofstream(WorldPath("table.csv"), std::ios::binary) << contents;
  ASSERT_EQ(parser.Parse(WorldName("table.csv")), 1);
}

/// The remaining tokens: a text as <text>, a number as itself, an invalid one as "?".
std::string Drain(CSVParser& parser, bool withPlaces = false) {
  CString list;
  for (CSVToken token; parser.GetNextToken(token) != 0;) {
    if (!list.IsEmpty()) list += u' ';
    if (withPlaces) list += Format(u"%d.%d:", token.row, token.column);
    EXPECT_EQ(token.text != nullptr, token.type == CSVToken::Text);
    if (token.type == CSVToken::Text) list += Format(u"<%s>", token.text);
    if (token.type == CSVToken::Number) list += FormatGeneral(token.number);
    if (token.type == CSVToken::Invalid) list += u'?';
  }
  return list.ToUtf8();
}

TEST(Csv, SplitsLinesIntoFields) {
  // Text after a number is dropped up to the comma, 1e999 is beyond a double and stays text, and
  // an unclosed quote spoils the rest of the line.
  const std::pair<std::string, std::string> cases[] = {
      {R"(12,"a ""b"" c",x\,y,)", R"(12 <a "b" c> <x,y> <>)"},
      {",,1", "<> <> 1"},
      {"3 apples,1e999,nanospray,4", "3 <1e999> <nanospray> 4"},
      {"1,.5,..x", "1 0.5 <x>"},
      {R"("",1,"say ""hi""",2,"""")", R"(<> 1 <say "hi"> 2 <">)"},
      {"1,last", "1 <last>"},
      {"1,\"open,2", "1 ?"},
      {"a\tb,caf\xE9,2", "? ? 2"},
      {"a\tb", "? ?"},
      {"1\r\n\x1A", "1"},
      {std::string(600, 'x'), '<' + std::string(600, 'x') + '>'},
  };
  for (const auto& [line, tokens] : cases) {
    CSVParser parser;
    Feed(parser, line);
    EXPECT_EQ(Drain(parser), tokens) << line;
  }
}

TEST(Csv, GathersFilesUntilCleared) {
  CSVParser parser;
  Feed(parser, "1,a\r\n\n2\n");
  // The empty line yields no token but counts as a row, which puts 2 at row 2.
  EXPECT_EQ(Drain(parser, true), "0.0:1 0.1:<a> 2.0:2");
  EXPECT_EQ(parser.Parse(WorldName("missing.csv")), 0);
  Feed(parser, "3");
  EXPECT_EQ(Drain(parser, true), "0.0:3");
  parser.Rewind();
  EXPECT_EQ(Drain(parser), "1 <a> 2 3");
  parser.Clear();
  EXPECT_EQ(Drain(parser), "");
}

TEST(Csv, ATokenOwnsItsText) {
  int consumed = -1;
  // The 4 characters consumed are the text and its quotes, not the comma. The row keeps its low 16
  // bits, so 0x10001 reads back as 1.
  CSVToken token(u"\"ab\",c", 0x10001, 2, &consumed);
  EXPECT_EQ(consumed, 4);
  const CSVToken copy = token;
  // A failed Init empties the token but leaves the consumed count alone.
  EXPECT_EQ(token.Init(u"\r\n", 0, 0, &consumed), 0);
  EXPECT_EQ(token.Init(nullptr, 0, 0, &consumed), 0);
  EXPECT_EQ(consumed, 4);
  EXPECT_EQ(token.text, nullptr);
  EXPECT_EQ(CString(copy.text), u"ab");
  EXPECT_EQ(copy.row, 1);
}

}  // namespace
}  // namespace Vexmoor::test

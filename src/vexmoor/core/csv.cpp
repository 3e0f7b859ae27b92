#include "vexmoor/core/csv.h"

#include <algorithm>

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {
namespace {

using Text16 = std::u16string_view;

constexpr char16_t kSeparator = u',';
constexpr char16_t kQuotationMark = u'"';
/// Older programs end their text files with this.
constexpr std::byte kEndOfText{0x1A};

bool IsPrintable(char16_t unit) { return unit >= u' ' && unit <= u'~'; }
bool HoldsField(Text16 rest) { return !rest.empty() && rest[0] != u'\n' && rest[0] != u'\r'; }
bool IsEndOfLine(Text16 rest) {
  return rest.empty() || rest == u"\r" || rest.starts_with(u'\n') || rest.starts_with(u"\r\n");
}
bool IsQuotedQuotationMark(Text16 rest) { return rest.starts_with(u"\"\""); }
bool IsQuotedComma(Text16 rest) { return rest.starts_with(u"\\,"); }
bool IsEndOfQuotedString(Text16 rest) {
  return rest.starts_with(kQuotationMark) && !IsQuotedQuotationMark(rest);
}
bool IsEndOfCommaDelimitedString(Text16 rest) {
  return rest.starts_with(kSeparator) || IsEndOfLine(rest);
}

/// Dots that lead up to a field are filler, unless one is a number's decimal point.
void SkipFiller(Text16& rest) {
  while (rest.starts_with(u'.') && !(rest.size() > 1 && IsDigit(rest[1]))) rest.remove_prefix(1);
}

std::u16string ReadText(const CString& path) {
  const File file = File::Open(path.ToPath(), File::Mode::Read);
  std::vector<std::byte> bytes(file.Size());
  bytes.resize(file.ReadAt(0, bytes));
  bytes.erase(std::ranges::find(bytes, kEndOfText), bytes.end());
  std::u16string text(bytes.size(), u'\0');
  std::ranges::transform(bytes, text.begin(), std::to_integer<char16_t>);
  return text;
}

}  // namespace

CSVToken& CSVToken::operator=(const CSVToken& other) {
  if (this == &other) return *this;
  row = other.row;
  column = other.column;
  type = other.type;
  number = other.number;
  m_text = other.text ? other.text : u"";
  text = other.text ? m_text.c_str() : nullptr;
  return *this;
}

int CSVToken::Init(const char16_t* field, int atRow, int atColumn, int* consumed) {
  // `field` may be this token's own text.
  CSVToken token;
  token.row = static_cast<WORD>(atRow);
  token.column = static_cast<WORD>(atColumn);
  const Text16 rest = field ? field : u"";
  const bool found = HoldsField(rest);
  if (found) {
    const std::size_t used = token.Read(rest);
    if (consumed) *consumed = static_cast<int>(used);
  }
  *this = token;
  return found ? 1 : 0;
}

std::size_t CSVToken::Read(Text16 rest) {
  if (rest.starts_with(kQuotationMark)) return ReadQuoted(rest);
  const ParsedNumber<double> parsed = ParseDouble(rest);
  if (parsed.end == 0 || parsed.outOfRange) return ReadUnquoted(rest);
  type = Number;
  number = parsed.value;
  return static_cast<std::size_t>(parsed.end);
}

std::size_t CSVToken::ReadQuoted(Text16 rest) {
  std::u16string value;
  for (std::size_t at = 1; at < rest.size(); ++at) {
    if (!IsPrintable(rest[at])) return at + 1;
    if (IsEndOfQuotedString(rest.substr(at))) {
      SetText(std::move(value));
      return at + 1;
    }
    if (IsQuotedQuotationMark(rest.substr(at))) ++at;
    value += rest[at];
  }
  return rest.size();
}

std::size_t CSVToken::ReadUnquoted(Text16 rest) {
  std::u16string value;
  std::size_t at = 0;
  for (; !IsEndOfCommaDelimitedString(rest.substr(at)); ++at) {
    if (!IsPrintable(rest[at])) return at;
    if (IsQuotedComma(rest.substr(at))) ++at;
    value += rest[at];
  }
  SetText(std::move(value));
  return at;
}

void CSVToken::SetText(std::u16string value) {
  type = Text;
  m_text = std::move(value);
  text = m_text.c_str();
}

int CSVParser::Parse(const CString& path, ParseErrorType* /*error*/) {
  std::u16string contents;
  try {
    contents = ReadText(path);
  } catch (const CFileException&) {
    return 0;
  }
  Text16 rest = contents;
  for (WORD row = 0; !rest.empty(); ++row) {
    Text16 line = rest.substr(0, rest.find(u'\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (line.ends_with(u'\r')) line.remove_suffix(1);
    ParseLine(std::u16string(line), row);
  }
  return 1;
}

void CSVParser::ParseLine(std::u16string line, WORD row) {
  if (line.ends_with(kSeparator)) line += kSeparator;  // the empty last field counts
  Text16 rest = line;
  bool separatorsLeft = true;  // or each of many blank-separated numbers would search the line anew
  for (WORD column = 0; HoldsField(rest); ++column) {
    CSVToken& token = m_tokens.emplace_back();
    token.row = row;
    token.column = column;
    const std::size_t used = token.Read(rest);
    const std::size_t separator = separatorsLeft ? rest.find(kSeparator, used) : Text16::npos;
    separatorsLeft = separator != Text16::npos;
    if (!separatorsLeft && used == 0) return;
    rest.remove_prefix(separatorsLeft ? separator + 1 : used);
    SkipFiller(rest);
  }
}

int CSVParser::GetNextToken(CSVToken& token) {
  if (m_next >= m_tokens.size()) return 0;
  token = m_tokens[m_next++];
  return 1;
}

}  // namespace Vexmoor

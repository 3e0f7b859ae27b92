// The two parts of a filter string that are not words: "{1,2}" and "[100-200, 300@35]".

#include <algorithm>

#include "vexmoor/platform/format.h"
#include "vexmoor/scanevent/parser/filter_parser.h"

namespace Vexmoor::detail {

using enum ParseState;

namespace {

constexpr double kLowestMass = 0.5;
constexpr double kHighestMass = 999'999.0;
constexpr int kLeastRangeValueDecimals = 2;
constexpr std::size_t kNowhere = std::u16string_view::npos;

struct EnclosedPart {
  enum { Absent, Malformed, Open, Closed } shape = Absent;
  /// Without the enclosing characters.
  std::u16string content{};
  bool endsText = false;
};

/// Takes the one part between `open` and `close` out of `text`, leaving blanks in its place. A
/// part that is still open runs to the end.
EnclosedPart TakePart(std::u16string& text, char16_t open, char16_t close) {
  const std::size_t first = text.find(open);
  if (first == kNowhere) return {};
  const std::size_t last = text.find(close);
  if (first != text.rfind(open) || last != text.rfind(close) || last < first) {
    return {EnclosedPart::Malformed};
  }
  const std::size_t end = last == kNowhere ? text.size() : last + 1;
  EnclosedPart part{last == kNowhere ? EnclosedPart::Open : EnclosedPart::Closed,
                    text.substr(first + 1, last - first - 1), end == text.size()};
  text.replace(first, end - first, end - first, u' ');
  return part;
}

/// Returns whether anything follows the blanks.
bool SkipBlanks(std::u16string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
  return !text.empty();
}

/// Takes `unit` if it comes next after any blanks.
bool Take(std::u16string_view& text, char16_t unit) {
  if (!SkipBlanks(text) || text.front() != unit) return false;
  text.remove_prefix(1);
  return true;
}

/// The first number in a text of nothing but digits and blanks.
std::optional<int> ReadIndex(std::u16string_view text) {
  if (text.find_first_not_of(u" 0123456789") != kNowhere || !SkipBlanks(text)) return std::nullopt;
  return ParseInt(text).value;
}

}  // namespace

ParseState FilterParser::ParseScanEventPart() {
  const EnclosedPart part = TakePart(m_text, u'{', u'}');
  if (part.shape == EnclosedPart::Absent) return Incomplete;
  if (part.shape == EnclosedPart::Open && !m_strict) return Incomplete;
  const std::u16string_view content = part.content;
  const std::size_t comma = content.find(u',');
  if (part.shape != EnclosedPart::Closed || comma == kNowhere) return Error;

  const std::optional<int> segment = ReadIndex(content.substr(0, comma));
  const std::optional<int> event = ReadIndex(content.substr(comma + 1));
  if (!segment || !event) return Error;
  m_out.segment = *segment;
  m_out.event = *event;
  m_out.segmentGiven = ValueGiven::Given;
  return Incomplete;
}

ParseState FilterParser::ParseRangePart() {
  EnclosedPart part = TakePart(m_text, u'[', u']');
  if (part.shape == EnclosedPart::Absent) return Incomplete;
  if (part.shape == EnclosedPart::Malformed) return Error;
  if (part.shape == EnclosedPart::Closed) {
    part.content += u']';
  } else if (m_strict) {
    return Error;
  }
  const ParseState state = ParseRangeList(part.content);
  // While it is typed, a list counts as complete only once something follows it.
  return state == Complete && !m_strict && part.endsText ? Incomplete : state;
}

/// `list` is what follows the '['. Wherever it ends early, the rest may yet be typed.
ParseState FilterParser::ParseRangeList(std::u16string_view list) {
  for (int index = 0; SkipBlanks(list); ++index) {
    if (index == ParsedFilter::kCapacity) return Error;
    if (Take(list, u']')) return m_strict ? Error : Incomplete;
    if (!ParseRange(list, index)) return Error;
    if (Take(list, u']')) return Complete;
    if (!Take(list, u',') && !list.empty()) return Error;
  }
  return Incomplete;
}

bool FilterParser::ParseRange(std::u16string_view& list, int index) {
  ParsedFilter::Range& range = At(m_out.ranges, index);
  if (!ParseRangeMass(list, kLowestMass, range.low)) return false;
  if (m_strict) range.high = ParsedFilter::kNoMass;
  if (Take(list, u'-') && SkipBlanks(list) && !ParseRangeMass(list, range.low, range.high)) {
    return false;
  }
  while (Take(list, u'@') && SkipBlanks(list)) {
    if (!ParseRangeValue(list, index)) return false;
  }
  return true;
}

/// Only a strict parse tests the mass against its limits and stores it.
bool FilterParser::ParseRangeMass(std::u16string_view& list, double least, double& mass) const {
  const std::u16string_view number = list;
  if (!IsDigit(list.front()) || SimpleDouble(list, MassForm()) == Error) return false;
  if (!m_strict) return true;
  const double value = ParseDouble(number).value;
  if (value < least || value > kHighestMass) return false;
  mass = value;
  return true;
}

bool FilterParser::ParseRangeValue(std::u16string_view& list, int index) {
  const std::u16string_view number = list;
  // These values are written with the precision of masses.
  const NumberForm form = {m_limits.digits,
                           std::max(m_limits.massDecimals, kLeastRangeValueDecimals), true};
  if (!IsDigit(list.front()) && list.front() != u'-') return false;
  if (SimpleSignedDouble(list, form) == Error) return false;
  if (m_strict) m_out.SetRangeValue(index, ParseDouble(number).value);
  return true;
}

}  // namespace Vexmoor::detail

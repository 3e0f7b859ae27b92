/*
 * Drives one parse of a filter string, from the raw text to settings that agree with each other.
 * Parse has the enclosed parts taken out, splits the rest into words and hands a running
 * ParseState through the meta filters, the word groups and Finish. A step empties each word it
 * takes, so whatever is left in m_words at the end was not understood. A strict parse fails on
 * such leftovers and settles the lists, while a lenient one allows for text still being typed. A
 * parser serves one text, since Initialize leaves m_matched and m_precursorsRead as they are.
 */
#include "vexmoor/scanevent/parser/filter_parser.h"

#include <algorithm>

namespace Vexmoor::detail {

using enum ParseState;
using RangeValue = ParsedFilter::RangeValue;

namespace {

/// Blanks and tabs separate words, except between double quotes, which are dropped.
std::vector<std::u16string> SplitWords(std::u16string_view text) {
  // Quotes join rather than split: a"b c"d becomes the single word ab cd. A lone pair of quotes
  // gives an empty word, which later steps skip as if it had been taken.
  std::vector<std::u16string> words;
  bool inWord = false;
  bool quoted = false;
  for (const char16_t unit : text) {
    if (!quoted && (unit == u' ' || unit == u'\t')) {
      inWord = false;
      continue;
    }
    if (!inWord) words.emplace_back();
    inWord = true;
    if (unit == u'"') {
      quoted = !quoted;
    } else {
      words.back() += unit;
    }
  }
  return words;
}

std::uint32_t MetaFilterOf(std::u16string_view word) {
  for (const MetaFilterWord& meta : kMetaFilterWords) {
    if (SameWord(word, meta.word)) return meta.bit;
  }
  return 0;
}

}  // namespace

bool SameWord(std::u16string_view word, std::u16string_view keyword) {
  const auto lower = [](char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit;
  };
  // The lengths must agree too, so "ms2" does not match "ms".
  return std::ranges::equal(word, keyword, {}, lower, lower);
}

ParseState FilterParser::Parse(std::u16string_view text) {
  Initialize();
  m_text = text.substr(0, text.find(u'\0'));
  if (m_text.empty()) return Complete;
  // A brace part that was read well also answers Incomplete, so only Error matters here and the
  // running state starts with the range part.
  if (ParseScanEventPart() == Error) return Error;
  ParseState state = ParseRangePart();
  if (state == Error) return Error;

  m_words = SplitWords(m_text);
  state = ParseMetaFilters(state);
  if (m_out.settings.metaFilters == 0) state = ParseWords(state);
  return state == Error ? Error : Finish(state);
}

// Only a strict parse starts from a blank output. A lenient one keeps what m_out already held,
// apart from the settings reset below.
void FilterParser::Initialize() {
  if (m_strict) m_out = {};
  Filter& settings = m_out.settings;
  m_out.named = {};
  settings.metaFilters = 0;
  settings.multiplex = SFMultiplex::Any;
  settings.paramA = SFParam_A::Any;
  settings.paramB = SFParam_B::Any;
  settings.paramF = SFParam_F::Any;
  settings.paramK = SFParam_K::Any;
  settings.paramR = SFParam_R::Any;
  settings.paramV = SFParam_V::Any;
}

/// Meta filters stand only among their own kind.
ParseState FilterParser::ParseMetaFilters(ParseState state) {
  std::uint32_t bits = 0;
  bool otherWords = false;
  for (std::u16string& word : m_words) {
    if (word.empty()) continue;
    const std::uint32_t bit = MetaFilterOf(word);
    bits |= bit;
    otherWords = otherWords || bit == 0;
    // Both flags last across words, so the mix is caught whichever kind comes first.
    if (otherWords && bits != 0) return Error;
    if (bit != 0) word.clear();
    state = bit != 0 ? Complete : Incomplete;
  }
  m_out.settings.metaFilters = bits;
  return state;
}

// The last word read decides the state, and a lenient parse stops at the first Error. Refused
// words stay in m_words for CheckLeftovers to find.
ParseState FilterParser::ParseWords(ParseState state) {
  for (std::u16string& word : m_words) {
    if (state == Error) break;
    if (word.empty()) continue;
    const Answer answer = ParseWord(word);
    if (answer.taken) word.clear();
    // A strict parse reads on past a bad word and fails at the end, so that callers who use the
    // settings regardless get the rest of them.
    state = m_strict && !answer.taken ? Incomplete : answer.state;
  }
  return state;
}

ParseState FilterParser::Finish(ParseState state) {
  const Filter& settings = m_out.settings;
  const bool singleStage = settings.scanType == SFScanType::SIM ||
                           settings.scanType == SFScanType::Q1MS ||
                           settings.scanType == SFScanType::Q3MS;
  // These scan types imply order 1 when the text names no order.
  if (singleStage && settings.msOrder == ParsedFilter::kNoOrder) m_out.SetOrder(1, 0);

  state = CheckLeftovers(state);
  if (state == Error) return Error;
  if (m_strict) {
    TidyLists();
    const bool named = settings.sourceFragmentation == SFSourceCID::On ||
                       settings.compensationVoltage == SFCompensationVoltage::On;
    if (m_out.hasRangeValues && !named) return Error;
  }
  if (settings.sourceFragmentation != SFSourceCID::Off &&
      settings.sourceFragmentationType == SFSourceCIDType::PerRange) {
    state = Complete;
  }
  // Has to precede the checks below, which count ranges by the kind assigned here.
  AssignRangeValues();

  const bool consistent =
      ValuesSuitType(settings.sourceFragmentationType, m_out.sid,
                     RangeValue::SourceFragmentation) &&
      ValuesSuitType(settings.compensationVoltageType, m_out.cv, RangeValue::CompensationVoltage);
  return m_strict && !consistent ? Error : state;
}

// In a lenient parse, a leftover keeps the state only if it is the last word and no space follows
// it. An enclosed part at the end counts as space, because it was blanked out in m_text.
ParseState FilterParser::CheckLeftovers(ParseState state) const {
  const auto leftover = std::ranges::find_if_not(m_words, &std::u16string::empty);
  if (leftover == m_words.end()) return state;
  if (m_strict) return Error;
  const bool beingTyped = leftover + 1 == m_words.end() && !m_text.ends_with(u' ');
  return beingTyped ? state : Incomplete;
}

void FilterParser::TidyLists() {
  // Read before the loop, which restarts the same count through a reference. With a count of 3 and
  // masses 500, -1 and 300, the count ends at 1.
  const int allowed = std::min(m_out.precursorCount, ParsedFilter::kCapacity);
  int& precursors = m_out.precursorCount;
  for (precursors = 0; precursors < allowed; ++precursors) {
    if (At(m_out.precursors, precursors).mass < 0) break;
  }
  for (ParsedFilter::Range& range : m_out.ranges) {
    if (range.low <= 0) break;
    // A single mass becomes a range of no width: "[300]" ends as 300 to 300.
    if (range.high == ParsedFilter::kNoMass) range.high = range.low;
    ++m_out.rangeCount;
  }
}

// Gives values read before their owner was known to source fragmentation or compensation voltage.
// If both are on, source fragmentation gets them.
void FilterParser::AssignRangeValues() {
  const Filter& settings = m_out.settings;
  const bool sidOn = settings.sourceFragmentation == SFSourceCID::On;
  RangeValue kind = RangeValue::None;
  if (!sidOn && settings.compensationVoltage == SFCompensationVoltage::On) {
    kind = RangeValue::CompensationVoltage;
  } else if (sidOn || settings.sourceFragmentationType == SFSourceCIDType::PerRange) {
    kind = RangeValue::SourceFragmentation;
  }
  for (ParsedFilter::Range& range : m_out.ranges) {
    if (range.kind == RangeValue::Unassigned) range.kind = kind;
  }
}

// The low and high values given must be as many as the type calls for, and values attached to
// ranges are accepted only for PerRange.
bool FilterParser::ValuesSuitType(SFSourceCIDType type, const ParsedFilter::SourceValues& values,
                                  RangeValue kind) const {
  const int given = (values.lowGiven == ValueGiven::Given ? 1 : 0) +
                    (values.highGiven == ValueGiven::Given ? 1 : 0);
  const bool inRanges = std::ranges::count(m_out.ranges, kind, &ParsedFilter::Range::kind) > 0;
  return given == ValueCount(type, 0) && (type == SFSourceCIDType::PerRange || !inRanges);
}

}  // namespace Vexmoor::detail

#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/scanevent/parse_state.h"
#include "vexmoor/scanevent/parser/number_readers.h"
#include "vexmoor/scanevent/parser/parsed_filter.h"

namespace Vexmoor::detail {

/// One parse of one filter string.
///
/// The parts in braces and brackets are read first and blanked out. What is left is split into
/// words, each of which is offered to the keyword groups in turn; a group takes one word at most.
class FilterParser {
 public:
  FilterParser(ParsedFilter& out, NumberLimits limits, bool strict)
      : m_out(out), m_limits(limits), m_strict(strict) {}

  ParseState Parse(std::u16string_view text);

 private:
  /// What a group did with a word.
  struct Answer {
    ParseState state;
    bool taken;
  };
  /// Empty when the word is left to the next group.
  using Reply = std::optional<Answer>;
  static constexpr Answer kTaken = {ParseState::Complete, true};
  static constexpr Answer kRefused = {ParseState::Error, false};

  NumberForm MassForm() const { return {m_limits.digits, m_limits.massDecimals}; }
  NumberForm EnergyForm() const { return {m_limits.digits, m_limits.energyDecimals}; }

  // filter_parser.cpp
  void Initialize();
  ParseState ParseMetaFilters(ParseState state);
  ParseState ParseWords(ParseState state);
  ParseState Finish(ParseState state);
  ParseState CheckLeftovers(ParseState state) const;
  void TidyLists();
  void AssignRangeValues();
  bool ValuesSuitType(SFSourceCIDType type, const ParsedFilter::SourceValues& values,
                      ParsedFilter::RangeValue kind) const;

  // enclosed_parts.cpp
  ParseState ParseScanEventPart();
  ParseState ParseRangePart();
  ParseState ParseRangeList(std::u16string_view list);
  bool ParseRange(std::u16string_view& list, int index);
  bool ParseRangeMass(std::u16string_view& list, double least, double& mass) const;
  bool ParseRangeValue(std::u16string_view& list, int index);

  // keyword_groups.cpp
  Answer ParseWord(std::u16string_view word);
  Reply ParsePlainKeyword(std::u16string_view word);
  Reply ParseValuedKeyword(std::u16string_view word);
  Reply ParseScanType(std::u16string_view word);
  Reply ParseMultiplex(std::u16string_view word);
  Reply ParseMsOrder(std::u16string_view word);
  Reply ParseDetector(std::u16string_view word);
  template <class Mode>
  static Reply ParseDissociation(std::u16string_view word, bool& matched, Mode& mode,
                                 double& value);
  template <class Mode>
  Reply ParseSource(std::u16string_view word, bool& matched, Mode& mode, SFSourceCIDType& type,
                    ParsedFilter::SourceValues& values) const;
  bool ParseSourceValues(std::u16string_view text, SFSourceCIDType& type,
                         ParsedFilter::SourceValues& values) const;

  // precursor_words.cpp
  Answer ParsePrecursorMass(std::u16string_view word);
  bool ParseActivations(std::u16string_view word, double mass);

  ParsedFilter& m_out;
  NumberLimits m_limits;
  bool m_strict;

  std::u16string m_text;
  /// A word that has been taken is empty.
  std::vector<std::u16string> m_words;
  int m_precursorsRead = 0;

  /// The groups that have had their word.
  struct {
    std::bitset<32> plain;
    bool scanType = false;
    bool msOrder = false;
    bool mpd = false;
    bool ecd = false;
    bool sid = false;
    bool cv = false;
    bool detectorExactly = false;
    bool detectorByPrefix = false;
  } m_matched;
};

/// Compares ASCII letters in either case.
bool SameWord(std::u16string_view word, std::u16string_view keyword);

}  // namespace Vexmoor::detail

// Precursors in a filter string: "445.12", "445.12@35" and "445.12@etd25@hcd".

#include "vexmoor/platform/format.h"
#include "vexmoor/scanevent/keywords.h"
#include "vexmoor/scanevent/parser/filter_parser.h"

namespace Vexmoor::detail {

using enum ParseState;

namespace {

constexpr std::size_t kNowhere = std::u16string_view::npos;

/// The activation whose name `text` begins with, in lower case.
std::optional<SFActivation> ActivationAt(std::u16string_view text) {
  const auto& names = kKeywords<SFActivation>;
  for (std::size_t code = 0; code < names.size(); ++code) {
    if (!names[code].empty() && text.starts_with(names[code])) {
      return static_cast<SFActivation>(code);
    }
  }
  return std::nullopt;
}

/// Whether the word is meant as a precursor. Any other is left over, which is no error while it is
/// being typed.
bool LooksLikePrecursor(std::u16string_view word) {
  bool wholeDigit = false;
  bool point = false;
  bool sign = false;
  bool at = false;
  for (; !word.empty(); word.remove_prefix(1)) {
    const char16_t unit = word.front();
    if (IsDigit(unit)) {
      wholeDigit = wholeDigit || !point;
    } else if (unit == u'.' && !point) {
      point = true;
    } else if (IsSign(unit) && !sign) {
      sign = true;
    } else if (unit == u'@') {
      if (at) return true;
      at = true;
      point = sign = false;
    } else {
      return wholeDigit && (ActivationAt(word) || word.starts_with(u"xxx"));
    }
  }
  return true;
}

}  // namespace

FilterParser::Answer FilterParser::ParsePrecursorMass(std::u16string_view word) {
  if (m_precursorsRead == ParsedFilter::kCapacity) return kRefused;
  if (!LooksLikePrecursor(word)) return {Incomplete, false};
  if (!m_matched.msOrder) return kRefused;

  const std::size_t at = word.find(u'@');
  std::u16string_view rest = word;
  const ParseState state = at == kNowhere ? SimpleSignedDouble(rest, MassForm())
                                          : SimpleDoubleAtDouble(rest, MassForm(), EnergyForm());
  if (state == Error) return kRefused;
  if (at == word.size() - 1) return m_strict ? kRefused : Answer{state, false};

  // A precursor with a named activation is not held to the number that the MS order allows.
  const double mass = ParseDouble(word).value;
  if (ParseActivations(word, mass)) {
    ++m_precursorsRead;
    ++m_out.precursorCount;
    return kTaken;
  }
  if (m_precursorsRead >= m_out.precursorCount) return kRefused;
  ParsedFilter::Precursor& precursor = At(m_out.precursors, m_precursorsRead++);
  precursor.mass = mass;
  if (at != kNowhere) {
    precursor.energy = ParseDouble(word.substr(at + 1)).value;
    precursor.word = ActivationBits(SFActivation::Any);
    ++m_out.precursorCount;
  }
  return {state, true};
}

/// Stores the next precursor if the word names an activation, and an extra for each further one.
bool FilterParser::ParseActivations(std::u16string_view word, double mass) {
  bool found = false;
  for (std::size_t at = word.find(u'@'); at != kNowhere; at = word.find(u'@', at + 1)) {
    const std::optional<SFActivation> activation = ActivationAt(word.substr(at + 1));
    if (!activation) continue;
    ParsedFilter::Precursor entry{.mass = mass, .word = ActivationBits(*activation)};

    // An energy that is missing or too precise stands for any.
    std::u16string_view number = word.substr(at + 1 + KeywordOf(*activation).size());
    const ParsedNumber<double> energy = ParseDouble(number);
    if (energy.end != 0 && SimpleSignedDouble(number, EnergyForm()) != Error) {
      entry.energy = energy.value;
    } else {
      entry.word |= kFilterAnyEnergy;
    }

    if (found) {
      entry.word |= kMultipleActivation;
      m_out.extras.push_back({entry, m_precursorsRead});
    } else {
      At(m_out.precursors, m_precursorsRead) = entry;
    }
    found = true;
  }
  return found;
}

}  // namespace Vexmoor::detail

/*
 * Offers one word of a filter string to groups of keywords in turn and writes its meaning into
 * `m_out`. A reader returns an empty Reply to pass the word on, or an Answer, taken or refused,
 * that ends the search; `ParsePrecursorMass` comes last because it always answers. `m_matched` and
 * `m_out.named` carry over from word to word, so a repeated keyword can fare differently from the
 * first. The scan type, MS order and multiplex readers depend on each other, since together they
 * decide how many bare precursor masses may follow.
 */
#include <algorithm>
#include <utility>

#include "vexmoor/platform/format.h"
#include "vexmoor/scanevent/keywords.h"
#include "vexmoor/scanevent/parser/filter_parser.h"

namespace Vexmoor::detail {

using enum ParseState;

namespace {

/// "mpd", "ecd", "det" and their "!" forms are recognised by this many characters.
constexpr std::size_t kStemLength = 3;

// `substr` clips to the length of the word, so a word shorter than the keyword is compared whole
// and never read past its end.
bool BeginsWith(std::u16string_view word, std::u16string_view keyword) {
  return SameWord(word.substr(0, keyword.size()), keyword);
}

template <class Enum>
bool HasStemOf(std::u16string_view word, Enum value) {
  // The stem of an off form includes its "!", so "!mpd" is recognised by "!mp".
  return BeginsWith(word, KeywordOf(value).substr(0, kStemLength));
}

/// What follows the stem and `separator`; empty without the separator.
std::u16string_view AfterStem(std::u16string_view word, char16_t separator) {
  return word.size() > kStemLength && word[kStemLength] == separator ? word.substr(kStemLength + 1)
                                                                     : u"";
}

/// Stored filters hold these values with single precision.
std::optional<double> ReadFloat(std::u16string_view text) {
  const ParsedNumber<double> number = ParseDouble(text);
  if (number.end == 0) return std::nullopt;
  // For example, 35.1 comes back as about 35.0999985, the nearest float.
  return static_cast<float>(number.value);
}

/// Stores the value whose keyword `word` is, if there is one.
template <class Enum>
bool ReadKeyword(std::u16string_view word, Enum& setting) {
  // The index of a keyword becomes the value, so a table must follow the order of the enumerators
  // from 0: the second entry for SFPolarity gives Positive. Without a match `setting` stays as it
  // was.
  const auto& keywords = kKeywords<Enum>;
  const auto found =
      std::ranges::find_if(keywords, [&](auto keyword) { return SameWord(word, keyword); });
  if (found == keywords.end()) return false;
  setting = static_cast<Enum>(found - keywords.begin());
  return true;
}

std::optional<int> ReadOrder(std::u16string_view word) {
  for (const auto& [keyword, order] : kOrderKeywords) {
    if (SameWord(word, keyword)) return static_cast<int>(order);
  }
  if (!BeginsWith(word, u"ms")) return std::nullopt;
  const int order = ParseInt(word.substr(2)).value;
  // Writing the number back and comparing refuses leading zeros and trailing characters: "ms02"
  // gives 2, which is written "ms2".
  if (order < 2 || order > kMaxMSOrder || !SameWord(word, Format(u"ms%d", order))) {
    return std::nullopt;
  }
  return order;
}

}  // namespace

FilterParser::Answer FilterParser::ParseWord(std::u16string_view word) {
  // `!reply` asks whether there is an Answer, not what it says, so a refusal ends the chain just
  // as a match does.
  Reply reply = ParsePlainKeyword(word);
  if (!reply) reply = ParseValuedKeyword(word);
  if (!reply) reply = ParseScanType(word);
  if (!reply) reply = ParseMultiplex(word);
  if (!reply) reply = ParseMsOrder(word);
  if (!reply) reply = ParseDetector(word);
  return reply ? *reply : ParsePrecursorMass(word);
}

/// The groups whose words do nothing but choose a value.
FilterParser::Reply FilterParser::ParsePlainKeyword(std::u16string_view word) {
  // Counts the offers of this call, so a setting's place in the list below is its index in
  // `plain`: ionizationMode has 0 and turboScan 16. Every call must offer them in the same order.
  std::size_t group = 0;
  const auto offer = [&](auto& setting) {
    auto matched = m_matched.plain[group++];
    // A group that is used up ignores the word, which then goes on to later groups instead of
    // being refused.
    if (matched || !ReadKeyword(word, setting)) return false;
    matched = true;
    return true;
  };
  const auto offerAll = [&](auto&... settings) { return (offer(settings) || ...); };
  const auto offerNamed = [&](auto& setting, int& named) {
    if (named != 0 || !ReadKeyword(word, setting)) return false;
    named = 1;
    return true;
  };

  Filter& f = m_out.settings;
  ParsedFilter::Named& named = m_out.named;
  // The folds and `||` stop at the first taker, so a word sets at most one of these. If two tables
  // shared a keyword, the earlier would win until it was used up.
  const bool taken = offerAll(f.ionizationMode, f.massAnalyzer, f.sectorScan, f.lock, f.freeRegion,
                              f.ultra, f.enhanced, f.photoIonization, f.polarity, f.scanData,
                              f.corona, f.dependent, f.wideband, f.supplementalActivation,
                              f.multiStateActivation, f.accurateMass, f.turboScan) ||
                     offerNamed(f.paramA, named.paramA) || offerNamed(f.paramB, named.paramB) ||
                     offerNamed(f.paramF, named.paramF) || offerNamed(f.paramK, named.paramK) ||
                     offerNamed(f.paramR, named.paramR) || offerNamed(f.paramV, named.paramV);
  return taken ? Reply(kTaken) : std::nullopt;
}

/// The dissociations, source fragmentation and compensation voltage.
FilterParser::Reply FilterParser::ParseValuedKeyword(std::u16string_view word) {
  Filter& f = m_out.settings;
  if (Reply reply = ParseDissociation(word, m_matched.mpd, f.multiPhotonDissociation,
                                      f.multiPhotonDissociationValue)) {
    return reply;
  }
  if (Reply reply = ParseDissociation(word, m_matched.ecd, f.electronCaptureDissociation,
                                      f.electronCaptureDissociationValue)) {
    return reply;
  }
  if (Reply reply = ParseSource(word, m_matched.sid, f.sourceFragmentation,
                                f.sourceFragmentationType, m_out.sid)) {
    return reply;
  }
  return ParseSource(word, m_matched.cv, f.compensationVoltage, f.compensationVoltageType,
                     m_out.cv);
}

FilterParser::Reply FilterParser::ParseScanType(std::u16string_view word) {
  SFScanType& type = m_out.settings.scanType;
  if (m_matched.scanType || !ReadKeyword(word, type)) return std::nullopt;
  m_matched.scanType = true;
  // These two imply order 1 without precursors. Marking the order as matched keeps a later order
  // word from replacing it.
  if (type == SFScanType::Q1MS || type == SFScanType::Q3MS) {
    m_matched.msOrder = true;
    m_out.SetOrder(1, 0);
  }
  return kTaken;
}

FilterParser::Reply FilterParser::ParseMultiplex(std::u16string_view word) {
  // Read into a local first, so that a refused word leaves the settings alone.
  SFMultiplex multiplex{};
  if (m_out.named.multiplex != 0 || !ReadKeyword(word, multiplex)) return std::nullopt;
  // Only orders 0 to 2 pass, so "msx" after "ms3" is refused here; `ParseMsOrder` makes the same
  // test when the order comes second.
  if (m_matched.msOrder && !CanBeMultiplexed(m_out.settings.msOrder)) return kRefused;
  m_out.named.multiplex = 1;
  m_out.settings.multiplex = multiplex;
  // Once `named.multiplex` is nonzero, `SetOrder` no longer touches this limit, so it holds
  // whichever of the two words comes first.
  m_out.precursorCount = ParsedFilter::kCapacity;
  return kTaken;
}

FilterParser::Reply FilterParser::ParseMsOrder(std::u16string_view word) {
  const std::optional<int> order = m_matched.msOrder ? std::nullopt : ReadOrder(word);
  if (!order) return std::nullopt;
  m_matched.msOrder = true;
  // "ms3" allows 3 - 1 = 2 bare masses. The order is stored even when the next line answers
  // `Error`.
  m_out.SetOrder(*order, PrecursorsOfOrder(*order));
  return m_out.named.multiplex != 0 && !CanBeMultiplexed(*order) ? Answer{Error, true} : kTaken;
}

FilterParser::Reply FilterParser::ParseDetector(std::u16string_view word) {
  const bool off = HasStemOf(word, SFDetector::Off);
  if (m_matched.detectorExactly || !(off || HasStemOf(word, SFDetector::On))) return std::nullopt;
  // An exact word closes the group. Any other form, such as "det=5", is let through once and then
  // refused; `exchange` tests and sets that flag in one step.
  if (SameWord(word, u"det=") || SameWord(word, u"!det")) {
    m_matched.detectorExactly = true;
  } else if (std::exchange(m_matched.detectorByPrefix, true)) {
    return kRefused;
  }
  if (off) {
    m_out.settings.detector = SFDetector::Off;
    return kTaken;
  }

  std::u16string_view number = AfterStem(word, u'=');
  // The value has to be read before the check, because `SimpleSignedDouble` drops from `number`
  // what it accepts.
  const std::optional<double> value = ReadFloat(number);
  if (SimpleSignedDouble(number, EnergyForm()) == Error) return kRefused;
  // There is no number yet, as in "det=". The word is passed on, but its flag is already set.
  if (!value) return std::nullopt;
  m_out.settings.detector = SFDetector::On;
  m_out.settings.detectorValue = *value;
  return kTaken;
}

template <class Mode>
FilterParser::Reply FilterParser::ParseDissociation(std::u16string_view word, bool& matched,
                                                    Mode& mode, double& value) {
  const bool off = HasStemOf(word, Mode::Off);
  if (matched || !(off || HasStemOf(word, Mode::On))) return std::nullopt;
  // Marked before the number is read, so "mpd@" uses up the group even though it is passed on with
  // mode and value unchanged.
  matched = true;
  // "mpd" alone turns the mode on and leaves the value as it is; "mpd@35" also stores 35.
  if (!off && word.size() > kStemLength) {
    const std::optional<double> energy = ReadFloat(AfterStem(word, u'@'));
    if (!energy) return std::nullopt;
    value = *energy;
  }
  mode = off ? Mode::Off : Mode::On;
  return kTaken;
}

template <class Mode>
FilterParser::Reply FilterParser::ParseSource(std::u16string_view word, bool& matched, Mode& mode,
                                              SFSourceCIDType& type,
                                              ParsedFilter::SourceValues& values) const {
  if (matched) return std::nullopt;
  if (BeginsWith(word, KeywordOf(Mode::Off))) {
    if (!SameWord(word, KeywordOf(Mode::Off))) return kRefused;
    mode = Mode::Off;
    return kTaken;
  }
  if (!BeginsWith(word, KeywordOf(Mode::On))) return std::nullopt;
  word.remove_prefix(KeywordOf(Mode::On).size());
  if (word.starts_with(u'=')) {
    // A failed parse changes neither `type` nor `values`.
    if (!ParseSourceValues(word.substr(1), type, values)) return kRefused;
  } else if (type != SFSourceCIDType::PerRange) {
    // A bare keyword accepts any values, but PerRange, which `SetRangeValue` sets, has to survive
    // it: the values then stand with the ranges.
    type = SFSourceCIDType::Any;
  }
  matched = true;
  mode = Mode::On;
  return kTaken;
}

/// One number, or two joined by '-'.
bool FilterParser::ParseSourceValues(std::u16string_view text, SFSourceCIDType& type,
                                     ParsedFilter::SourceValues& values) const {
  std::u16string_view rest = text;
  std::u16string_view last = text;
  // `last` moves only if a joining '-' is found, which tells a ramp from a single number: "10-20"
  // leaves "20", while "-5" stays whole.
  if (SimpleDoubleRange(rest, last, EnergyForm()) == Error) return false;
  const bool ramp = last.size() != text.size();
  // A strict parse wants the second number present, so "10-" and "10--" fail; otherwise they pass
  // as still being typed.
  if (m_strict && (last.empty() || (ramp && last == u"-"))) return false;

  type = ramp ? SFSourceCIDType::Ramp : SFSourceCIDType::Single;
  values.low = ParseDouble(text).value;
  values.lowGiven = ValueGiven::Given;
  if (ramp) {
    values.high = ParseDouble(last).value;
    values.highGiven = ValueGiven::Given;
  }
  return true;
}

}  // namespace Vexmoor::detail

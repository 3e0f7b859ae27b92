/*
 * Runs the filter parser over typed text and carries the outcome into a `CFilter`. The parse
 * methods share `ParseFilter`, which builds a fresh parser over `m_parsed` and `m_limits`, so what
 * lasts between calls is in those two members. `ToCFilter` reads them and replaces the target's
 * contents, with `CopyPrecursors` and `CopyValues` flattening extras and range values into the
 * lists that the filter keeps. The remaining methods read or change single entries, and none of
 * them moves the counts that decide how much is copied.
 */
#include "vexmoor/scanevent/filter_struct.h"

#include <algorithm>
#include <span>

#include "vexmoor/platform/numeric.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/parser/filter_parser.h"

namespace Vexmoor {

using detail::At;
using detail::Count;
using detail::ParsedFilter;
using RangeValue = ParsedFilter::RangeValue;

namespace {

/// The entries that a count covers, which before a strict parse may be negative or too large.
template <class List>
auto Counted(const List& list, int count) {
  // The starting count of -1 gives an empty span, and 120 on a list of 100 gives all 100.
  return std::span(list).first(static_cast<std::size_t>(std::clamp(count, 0, Count(list))));
}

/// Puts back `before` unless `setting` is one of the three values that it can have.
template <class Enum>
bool KeepIfUnknown(Enum& setting, Enum before) {
  // The result tells the caller to put back a value that belongs to the setting as well, as
  // `ToCFilter` does for the detector.
  const bool unknown = setting != Enum::On && setting != Enum::Off && setting != Enum::Any;
  if (unknown) setting = before;
  return unknown;
}

// A range has a single number for both kinds, and `Has` tells which kind it is. The number is
// written to `value` even when the answer is `NotGiven`.
ValueGiven ReadRangeValue(const ParsedFilter::Range& range, RangeValue kind, double& value) {
  value = range.value;
  return range.Has(kind) ? ValueGiven::Given : ValueGiven::NotGiven;
}

}  // namespace

CVX_FilterStruct::CVX_FilterStruct(UINT maxDigits, UINT massPrecision, UINT energyPrecision)
    : m_limits{SaturatingCast(maxDigits), SaturatingCast(massPrecision),
               SaturatingCast(energyPrecision)} {
  // These starting values differ from anything a filter needs, and `ToCFilter` copes with them:
  // the order becomes 0 and the counts act as 0.
  m_parsed.settings.msOrder = ParsedFilter::kNoOrder;
  m_parsed.precursorCount = -1;
  m_parsed.rangeCount = -1;
  m_parsed.ranges.fill({.high = ParsedFilter::kNoMass});
}

ParseState CVX_FilterStruct::ParseFilter(const CString& text, int strict) {
  return detail::FilterParser(m_parsed, m_limits, strict != 0).Parse(text);
}

// Text that is merely unfinished passes, because only `Error` is refused.
int CVX_FilterStruct::FilterSyntaxOK(UINT /*key*/, const CString& text) {
  return ParseFilter(text, 0) != ParseState::Error;
}

int CVX_FilterStruct::FilterInRng(const CString& text) {
  return ParseFilter(text, 1) != ParseState::Error;
}

// The new precision stays in force after the call, even if the parse fails. 0 is accepted as a
// precision.
int CVX_FilterStruct::ParseFilterStructString(const CString& text, int massPrecision) {
  if (massPrecision >= 0) MassPrecision(massPrecision);
  return FilterInRng(text);
}

int CVX_FilterStruct::FilterCharOK(UINT key) {
  // J and Y are missing, so those two letters are refused in either case.
  constexpr std::u32string_view kAlphabet = U"ABCDEFGHIKLMNOPQRSTUVWXZ0123456789 .+-![,]@={}\b";
  // Subtracts 32, so that `f` (102) is looked up as `F` (70).
  if (key >= U'a' && key <= U'z') key -= U'a' - U'A';
  return kAlphabet.find(key) != std::u32string_view::npos;
}

int CVX_FilterStruct::ToCFilter(CFilter* filter) const {
  if (!filter) return 0;
  // The whole record is overwritten next, so what must survive has to be saved first.
  const Filter before = filter->m_info;
  Filter& f = filter->m_info;
  f = m_parsed.settings;
  // Whether the filter is complete is not something the text says, so the target keeps its own
  // flag.
  f.isComplete = before.isComplete;
  if (f.msOrder == ParsedFilter::kNoOrder) f.msOrder = 0;
  f.scanTypeIndex = m_parsed.segmentGiven == ValueGiven::Given
                        ? PackScanTypeIndex(m_parsed.segment, m_parsed.event)
                        : kNoScanTypeIndex;
  // The setters accept any number cast to the enumeration, and this stops an unknown one from
  // reaching the filter.
  KeepIfUnknown(f.dependent, before.dependent);
  KeepIfUnknown(f.wideband, before.wideband);
  // This must come before the next line. For an unknown detector it first clears the value, and
  // the next line then restores setting and value together.
  if (f.detector != SFDetector::On) f.detectorValue = 0.0;
  if (KeepIfUnknown(f.detector, before.detector)) f.detectorValue = before.detectorValue;

  CopyPrecursors(*filter);
  CopyValues(*filter);
  filter->m_ranges.clear();
  for (const ParsedFilter::Range& range : Counted(m_parsed.ranges, m_parsed.rangeCount)) {
    filter->m_ranges.emplace_back(range.low, range.high);
  }
  filter->FilterMassPrecision(MassPrecision());
  return 1;
}

// Puts each extra directly after its own precursor and under the same mass. With precursors A and
// B and one extra owned by 0, the order is A, the extra, B. Extras whose owner lies beyond the
// count are passed over.
void CVX_FilterStruct::CopyPrecursors(CFilter& filter) const {
  filter.NumMasses(0);
  const std::span precursors = Counted(m_parsed.precursors, m_parsed.precursorCount);
  for (int i = 0; i < Count(precursors); ++i) {
    const ParsedFilter::Precursor& precursor = At(precursors, i);
    filter.AddPrecursor(precursor.mass, precursor.energy, precursor.word);
    for (const ParsedFilter::Extra& extra : m_parsed.extras) {
      if (extra.owner == i) filter.AddPrecursor(precursor.mass, extra.energy, extra.word);
    }
  }
}

// Values from the tokens come first, compensation voltage before source fragmentation, and then
// the entries for the ranges.
void CVX_FilterStruct::CopyValues(CFilter& filter) const {
  using Kind = SFSourceCIDValid;
  const SFSourceCIDType sid = GetSourceCIDType();
  const SFSourceCIDType cv = GetCompensationVoltageType();
  // Both lists are emptied together, as `AddValue` needs them to match.
  filter.m_values.clear();
  filter.m_valueKinds.clear();

  const auto addToken = [&](Kind kind, SFSourceCIDType type,
                            const ParsedFilter::SourceValues& values) {
    // The type alone decides: a count of 1 adds the low value, and 2 adds the low and then the
    // high one.
    if (ValueCount(type, 0) >= 1) filter.AddValue(kind, values.low);
    if (ValueCount(type, 0) >= 2) filter.AddValue(kind, values.high);
  };
  addToken(Kind::CompensationVoltage, cv, m_parsed.cv);
  addToken(Kind::SourceFragmentation, sid, m_parsed.sid);
  if (sid != SFSourceCIDType::PerRange && cv != SFSourceCIDType::PerRange) return;

  // Every range gets an entry, so that the values keep the positions of their ranges.
  for (const ParsedFilter::Range& range : Counted(m_parsed.ranges, m_parsed.rangeCount)) {
    // Both types can be `PerRange` at once, so the range's own kind has to be asked as well. Given
    // three ranges of which only the second has a value, the entries are `NotSet`, that value,
    // `NotSet`.
    if (sid == SFSourceCIDType::PerRange && range.Has(RangeValue::SourceFragmentation)) {
      filter.AddValue(Kind::SourceFragmentation, range.value);
    } else if (cv == SFSourceCIDType::PerRange && range.Has(RangeValue::CompensationVoltage)) {
      filter.AddValue(Kind::CompensationVoltage, range.value);
    } else {
      filter.AddValue(Kind::NotSet, 0.0);
    }
  }
}

void CVX_FilterStruct::SetPrecursorMassN(int index, double mass) {
  At(m_parsed.precursors, index).mass = mass;
}

double CVX_FilterStruct::GetPrecursorMassN(int index) const {
  return At(m_parsed.precursors, index).mass;
}

void CVX_FilterStruct::SetPrecursorEnergyN(int index, double energy) {
  ParsedFilter::Precursor& precursor = At(m_parsed.precursors, index);
  precursor.energy = energy;
  // The same mask as `FilterActivationWord` applies to a valid energy; the other bits of the word
  // stay.
  precursor.word &= kActivationWithoutEnergyBit;
}

SFPrecursorEnergy CVX_FilterStruct::GetPrecursorEnergyN(int index, double& energy) const {
  return static_cast<SFPrecursorEnergy>(GetPrecursorEnergyEx(index, energy) & kFilterAnyEnergy);
}

std::uint32_t CVX_FilterStruct::GetPrecursorEnergyEx(int index, double& energy) const {
  // Copying the word whole keeps the activation bits that `GetPrecursorEnergyN` masks away.
  const ParsedFilter::Precursor& precursor = At(m_parsed.precursors, index);
  energy = precursor.energy;
  return precursor.word;
}

int CVX_FilterStruct::IsMultipleActivation(int index) const {
  return (At(m_parsed.precursors, index).word & kMultipleActivation) != 0;
}

std::uint32_t CVX_FilterStruct::GetPrecursorEnergyExtra(int extra, double& energy) const {
  // `AtOr` falls back to a default entry, so a bad index does not throw here as it does for
  // precursors.
  const ParsedFilter::Extra entry = detail::AtOr(m_parsed.extras, extra, {});
  energy = entry.energy;
  return entry.word;
}

int CVX_FilterStruct::GetTotalNumberActivations() const {
  // Before the first strict parse the sum is -1 + 0, which is raised to 0. The sum is formed in
  // the wider type and then narrowed.
  return std::max(SaturatingCast(m_parsed.precursorCount + std::ssize(m_parsed.extras)), 0);
}

int CVX_FilterStruct::MultipleActivationsForMsnOrder(int precursor) const {
  return static_cast<int>(
      std::ranges::count(m_parsed.extras, precursor, &ParsedFilter::Extra::owner));
}

int CVX_FilterStruct::NextMultipleActivationForOrder(int precursor, int previous) const {
  // With owners 0, 1, 0, precursor 0 gets 0 after -1, then 2 after 0, then -1.
  for (int i = 0; i < Count(m_parsed.extras); ++i) {
    if (i > previous && At(m_parsed.extras, i).owner == precursor) return i;
  }
  return -1;
}

void CVX_FilterStruct::SetMassRangeN(int index, double low, double high) {
  ParsedFilter::Range& range = At(m_parsed.ranges, index);
  range.low = low;
  range.high = high;
}

int CVX_FilterStruct::GetMassRangeN(int index, double& low, double& high) const {
  const ParsedFilter::Range& range = At(m_parsed.ranges, index);
  low = range.low;
  high = range.high;
  // Both masses are written whatever the result; a low mass of exactly 1 gives 0.
  return low > 1.0;
}

ValueGiven CVX_FilterStruct::GetSIMSourceCIDN(int index, double& value) const {
  return ReadRangeValue(At(m_parsed.ranges, index), RangeValue::SourceFragmentation, value);
}

ValueGiven CVX_FilterStruct::GetSIMCompensationVoltageN(int index, double& value) const {
  return ReadRangeValue(At(m_parsed.ranges, index), RangeValue::CompensationVoltage, value);
}

}  // namespace Vexmoor

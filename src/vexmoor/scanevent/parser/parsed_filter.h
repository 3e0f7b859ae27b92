#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/scanevent/filter_info.h"

namespace Vexmoor {

enum class ValueGiven : std::int32_t { Given, NotGiven };

namespace detail {

struct MetaFilterWord {
  const char16_t* word;
  std::uint32_t bit;
};
inline constexpr MetaFilterWord kMetaFilterWords[] = {
    {u"hcd", kHcdMetaFilter}, {u"etd", kEtdMetaFilter}, {u"cid", kCidMetaFilter}};

/// What a typed number is held to.
struct NumberLimits {
  int digits;
  int massDecimals;
  int energyDecimals;
};

/// What the parser makes of a filter string. It starts as a strict parse of the empty text ends.
struct ParsedFilter {
  /// Of precursors, and of ranges.
  static constexpr int kCapacity = 100;
  /// The MS order of a structure that has not been parsed strictly.
  static constexpr int kNoOrder = -10;
  static constexpr double kNoMass = -1.0;

  struct Precursor {
    double mass = kNoMass;
    double energy = 0.0;
    std::uint32_t word = ActivationBits(SFActivation::Any) | kFilterAnyEnergy;
  };

  /// A further activation of the precursor with index `owner`.
  struct Extra : Precursor {
    int owner = -1;
  };

  /// A value after a range is `Unassigned` until the rest of the text says what it is.
  enum class RangeValue { None, Unassigned, SourceFragmentation, CompensationVoltage };

  struct Range {
    double low = 0.0;
    double high = 0.0;
    double value = 0.0;
    RangeValue kind = RangeValue::None;

    bool Has(RangeValue wanted) const { return kind == wanted || kind == RangeValue::Unassigned; }
  };

  /// The numbers after "sid=" or "cv=".
  struct SourceValues {
    double low = 0.0;
    double high = 0.0;
    ValueGiven lowGiven = ValueGiven::NotGiven;
    ValueGiven highGiven = ValueGiven::NotGiven;
  };

  /// Nonzero for the settings that the last text named.
  struct Named {
    int multiplex = 0;
    int paramA = 0;
    int paramB = 0;
    int paramF = 0;
    int paramK = 0;
    int paramR = 0;
    int paramV = 0;
  };

  void SetOrder(int order, int precursorsAllowed) {
    settings.msOrder = order;
    if (named.multiplex == 0) precursorCount = precursorsAllowed;
  }

  void SetRangeValue(int index, double value) {
    At(ranges, index).value = value;
    At(ranges, index).kind = RangeValue::Unassigned;
    hasRangeValues = true;
    settings.sourceFragmentationType = SFSourceCIDType::PerRange;
    settings.compensationVoltageType = SFSourceCIDType::PerRange;
  }

  Filter settings;
  Named named;
  SourceValues sid;
  SourceValues cv;

  ValueGiven segmentGiven = ValueGiven::NotGiven;
  int segment = 0;
  int event = 0;

  /// During a parse the number allowed, which may exceed the capacity; then the number held.
  int precursorCount = 0;
  std::array<Precursor, kCapacity> precursors;
  std::vector<Extra> extras;

  int rangeCount = 0;
  std::array<Range, kCapacity> ranges;
  bool hasRangeValues = false;
};

}  // namespace detail
}  // namespace Vexmoor

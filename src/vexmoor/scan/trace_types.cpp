/*
 * Converts between trace types and their positions in the drop-down lists of client dialogs, and
 * supplies the labels shown there. A device's first list is a run of consecutive type numbers,
 * which ListOf describes and Shift corrects when one type is left out. The second list depends on
 * the type chosen in the first and comes from SecondTraces. Both directions of a translation use
 * the same helpers, so a change to a list reaches them together. Nothing is kept between calls.
 */
#include "vexmoor/scan/trace_types.h"

#include <algorithm>
#include <vector>

#include "vexmoor/resources/strings.h"

namespace Vexmoor {
namespace {

using enum ChroTraceTypes;

constexpr int kChannels = 4;

// 64 bits wide, so that adding a type number to a position near INT_MAX cannot overflow.
constexpr std::int64_t Number(ChroTraceTypes type) { return static_cast<std::int32_t>(type); }

/// A device's drop-down list: the types numbered from `first` on.
struct TraceList {
  std::int64_t first;
  /// Positions from here on count as -1.
  std::int64_t bound;
  /// The one type that the list can leave out; `None` where it can leave out any.
  ChroTraceTypes optional;
};

TraceList ListOf(VirtualDeviceType device) {
  const auto through = [](ChroTraceTypes first, ChroTraceTypes last, ChroTraceTypes optional) {
    // The bound is the last type's number plus 1, not the length of the list. The MS list, which
    // starts at 0, gets 4.
    return TraceList{Number(first), Number(last) + 1, optional};
  };
  switch (device) {
    case VirtualDeviceType::None:
    case VirtualDeviceType::MS: return through(MassRange, NeutralFragment, TIC);
    case VirtualDeviceType::MSAnalog: return through(Analog1, Analog4, None);
    case VirtualDeviceType::ADCard: return through(A2DChannel1, A2DChannel4, None);
    case VirtualDeviceType::PDA: return through(WavelengthRange, SpectrumMaximum, TotalScan);
    case VirtualDeviceType::UV: return through(ChannelA, ChannelD, None);
    // Other devices have no list of their own: position 0 stands for number 1, and no position is
    // cut off.
    default: return {1, INT64_MAX, None};
  }
}

/// 1 when the position that would hold `type` holds the next type, because `excluded` is left out.
int Shift(VirtualDeviceType device, std::int64_t type, ChroTraceTypes excluded) {
  if (excluded == None || device < VirtualDeviceType::None || device > VirtualDeviceType::UV) {
    return 0;
  }
  const ChroTraceTypes optional = ListOf(device).optional;
  // When any type can be left out, every number from the excluded one on moves up by one. With
  // Analog2 excluded, positions 0, 1 and 2 give Analog1, Analog3 and Analog4.
  if (optional == None) return type >= Number(excluded);
  // Excluding a type other than the device's optional one changes nothing.
  return excluded == optional && type == Number(optional);
}

/// The types that a trace of type `first` can be combined with.
std::vector<ChroTraceTypes> SecondTraces(ChroTraceTypes first) {
  if (first == MassRange || first == BasePeak) return {MassRange};
  if (first == TIC) return {MassRange, BasePeak};
  if (IsPDATraceType(first)) return {WavelengthRange, SpectrumMaximum};
  std::vector<ChroTraceTypes> others;
  // A channel combines with the other three of its own kind, in ascending order: ChannelB gives
  // ChannelA, ChannelC and ChannelD. A type that fits none of the groups, such as NeutralFragment,
  // leaves the list empty.
  for (const ChroTraceTypes lowest : {Analog1, ChannelA, A2DChannel1}) {
    if (first < lowest || Number(first) >= Number(lowest) + kChannels) continue;
    for (int channel = 0; channel < kChannels; ++channel) {
      others.push_back(static_cast<ChroTraceTypes>(Number(lowest) + channel));
    }
  }
  std::erase(others, first);
  return others;
}

CString LabelOf(ChroTraceTypes type) {
  switch (type) {
    case MassRange: return LoadString(StringId::kTraceMassRange);
    case TIC: return LoadString(StringId::kTraceTIC);
    case BasePeak: return LoadString(StringId::kTraceBasePeak);
    case NeutralFragment: return LoadString(StringId::kTraceNeutralFragment);
    case Analog1: return LoadString(StringId::kTraceAnalog1);
    case Analog2: return LoadString(StringId::kTraceAnalog2);
    case Analog3: return LoadString(StringId::kTraceAnalog3);
    case Analog4: return LoadString(StringId::kTraceAnalog4);
    case WavelengthRange: return LoadString(StringId::kTraceWavelengthRange);
    case TotalScan: return LoadString(StringId::kTraceTotalScan);
    case SpectrumMaximum: return LoadString(StringId::kTraceSpectrumMaximum);
    case ChannelA: return LoadString(StringId::kTraceChannelA);
    case ChannelB: return LoadString(StringId::kTraceChannelB);
    case ChannelC: return LoadString(StringId::kTraceChannelC);
    case ChannelD: return LoadString(StringId::kTraceChannelD);
    case A2DChannel1: return LoadString(StringId::kTraceADCardCh1);
    case A2DChannel2: return LoadString(StringId::kTraceADCardCh2);
    case A2DChannel3: return LoadString(StringId::kTraceADCardCh3);
    case A2DChannel4: return LoadString(StringId::kTraceADCardCh4);
    default: return {};
  }
}

CString LabelOf(VirtualDeviceType device) {
  switch (device) {
    case VirtualDeviceType::None: return LoadString(StringId::kDeviceNone);
    case VirtualDeviceType::MS: return LoadString(StringId::kDeviceMS);
    case VirtualDeviceType::MSAnalog: return LoadString(StringId::kDeviceAnalog);
    case VirtualDeviceType::ADCard: return LoadString(StringId::kDeviceADCard);
    case VirtualDeviceType::PDA: return LoadString(StringId::kDevicePDA);
    case VirtualDeviceType::UV: return LoadString(StringId::kDeviceUV);
    case VirtualDeviceType::Status: return u"Status Device";
    default: return {};
  }
}

}  // namespace

ChroTraceTypes TranslateTraceCBIndexToEnum(int index, VirtualDeviceType device,
                                           ChroTraceTypes excluded) {
  const TraceList list = ListOf(device);
  // Shift gets the number that the position would have in the full list. Without an exclusion, a
  // position past the bound ends up one below the first type: 30 in the PDA list gives 20, which
  // no type has.
  const std::int64_t first = list.first + Shift(device, list.first + index, excluded);
  return static_cast<ChroTraceTypes>(
      static_cast<std::int32_t>(first + (index < list.bound ? index : -1)));
}

int TranslateTraceEnumToCBIndex(ChroTraceTypes type, VirtualDeviceType device,
                                ChroTraceTypes excluded) {
  // Undoes the translation above. Shift is asked about the number before `type`, because that is
  // what the position would hold in the full list. With Analog2 excluded, Analog3 is 13 - 11 - 1 =
  // 1, the position that gives Analog3 back.
  const std::int64_t index =
      Number(type) - ListOf(device).first - Shift(device, Number(type) - 1, excluded);
  // A result of -1 passes through; anything lower, or from 46 on, becomes position 0.
  return index >= -1 && index < Number(None) ? static_cast<int>(index) : 0;
}

ChroTraceTypes ConvertCombo2NumToTrace2Type(int firstIndex, int secondIndex,
                                            VirtualDeviceType device) {
  // The first list is read without an exclusion, so `firstIndex` must count positions in the full
  // list. For UV, 1 and 1 mean ChannelB and then ChannelC.
  const auto types = SecondTraces(TranslateTraceCBIndexToEnum(firstIndex, device));
  return secondIndex >= 0 && secondIndex < std::ssize(types) ? types.begin()[secondIndex] : TIC;
}

int TranslateTrace2EnumToCBIndex(ChroTraceTypes first, ChroTraceTypes second) {
  if (first == SpectrumMaximum) return -1;  // dialogs preselect no second trace for it
  const auto types = SecondTraces(first);
  // Must search the same vector that ConvertCombo2NumToTrace2Type indexes, or a stored choice
  // would come back as another type.
  const auto found = std::ranges::find(types, second);
  return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

CString& TranslateTraceTypeToString(ChroTraceTypes type, CString& text) {
  return text = LabelOf(type);
}

CString& TranslateDeviceTypeToString(VirtualDeviceType device, CString& text) {
  return text = LabelOf(device);
}

}  // namespace Vexmoor

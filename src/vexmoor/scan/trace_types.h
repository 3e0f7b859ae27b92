// What a chromatogram trace plots, and how client dialogs list the choices.
#pragma once

#include <cstdint>

#include "vexmoor/packets/device_type.h"
#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

enum class ChroTraceTypes : std::int32_t {
  // MS
  MassRange = 0,
  TIC = 1,
  BasePeak = 2,
  NeutralFragment = 3,
  // MS analog
  Analog1 = 11,
  Analog2 = 12,
  Analog3 = 13,
  Analog4 = 14,
  // PDA
  WavelengthRange = 21,
  TotalScan = 22,
  SpectrumMaximum = 23,
  // UV
  ChannelA = 31,
  ChannelB = 32,
  ChannelC = 33,
  ChannelD = 34,
  // A/D card
  A2DChannel1 = 41,
  A2DChannel2 = 42,
  A2DChannel3 = 43,
  A2DChannel4 = 44,
  /// As the excluded type of a list: nothing is left out.
  None = 46,
};

/// How a second trace joins the first. Every value but `Plus` subtracts.
enum class ChroTraceOperator : std::int32_t { None = 0, Minus = 1, Plus = 2 };

constexpr int IsMSTraceType(ChroTraceTypes type) {
  return type >= ChroTraceTypes::MassRange && type <= ChroTraceTypes::NeutralFragment;
}
constexpr int IsAnalogTraceType(ChroTraceTypes type) {
  return type >= ChroTraceTypes::Analog1 && type <= ChroTraceTypes::Analog4;
}
constexpr int IsPDATraceType(ChroTraceTypes type) {
  return type >= ChroTraceTypes::WavelengthRange && type <= ChroTraceTypes::SpectrumMaximum;
}
constexpr int IsChannelTraceType(ChroTraceTypes type) {
  return type >= ChroTraceTypes::ChannelA && type <= ChroTraceTypes::ChannelD;
}
constexpr int IsA2DCardTraceType(ChroTraceTypes type) {
  return type >= ChroTraceTypes::A2DChannel1 && type <= ChroTraceTypes::A2DChannel4;
}

/// The type at position `index` of the device's drop-down list, which leaves out `excluded`
/// (`None`, or a type of the same device). A position outside the list gives no listed type.
ChroTraceTypes TranslateTraceCBIndexToEnum(int index, VirtualDeviceType device,
                                           ChroTraceTypes excluded = ChroTraceTypes::None);

/// The position of `type` in that list.
int TranslateTraceEnumToCBIndex(ChroTraceTypes type, VirtualDeviceType device,
                                ChroTraceTypes excluded = ChroTraceTypes::None);

/// What `secondIndex` stands for in the list that follows from `firstIndex`; `TIC` when there is
/// none.
ChroTraceTypes ConvertCombo2NumToTrace2Type(int firstIndex, int secondIndex,
                                            VirtualDeviceType device);

/// The position of `second` among the types that can be combined with `first`, or -1.
int TranslateTrace2EnumToCBIndex(ChroTraceTypes first, ChroTraceTypes second);

/// These make `text` the display label, empty for an unknown value, and return it.
CString& TranslateTraceTypeToString(ChroTraceTypes type, CString& text);
CString& TranslateDeviceTypeToString(VirtualDeviceType device, CString& text);

}  // namespace Vexmoor

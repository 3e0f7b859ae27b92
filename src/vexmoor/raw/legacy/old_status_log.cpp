// The status log, from the old records. The numbers in the tables are byte offsets in such a
// record, or bits of its flags.
#include "vexmoor/raw/legacy/block_layout.h"
#include "vexmoor/raw/legacy/old_records.h"

namespace Vexmoor::detail {
namespace {

using namespace StringId;
using Layout = BlockLayout<ByteView>;
using Type = eGenericDataTypes;

// These two state words serve twice: StatusGroupsOf takes any value but 0 as connected, and the
// status rows look the same value up in the tables below, where entry 0 is the text for not
// connected.
constexpr std::size_t kAutosamplerStateAt = 0;
constexpr std::size_t kLCPumpStateAt = 8;
constexpr std::size_t kFlagsAt = 132;
constexpr std::size_t kInstrumentStateAt = 324;
constexpr std::size_t kTimeAt = 328;

// The position in each of these tables is the state number in the record, so entries must not be
// reordered: a 3 here gives kStateRunning. The turbo pump, the syringe pump and the UV detector
// share this table.
constexpr std::array kPumpStates = {kStateNotConnected, kStateNotReady, kStateReady, kStateRunning,
                                    kStateConnected};
constexpr std::array kInstrumentStates = {kStateOff, kStateOn, kStateBadState, kStateStandby};
constexpr std::array kAnalysisStates = {kStateIdle,        kStateWaitForInlet, kStateAcquiring,
                                        kStateStopPending, kStatePending,      kStatePause};
constexpr std::array kAutosamplerStates = {kStateNotConnected,
                                           kStateNotReady,
                                           kStateReady,
                                           kStateHasInjected,
                                           kStateStopPin,
                                           kStateStopped,
                                           kStateSearching,
                                           kStateCleaningWithSolvent,
                                           kStateCleaningWithSample,
                                           kStateInjectingSample};
constexpr std::array kLCPumpStates = {
    kStateNotConnected,        kStateNotReady, kStateReady,        kStateRunning,
    kStateWaitingForInjection, kStateInLocal,  kStateInitializing, kStateConnected};

/// The flags are an integer that is stored as a float. One that no integer can hold has none set.
bool HasFlag(ByteView record, int bit) {
  // The limit is 2 to the power 31, which a float holds exactly. Both comparisons must come before
  // the cast, since converting a float outside the range of the integer is undefined. NaN fails
  // them too. The lower end is included because -2^31 still fits, while 2^31 does not. As an
  // example, 68.0 is 64 + 4, so bits 2 and 6 are set and the others are clear.
  constexpr float kLimit = 0x1p31F;
  const auto flags = LoadAt<float>(record, kFlagsAt);
  return flags >= -kLimit && flags < kLimit && (static_cast<std::int32_t>(flags) >> bit & 1) != 0;
}

Id InstrumentText(ByteView record) {
  // Only the low four bits hold the state. A stored 0x12 is masked to 2 and gives kStateBadState.
  constexpr std::int32_t kStateMask = 0xF;
  return TextAmong(kInstrumentStates,
                   LoadAt<std::int32_t>(record, kInstrumentStateAt) & kStateMask);
}

Id ValveText(ByteView record) {
  // The valve has one flag for each position, and exactly one should be set. Flags of 4.0 mean
  // inject and 64.0 mean load. With both (68.0) or neither the text is the error, and so it is
  // when the flags cannot be read as an integer, because HasFlag then denies both.
  const bool inject = HasFlag(record, 2);
  const bool load = HasFlag(record, 6);
  if (inject == load) return kStateError;
  return inject ? kStateInject : kStateLoad;
}

// The offset is captured by value, as in the helpers below, because the item is kept in a static
// layout long after this call has returned.
Layout::Item Reading(const CString& label, std::size_t at) {
  return Layout::Float(label, [at](ByteView record) { return LoadAt<float>(record, at); });
}

// For values that are stored in thousands of the unit in the label: a stored 1.5 is written as
// 1500.
Layout::Item ReadingInThousands(const CString& label, std::size_t at) {
  return Layout::Float(label,
                       [at](ByteView record) { return LoadAt<float>(record, at) * 1000.0F; });
}

// Counts take two bytes in the record, unlike the four of a state or a reading. Two of them fit
// side by side at 4 and 6, right behind the autosampler's state.
Layout::Item Count(const CString& label, std::size_t at) {
  return Layout::Short(label, [at](ByteView record) { return LoadAt<std::uint16_t>(record, at); });
}

Layout::Item BitIsSet(const CString& label, int bit, Type type = Type::YesNo) {
  return Layout::Flag(label, type, [bit](ByteView record) { return HasFlag(record, bit); });
}

// For bits that report the opposite of the label. If bit 9 is set, as in flags of 512.0, "Vacuum
// OK:" says no. Flags that are out of range count as clear, so these rows then say yes.
Layout::Item BitIsClear(const CString& label, int bit, Type type = Type::YesNo) {
  return Layout::Flag(label, type, [bit](ByteView record) { return !HasFlag(record, bit); });
}

// The lambda keeps the span and not the texts, so the table behind it must outlive the layout. The
// tables above do, being constants at namespace scope; a local array would not.
Layout::Item State(const CString& label, int length, std::size_t at, std::span<const Id> texts) {
  return Layout::Text(label, length, [at, texts](ByteView record) {
    return TextAmong(texts, LoadAt<std::int32_t>(record, at));
  });
}

// These rows come first in every variant of the log. Their order here is the order of the fields
// in the header and in the block; the offsets only tell where in the old record a value is found,
// and so need not rise. The blank at the end sets off the autosampler group, which AllItems adds
// next.
Layout SpectrometerItems() {
  return {
      Layout::Title(u"API SOURCE"),
      Reading(u"Source Voltage (kV):", 212),
      Reading(u"Source Current (uA):", 208),
      BitIsSet(u"Vaporizer Thermocouple OK:", 3),
      Reading(u"Vaporizer Temp (C):", 240),
      Reading(u"Sheath Gas Flow Rate ():", 200),
      Reading(u"Aux Gas Flow Rate():", 204),
      BitIsSet(u"Capillary RTD OK:", 4),
      Reading(u"Capillary Voltage (V):", 216),
      Reading(u"Capillary Temp (C):", 236),
      BitIsSet(u"8 kV supply at limit:", 7),
      Layout::Blank(),
      Layout::Title(u"VACUUM"),
      BitIsClear(u"Vacuum OK:", 9),
      BitIsClear(u"Ion Gauge Pressure OK:", 5),
      BitIsClear(u"Ion Gauge Status:", 11, Type::OnOff),
      Reading(u"Ion Gauge (x10e-5 Torr):", 160),
      BitIsClear(u"Convectron Pressure OK:", 10),
      Reading(u"Convectron Gauge (Torr):", 168),
      Layout::Blank(),
      Layout::Title(u"TURBO PUMP"),
      State(u"Status:", 14, 112, kPumpStates),
      Reading(u"Life (hours):", 96),
      ReadingInThousands(u"Speed (rpm):", 100),
      Reading(u"Power (Watts):", 108),
      Reading(u"Temperature (C):", 104),
      Layout::Blank(),
      Layout::Title(u"ION OPTICS"),
      BitIsClear(u"Octapole Frequency On:", 8),
      Reading(u"Octapole 1 Offset (V):", 244),
      Reading(u"Octapole 2 Offset (V):", 128),
      Reading(u"Lens Voltage (V):", 152),
      Reading(u"Trap DC Offset (V):", 140),
      Layout::Blank(),
      Layout::Title(u"MAIN RF"),
      BitIsClear(u"Reference Sine Wave OK:", 12),
      BitIsClear(u"Standing Wave Ratio Failed:", 13),
      Reading(u"Main RF DAC (steps):", 164),
      Reading(u"Main RF Detected (V):", 176),
      Reading(u"RF Detector Temp (C):", 256),
      Reading(u"Main RF Modulation (V):", 172),
      Reading(u"Main RF Amplifier (Vp/p):", 156),
      Reading(u"RF Generator Temp (C):", 260),
      Layout::Blank(),
      Layout::Title(u"ION DETECTION SYSTEM"),
      Reading(u"Multiplier Actual (V):", 144),
      Layout::Blank(),
      Layout::Title(u"POWER SUPPLIES"),
      Reading(u"+5V Supply Voltage (V):", 196),
      Reading(u"-15V Supply Voltage (V):", 188),
      Reading(u"+15V Supply Voltage (V):", 184),
      Reading(u"+24V Supply Voltage (V):", 268),
      Reading(u"-28V Supply Voltage (V):", 252),
      Reading(u"+28V Supply Voltage (V):", 316),
      Reading(u"+28V Supply Current (Amps):", 232),
      Reading(u"+35V Supply Voltage (V):", 228),
      Reading(u"+36V Supply Voltage (V):", 248),
      Reading(u"-150V Supply Voltage (V):", 276),
      Reading(u"+150V Supply Voltage (V):", 220),
      Reading(u"-205V Supply Voltage (V):", 292),
      Reading(u"+205V Supply Voltage (V):", 284),
      Reading(u"Ambient Temp (C):", 264),
      Layout::Blank(),
      Layout::Title(u"INSTRUMENT STATUS"),
      Layout::Text(u"Instrument:", 10, InstrumentText),
      State(u"Analysis:", 15, 116, kAnalysisStates),
      Layout::Blank(),
  };
}

// Builds one variant of the log. The title and status of the autosampler and the LC pump are there
// in any case, so a device that is not connected still shows its state. Only its readings depend
// on the groups.
Layout AllItems(StatusGroups groups) {
  Layout layout = SpectrometerItems();
  layout.Append({
      Layout::Title(u"AUTOSAMPLER"),
      State(u"Status:", 21, kAutosamplerStateAt, kAutosamplerStates),
  });
  if (groups.autosampler) {
    layout.Append({
        Count(u"Current Vial Position:", 4),
        Count(u"Number of Injection(s):", 6),
    });
  }
  layout.Append({
      Layout::Blank(),
      Layout::Title(u"LC PUMP"),
      State(u"Status:", 22, kLCPumpStateAt, kLCPumpStates),
  });
  // Without the pump these eight fields are missing from header and block alike, and the fields of
  // the syringe pump move up.
  if (groups.lcPump) {
    layout.Append({
        Reading(u"Run Time (min):", 12),
        Reading(u"Flow Rate (mL/min):", 16),
        Reading(u"Pump Pressure (psi):", 24),
        Reading(u"Temperature (C):", 32),
        Reading(u"Composition A (%):", 36),
        Reading(u"Composition B (%):", 40),
        Reading(u"Composition C (%):", 44),
        Reading(u"Composition D (%):", 48),
    });
  }
  layout.Append({
      Layout::Blank(),
      Layout::Title(u"SYRINGE PUMP"),
      State(u"Status:", 14, 80, kPumpStates),
      Reading(u"Flow Rate (uL/min):", 84),
      ReadingInThousands(u"Infused Volume (uL):", 88),
      Reading(u"Syringe Diameter (mm):", 92),
      Layout::Blank(),
      Layout::Title(u"DIGITAL INPUTS"),
      BitIsSet(u"READY IN is active:", 0, Type::TrueFalse),
      BitIsSet(u"START IN is active:", 1, Type::TrueFalse),
      Layout::Text(u"Divert/Inject valve:", 7, ValveText),
      Layout::Blank(),
      Layout::Title(u"UV DETECTOR"),
      State(u"Status:", 14, 52, kPumpStates),
  });
  return layout;
}

const Layout& StatusLayout(StatusGroups groups) {
  // All four variants are built once, at the first call, and the references handed out stay good
  // until the program ends. The first index is the autosampler and the second the LC pump, so
  // {true, false} picks kLayouts[1][0]. The entries must keep that order.
  static const Layout kLayouts[2][2] = {{AllItems({false, false}), AllItems({false, true})},
                                        {AllItems({true, false}), AllItems({true, true})}};
  return kLayouts[groups.autosampler][groups.lcPump];
}

}  // namespace

StatusGroups StatusGroupsOf(ByteView record) {
  // Any nonzero state counts as connected, also one that the text tables do not know.
  return {.autosampler = LoadAt<std::int32_t>(record, kAutosamplerStateAt) != 0,
          .lcPump = LoadAt<std::int32_t>(record, kLCPumpStateAt) != 0};
}

// The header holds for blocks written with the same groups only. Take the groups once for a log
// and pass them to both functions, or the fields after the autosampler's status no longer line up.
void OldZTRWriteVexmStatusLogHeader(CGenericDataHeader& header, StatusGroups groups) {
  StatusLayout(groups).Describe(header);
}

void OldZTRWriteVexmStatusLog(ByteView record, MutableByteView block, StatusGroups groups) {
  // The time is copied as its four raw bytes to the front of the block, and the values start at
  // byte 4. The layout knows nothing of it, so a block needs four bytes more than the header's
  // fields add up to.
  std::ranges::copy(Slice(record, kTimeAt, sizeof(float)), block.begin());
  StatusLayout(groups).Write(record, block.subspan(sizeof(float)));
}

}  // namespace Vexmoor::detail

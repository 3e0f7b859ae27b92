// The words of filter strings, for those who write them and for the parser.
#pragma once

#include <array>
#include <string_view>

#include "vexmoor/scanevent/scan_enums.h"

namespace Vexmoor::detail {

/// The keyword of each value of a setting, by the value's number; empty where it has none.
using Keywords = std::array<std::u16string_view, 11>;

// An enum without a specialization falls back to this empty table, so KeywordOf gives an empty
// word for it instead of failing to compile.
template <class Enum>
inline constexpr Keywords kKeywords = {};

// The position of a word is the number of its enumerator: "ITMS" belongs to value 0 and "Sector"
// to value 5, while slots 6 to 10 stay empty. Renumbering an enum therefore means reordering its
// table here too.
template <>
inline constexpr Keywords kKeywords<SFMassAnalyzer> = {u"ITMS",  u"TQMS", u"SQMS",
                                                       u"TOFMS", u"FTMS", u"Sector"};
template <>
inline constexpr Keywords kKeywords<SFPolarity> = {u"-", u"+"};
template <>
inline constexpr Keywords kKeywords<SFScanData> = {u"c", u"p"};
template <>
inline constexpr Keywords kKeywords<SFIonizationMode> = {u"EI",  u"CI",  u"FAB", u"ESI",   u"APCI",
                                                         u"NSI", u"TSP", u"FD",  u"MALDI", u"GD"};
template <>
inline constexpr Keywords kKeywords<SFCorona> = {u"corona", u"!corona"};
template <>
inline constexpr Keywords kKeywords<SFPhotoIonization> = {u"pi", u"!pi"};
template <>
inline constexpr Keywords kKeywords<SFSourceCID> = {u"sid", u"!sid"};
template <>
inline constexpr Keywords kKeywords<SFCompensationVoltage> = {u"cv", u"!cv"};
// The empty word keeps the place of value 1, so that "!det" stays at value 2.
template <>
inline constexpr Keywords kKeywords<SFDetector> = {u"det", u"", u"!det"};
template <>
inline constexpr Keywords kKeywords<SFTurboScan> = {u"t", u"!t"};
template <>
inline constexpr Keywords kKeywords<SFEnhanced> = {u"E", u"!E"};
// Here the negated word comes first, so value 0 is "!a" and value 1 is "a". The tables for corona,
// sid or det start with the plain word instead, so a row copied from one kind to the other would
// swap the meanings.
template <>
inline constexpr Keywords kKeywords<SFParam_A> = {u"!a", u"a"};
template <>
inline constexpr Keywords kKeywords<SFParam_B> = {u"!b", u"b"};
template <>
inline constexpr Keywords kKeywords<SFParam_F> = {u"!f", u"f"};
template <>
inline constexpr Keywords kKeywords<SFParam_K> = {u"!sps", u"sps"};
template <>
inline constexpr Keywords kKeywords<SFParam_R> = {u"!r", u"r"};
template <>
inline constexpr Keywords kKeywords<SFParam_V> = {u"!v", u"v"};
template <>
inline constexpr Keywords kKeywords<SFDep> = {u"!d", u"d"};
template <>
inline constexpr Keywords kKeywords<SFWideband> = {u"!w", u"w"};
template <>
inline constexpr Keywords kKeywords<SFSupplementalActivation> = {u"!sa", u"sa"};
template <>
inline constexpr Keywords kKeywords<SFMultiStateActivation> = {u"!msa", u"msa"};
template <>
inline constexpr Keywords kKeywords<SFAccurateMass> = {u"!AM", u"AM", u"AMI", u"AME"};
template <>
inline constexpr Keywords kKeywords<SFUltra> = {u"u", u"!u"};
// Value 5 has no word; without the gap "Q1MS" and "Q3MS" would slip from 6 and 7 to 5 and 6.
template <>
inline constexpr Keywords kKeywords<SFScanType> = {u"Full", u"Z", u"SIM",  u"SRM",
                                                   u"CRM",  u"",  u"Q1MS", u"Q3MS"};
template <>
inline constexpr Keywords kKeywords<SFSectorScan> = {u"BSCAN", u"ESCAN"};
template <>
inline constexpr Keywords kKeywords<SFLock> = {u"lock", u"!lock"};
template <>
inline constexpr Keywords kKeywords<SFMultiplex> = {u"!msx", u"msx"};
template <>
inline constexpr Keywords kKeywords<SFMultiPhotonDissociation> = {u"mpd", u"", u"!mpd"};
template <>
inline constexpr Keywords kKeywords<SFElectronCaptureDissociation> = {u"ecd", u"", u"!ecd"};
template <>
inline constexpr Keywords kKeywords<SFPulsedQDissociation> = {u"pqd", u"!pqd"};
template <>
inline constexpr Keywords kKeywords<SFElectronTransferDissociation> = {u"etd", u"!etd"};
template <>
inline constexpr Keywords kKeywords<SFHigherenergyCiD> = {u"hcd", u"!hcd"};
template <>
inline constexpr Keywords kKeywords<SFFreeRegion> = {u"ffr1", u"ffr2"};
// This table fills all eleven slots of Keywords, so a further activation needs a larger array
// first. Value 6 has no word.
template <>
inline constexpr Keywords kKeywords<SFActivation> = {
    u"cid", u"mpd", u"ecd", u"pqd", u"etd", u"hcd", u"", u"sa", u"ptr", u"netd", u"nptr"};

// Does not tell a value without a word from a number beyond the table: SFDetector value 1 and any
// number from 11 up both give an empty view.
template <class Enum>
constexpr std::u16string_view KeywordOf(Enum value) {
  // The unsigned type turns a negative number into a huge one, so the single bound test below
  // rejects it as well.
  const auto number = static_cast<std::size_t>(value);
  return number < kKeywords<Enum>.size() ? kKeywords<Enum>[number] : u"";
}

// Names its order outright, whereas the tables above tie a word to a value by position.
struct OrderKeyword {
  std::u16string_view word;
  SFMSOrder order;
};

/// The MS orders that are not written as "ms" and a number.
inline constexpr std::array<OrderKeyword, 4> kOrderKeywords = {{
    {u"cng", SFMSOrder::NeutralGain},
    {u"cnl", SFMSOrder::NeutralLoss},
    {u"pr", SFMSOrder::Parent},
    {u"ms", SFMSOrder::MS1},
}};

}  // namespace Vexmoor::detail

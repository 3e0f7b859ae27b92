// The tune block of a segment, from its tune record.
#include "vexmoor/raw/legacy/block_layout.h"
#include "vexmoor/raw/legacy/old_records.h"

namespace Vexmoor::detail {
namespace {

using namespace StringId;
using Layout = BlockLayout<CTuneData>;

// The parameter types choose the getters among the overloads.
Layout::Item Setting(const CString& label, double (CTuneData::*get)() const) {
  return Layout::Double(label, get);
}

// The getters return int, but the block holds these counts as Short fields.
Layout::Item Count(const CString& label, int (CTuneData::*get)() const) {
  return Layout::Short(label, get);
}

Id DataTypeText(const CTuneData& tune) {
  // Asks DataTypeOf rather than the raw setting, so that the text agrees with the data type that
  // other callers get for the same tune record.
  return DataTypeOf(tune) == SFScanData::Profile ? kScanProfile : kScanCentroid;
}

Id SourceText(const CTuneData& tune) {
  // The position is the number of the source type, so the order is fixed: 0 gives the unknown
  // source and 3 gives ESI.
  constexpr std::array kSources = {kSourceUnknown, kIonizationEI,   kIonizationCI,
                                   kIonizationESI, kIonizationAPCI, kIonizationLD,
                                   kIonizationFAB, kIonizationPB,   kIonizationTMS};
  return TextAmong(kSources, static_cast<int>(tune.Source()));
}

Id PolarityText(const CTuneData& tune) {
  // Here 0 stands for negative and 1 for positive. The array is a temporary that lives until the
  // lookup has returned, which is enough because the result is an id and not a reference into it.
  return TextAmong(std::array{kScanNegative, kScanPositive}, static_cast<int>(tune.Polarity()));
}

// The one list behind both the header and the block of a segment, so the two cannot differ in
// order or types. It is built at the first call. A getter added here must return what its helper
// takes: double for Setting, int for Count.
const Layout& TuneLayout() {
  static const Layout kLayout = {
      Setting(u"Capillary Temp (C):", &CTuneData::CapTemperature),
      Setting(u"APCI Vaporizer Temp (C):", &CTuneData::APCIVapTemp),
      Setting(u"Source Voltage (kV):", &CTuneData::SourceHighVoltage),
      Setting(u"Source Current (uA):", &CTuneData::SourceCurrent),
      Setting(u"Sheath Gas Flow ():", &CTuneData::SheathGasFlow),
      Setting(u"Aux Gas Flow ():", &CTuneData::AuxGasFlow),
      Setting(u"Capillary Voltage (V):", &CTuneData::CapVoltage),
      Setting(u"Tube Lens Offset (V):", &CTuneData::TubeAdjust),
      Setting(u"Octapole RF Amplifier (Vp-p):", &CTuneData::OctapoleRFAmp),
      Setting(u"Octapole 1 Offset (V):", &CTuneData::Octapole1Offset),
      Setting(u"Octapole 2 Offset (V):", &CTuneData::Octapole2Offset),
      Setting(u"InterOctapole Lens Voltage (V):", &CTuneData::InterOctapoleLensVoltage),
      Setting(u"Trap DC Offset Voltage (V):", &CTuneData::TrapOffsetVoltage),
      Setting(u"Multiplier Voltage (V):", &CTuneData::MultiplierVoltage),
      Setting(u"Maximum Ion Time (ms):", &CTuneData::MaxIonTime),
      Setting(u"Ion Time (ms):", &CTuneData::IonTime),
      Layout::Text(u"Data Type:", 9, DataTypeText),
      Layout::Text(u"Source Type:", 16, SourceText),
      Layout::Text(u"Polarity:", 9, PolarityText),
      Count(u"Zoom Micro Scans:", &CTuneData::ZoomUScans),
      Setting(u"Zoom AGC Target:", &CTuneData::ZoomAGCTarget),
      Count(u"Full Micro Scans:", &CTuneData::FullUScans),
      Setting(u"Full AGC Target:", &CTuneData::FullAGCTarget),
      Count(u"SIM Micro Scans:", &CTuneData::SIMUScans),
      Setting(u"SIM AGC Target:", &CTuneData::SIMAGCTarget),
      Count(u"MSn Micro Scans:", &CTuneData::MSnUScans),
      Setting(u"MSn AGC Target:", &CTuneData::MSnAGCTarget),
  };
  return kLayout;
}

}  // namespace

// The instrument keeps even this switch as a double.
SFScanData DataTypeOf(const CTuneData& tune) {
  // A threshold spares an exact comparison of doubles: 0.0 gives profile and 1.0 gives centroid.
  // The limit 0.5 itself gives centroid, and so does NaN, for which the comparison is false.
  return tune.DataType() < 0.5 ? SFScanData::Profile : SFScanData::Centroid;
}

void OldZTRWriteVexmTuneDataHeader(CGenericDataHeader& header) { TuneLayout().Describe(header); }

// The values follow the order of the rows above, so the block has to be laid out by the header
// from the same list.
void OldZTRWriteVexmTuneData(const CTuneData& tune, MutableByteView block) {
  TuneLayout().Write(tune, block);
}

}  // namespace Vexmoor::detail

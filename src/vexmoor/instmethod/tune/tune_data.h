/*
 * Holds the tune values as one flat block of numbers, beside an array of calibration lines and a
 * table of voltages, and keeps several such sets in a list. Plain values go in and out unchecked,
 * while the lines are handed out by reference through an enum that serves as both array index and
 * stored order. Corrections for older revisions belong to reading, so a value that a caller sets
 * stays as given until the data have been written and read again.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/instmethod/ms_types.h"
#include "vexmoor/instmethod/tune/slope_int.h"

namespace Vexmoor {

// Transferred as one block, so the order and width of the members are the file format. New members
// belong at the end, with the older, shorter size named in the transfer. The offsets run without
// gaps: 18 doubles take 144 bytes, six 32-bit values bring that to 168, six doubles to 216 and two
// flags to 224.
struct tunedata {
  double capTemperature = 0.0;
  double apciVapTemp = 0.0;
  double sourceHighVoltage = 0.0;
  double sourceCurrent = 0.0;
  double sheathGasFlow = 0.0;
  double auxGasFlow = 0.0;
  double capVoltage = 0.0;
  double octapoleRFAmp = 0.0;
  double octapole1Offset = 0.0;
  double octapole2Offset = 0.0;
  double interOctapoleLensVoltage = 0.0;
  double trapOffsetVoltage = 0.0;
  double multiplierVoltage = 0.0;
  double tubeAdjust = 0.0;
  double dataType = 0.0;
  double fsrfMass1 = 0.0;
  double fsrfMass2 = 0.0;
  double fsrfMass3 = 0.0;
  SourceType source = SourceType::Unknown;
  // The type is qualified because the member has the same name and hides it within the struct. The
  // default is the enum's zero value.
  Vexmoor::polarity polarity = Vexmoor::polarity::Negative;
  std::int32_t zoomUScans = 0;
  std::int32_t fullUScans = 0;
  std::int32_t simuScans = 0;
  std::int32_t msnUScans = 0;
  // Starts at byte 168, a multiple of eight, because an even number of 32-bit values comes before
  // it; an odd number would put padding into the block.
  double zoomAGCTarget = 0.0;
  double fullAGCTarget = 0.0;
  double simagcTarget = 0.0;
  double msnAgcTarget = 0.0;
  double maxIonTime = 0.0;
  double ionTime = 0.0;
  // from revision 3
  std::int32_t injWaveformFlag = 0;
  // Shares the last eight bytes with the flag before it, so the struct ends without padding.
  std::int32_t agcOn = 0;
};
// Pins both the total size and the point where the doubles give way to 32-bit values, so that an
// accidental change of layout fails to compile.
static_assert(sizeof(tunedata) == 224 && offsetof(tunedata, source) == 144);

/// The tune values of the mass spectrometer, in the instrument's own units. They belong in flat
/// files: a compound stream gets the plain values without the lines and voltages.
class CTuneData : public CQDObject {
 public:
  /// Zeroes the calibration lines, leaves 20 voltages and keeps the plain values; returns 1.
  int OnCreate();

  double CapTemperature() const { return m_block.capTemperature; }
  void CapTemperature(double value) { m_block.capTemperature = value; }
  double APCIVapTemp() const { return m_block.apciVapTemp; }
  void APCIVapTemp(double value) { m_block.apciVapTemp = value; }
  double SourceHighVoltage() const { return m_block.sourceHighVoltage; }
  void SourceHighVoltage(double value) { m_block.sourceHighVoltage = value; }
  double SourceCurrent() const { return m_block.sourceCurrent; }
  void SourceCurrent(double value) { m_block.sourceCurrent = value; }
  /// At least 20 after reading.
  double SheathGasFlow() const { return m_block.sheathGasFlow; }
  // Takes smaller values as well: 5 set here is returned as 5, and becomes 20 when the data are
  // next read.
  void SheathGasFlow(double value) { m_block.sheathGasFlow = value; }
  double AuxGasFlow() const { return m_block.auxGasFlow; }
  void AuxGasFlow(double value) { m_block.auxGasFlow = value; }
  double CapVoltage() const { return m_block.capVoltage; }
  void CapVoltage(double value) { m_block.capVoltage = value; }
  double OctapoleRFAmp() const { return m_block.octapoleRFAmp; }
  void OctapoleRFAmp(double value) { m_block.octapoleRFAmp = value; }
  double Octapole1Offset() const { return m_block.octapole1Offset; }
  void Octapole1Offset(double value) { m_block.octapole1Offset = value; }
  double Octapole2Offset() const { return m_block.octapole2Offset; }
  void Octapole2Offset(double value) { m_block.octapole2Offset = value; }
  double InterOctapoleLensVoltage() const { return m_block.interOctapoleLensVoltage; }
  void InterOctapoleLensVoltage(double value) { m_block.interOctapoleLensVoltage = value; }
  double TrapOffsetVoltage() const { return m_block.trapOffsetVoltage; }
  void TrapOffsetVoltage(double value) { m_block.trapOffsetVoltage = value; }
  double MultiplierVoltage() const { return m_block.multiplierVoltage; }
  void MultiplierVoltage(double value) { m_block.multiplierVoltage = value; }
  double TubeAdjust() const { return m_block.tubeAdjust; }
  // Stores the sign as given. The reversal for negative polarity applies to data from before
  // revision 10, where a stored -3 is read as 3.
  void TubeAdjust(double value) { m_block.tubeAdjust = value; }
  double DataType() const { return m_block.dataType; }
  void DataType(double value) { m_block.dataType = value; }
  double FSRFMass1() const { return m_block.fsrfMass1; }
  void FSRFMass1(double value) { m_block.fsrfMass1 = value; }
  double FSRFMass2() const { return m_block.fsrfMass2; }
  void FSRFMass2(double value) { m_block.fsrfMass2 = value; }
  double FSRFMass3() const { return m_block.fsrfMass3; }
  void FSRFMass3(double value) { m_block.fsrfMass3 = value; }
  SourceType Source() const { return m_block.source; }
  void Source(SourceType value) { m_block.source = value; }
  polarity Polarity() const { return m_block.polarity; }
  // Leaves TubeAdjust alone; a caller that switches the polarity has to set that value too if it
  // should change.
  void Polarity(polarity value) { m_block.polarity = value; }
  int ZoomUScans() const { return m_block.zoomUScans; }
  void ZoomUScans(int value) { m_block.zoomUScans = value; }
  int FullUScans() const { return m_block.fullUScans; }
  void FullUScans(int value) { m_block.fullUScans = value; }
  int SIMUScans() const { return m_block.simuScans; }
  void SIMUScans(int value) { m_block.simuScans = value; }
  int MSnUScans() const { return m_block.msnUScans; }
  void MSnUScans(int value) { m_block.msnUScans = value; }
  double ZoomAGCTarget() const { return m_block.zoomAGCTarget; }
  void ZoomAGCTarget(double value) { m_block.zoomAGCTarget = value; }
  double FullAGCTarget() const { return m_block.fullAGCTarget; }
  void FullAGCTarget(double value) { m_block.fullAGCTarget = value; }
  double SIMAGCTarget() const { return m_block.simagcTarget; }
  void SIMAGCTarget(double value) { m_block.simagcTarget = value; }
  double MSnAGCTarget() const { return m_block.msnAgcTarget; }
  void MSnAGCTarget(double value) { m_block.msnAgcTarget = value; }
  double MaxIonTime() const { return m_block.maxIonTime; }
  void MaxIonTime(double value) { m_block.maxIonTime = value; }
  double IonTime() const { return m_block.ionTime; }
  void IonTime(double value) { m_block.ionTime = value; }
  // Reads as 0 for data from before revision 3, which have no such flag.
  int InjWaveformFlag() const { return m_block.injWaveformFlag; }
  void InjWaveformFlag(int value) { m_block.injWaveformFlag = value; }
  // Reads as 1 for data from before revision 6.
  int AGCOn() const { return m_block.agcOn; }
  void AGCOn(int value) { m_block.agcOn = value; }

  // This and the line accessors below return references into the object's own array. They last as
  // long as the object, and OnCreate resets the lines in place, so a reference kept across that
  // call then shows zeros.
  CSlopeInt& NormRFDac() { return m_lines[kNormRFDac]; }
  const CSlopeInt& NormRFDac() const { return m_lines[kNormRFDac]; }
  CSlopeInt& AGCRFDac() { return m_lines[kAgcRFDac]; }
  const CSlopeInt& AGCRFDac() const { return m_lines[kAgcRFDac]; }
  CSlopeInt& HighResRFDac() { return m_lines[kHighResRFDac]; }
  const CSlopeInt& HighResRFDac() const { return m_lines[kHighResRFDac]; }
  CSlopeInt& FastRFDac() { return m_lines[kFastRFDac]; }
  const CSlopeInt& FastRFDac() const { return m_lines[kFastRFDac]; }
  CSlopeInt& VernierRFDac() { return m_lines[kVernierRFDac]; }
  const CSlopeInt& VernierRFDac() const { return m_lines[kVernierRFDac]; }
  CSlopeInt& CalQ1RFDac() { return m_lines[kCalQ1RFDac]; }
  const CSlopeInt& CalQ1RFDac() const { return m_lines[kCalQ1RFDac]; }
  CSlopeInt& CalQ2RFDac() { return m_lines[kCalQ2RFDac]; }
  const CSlopeInt& CalQ2RFDac() const { return m_lines[kCalQ2RFDac]; }
  CSlopeInt& NormREA() { return m_lines[kNormRea]; }
  const CSlopeInt& NormREA() const { return m_lines[kNormRea]; }
  CSlopeInt& AGCREA() { return m_lines[kAgcRea]; }
  const CSlopeInt& AGCREA() const { return m_lines[kAgcRea]; }
  CSlopeInt& HighResREA() { return m_lines[kHighResRea]; }
  const CSlopeInt& HighResREA() const { return m_lines[kHighResRea]; }
  CSlopeInt& FastREA() { return m_lines[kFastRea]; }
  const CSlopeInt& FastREA() const { return m_lines[kFastRea]; }
  CSlopeInt& IsolationWFAmp() { return m_lines[kIsolationWFAmp]; }
  const CSlopeInt& IsolationWFAmp() const { return m_lines[kIsolationWFAmp]; }
  CSlopeInt& InjectionRF() { return m_lines[kInjectionRF]; }
  const CSlopeInt& InjectionRF() const { return m_lines[kInjectionRF]; }

  /// The voltages are a table with rows of ten; new tune data have two rows of zeros. An entry
  /// beyond the table throws `std::invalid_argument`.
  double TubeCalVoltage(int row, int column) const { return m_voltages[VoltageIndex(row, column)]; }
  // Overwrites an existing entry and does not extend the table. No public method sets its size,
  // apart from OnCreate, which returns it to 20.
  void TubeCalVoltage(int row, int column, double voltage) {
    m_voltages[VoltageIndex(row, column)] = voltage;
  }

 private:
  /// In stored order.
  enum Line : std::size_t {
    // Starts at 0 and numbers the places in the array, which the transfer walks from front to
    // back. A line inserted or moved here would make existing files load their values into the
    // wrong lines.
    kNormRFDac,
    kAgcRFDac,
    kHighResRFDac,
    kFastRFDac,
    kVernierRFDac,
    kCalQ1RFDac,
    kCalQ2RFDac,
    kNormRea,
    kAgcRea,
    kHighResRea,
    kFastRea,
    kIsolationWFAmp,
    kInjectionRF,
    // Must stay last: its value, 13, is the number of lines above and the size of the array.
    kLineCount
  };
  // Two rows of ten. The row length is set beside VoltageIndex, so a change there needs a matching
  // one here.
  static constexpr int kDefaultVoltages = 20;

  // Gives -1 for positions before the table and at most the largest int for those far beyond it,
  // so the array's own index check can refuse them.
  static int VoltageIndex(int row, int column);
  void Transfer(Archive& ar) override;
  // Has to run once for each read, straight after the block. A second run on data from before
  // revision 10 with negative polarity would turn the sign of TubeAdjust back.
  void Upgrade(WORD revision);

  // OnCreate does not touch this block, unlike the lines and voltages.
  tunedata m_block;
  std::array<CSlopeInt, kLineCount> m_lines;
  // Starts at the size that OnCreate restores, so a new object can be indexed without calling it
  // first.
  QdraArray<double> m_voltages = QdraArray<double>(kDefaultVoltages);
};

/// A list of tune data, for flat files only. An index outside it throws `std::invalid_argument`.
class CArrTuneData : public CQDObject {
 public:
  /// Empties the list; returns 1.
  int OnCreate();

  int NumTuneData() const { return m_list.GetSize(); }
  void NumTuneData(int count) { m_list.SetSize(count); }
  CTuneData& operator[](int index) { return m_list[index]; }
  const CTuneData& operator[](int index) const { return m_list[index]; }
  /// Stores a copy.
  void Append(const CTuneData& data) { m_list.Add(data); }

 private:
  // Does nothing for a compound stream: no entry is written, and on reading the list stays as it
  // was.
  void Transfer(Archive& ar) override;

  QdraArray<CTuneData> m_list;
};

}  // namespace Vexmoor

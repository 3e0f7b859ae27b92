/*
 * Holds a gas chromatograph's settings as one fixed-size block and eight lists: five of
 * temperature steps and three of valve values. The scalar accessors work on the block, the indexed
 * ones on the lists. To build a program, a caller sets the list's count and then fills the
 * elements through the references that the index accessors return. Transfer passes on the block
 * and every list.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/instmethod/inlet/temp_table.h"

namespace Vexmoor {

// Six 32-bit integers fill bytes 0 to 23, so the two doubles start on an 8-byte boundary without
// padding. The last two integers then end the block at byte 48.
struct gcmethod {
  std::int32_t detectorTemp = 0;
  std::int32_t maxColumnTemp = 0;
  std::int32_t maxXferTemp = 0;
  std::int32_t maxAux1Temp = 0;
  std::int32_t maxAux2Temp = 0;
  std::int32_t maxDetTemp = 0;
  double stabilizationTime = 0.0;
  double coolantTimeout = 0.0;
  std::int32_t coolantToCool = 0;
  std::int32_t coolantToInj = 0;
};
// A seventh integer before the doubles would move them from offset 24 to 32 and stop the build
// here.
static_assert(sizeof(gcmethod) == 48 && offsetof(gcmethod, stabilizationTime) == 24);

/// The settings of a gas chromatograph: a temperature program for each heated zone, and the valve
/// events. An index outside its list throws `std::invalid_argument`.
class CGCMethod : public CQDObject {
 public:
  int DetectorTemp() const { return m_block.detectorTemp; }
  void DetectorTemp(int value) { m_block.detectorTemp = value; }
  // The maximum temperatures are only stored: setting one neither checks nor changes the steps in
  // the lists.
  int MaxColumnTemp() const { return m_block.maxColumnTemp; }
  void MaxColumnTemp(int value) { m_block.maxColumnTemp = value; }
  int MaxXferTemp() const { return m_block.maxXferTemp; }
  void MaxXferTemp(int value) { m_block.maxXferTemp = value; }
  int MaxAux1Temp() const { return m_block.maxAux1Temp; }
  void MaxAux1Temp(int value) { m_block.maxAux1Temp = value; }
  int MaxAux2Temp() const { return m_block.maxAux2Temp; }
  void MaxAux2Temp(int value) { m_block.maxAux2Temp = value; }
  int MaxDetTemp() const { return m_block.maxDetTemp; }
  void MaxDetTemp(int value) { m_block.maxDetTemp = value; }
  double StabilizationTime() const { return m_block.stabilizationTime; }
  void StabilizationTime(double value) { m_block.stabilizationTime = value; }
  double CoolantTimeout() const { return m_block.coolantTimeout; }
  void CoolantTimeout(double value) { m_block.coolantTimeout = value; }
  int CoolantToCool() const { return m_block.coolantToCool; }
  void CoolantToCool(int value) { m_block.coolantToCool = value; }
  int CoolantToInj() const { return m_block.coolantToInj; }
  void CoolantToInj(int value) { m_block.coolantToInj = value; }

  int NumColumns() const { return m_column.GetSize(); }
  // Set the count before filling new steps: after a count of 3, the valid indexes are 0 to 2. The
  // other lists keep their own sizes.
  void NumColumns(int count) { m_column.SetSize(count); }
  // This returns the stored step itself, so a change made through the reference changes the
  // method. The const overload gives read access only.
  CTempTable& Column(int index) { return m_column[index]; }
  const CTempTable& Column(int index) const { return m_column[index]; }

  int NumInjectors() const { return m_injector.GetSize(); }
  void NumInjectors(int count) { m_injector.SetSize(count); }
  CTempTable& Injector(int index) { return m_injector[index]; }
  const CTempTable& Injector(int index) const { return m_injector[index]; }

  int NumXferLines() const { return m_xferLine.GetSize(); }
  void NumXferLines(int count) { m_xferLine.SetSize(count); }
  CTempTable& XferLine(int index) { return m_xferLine[index]; }
  const CTempTable& XferLine(int index) const { return m_xferLine[index]; }

  int NumAuxillary1() const { return m_auxiliary1.GetSize(); }
  void NumAuxillary1(int count) { m_auxiliary1.SetSize(count); }
  CTempTable& Auxillary1(int index) { return m_auxiliary1[index]; }
  const CTempTable& Auxillary1(int index) const { return m_auxiliary1[index]; }

  int NumAuxillary2() const { return m_auxiliary2.GetSize(); }
  void NumAuxillary2(int count) { m_auxiliary2.SetSize(count); }
  CTempTable& Auxillary2(int index) { return m_auxiliary2[index]; }
  const CTempTable& Auxillary2(int index) const { return m_auxiliary2[index]; }

  // The three valve lists are sized separately. Code that matches their entries by index has to
  // keep the three counts in step itself.
  int NumValveInitialState() const { return m_valveInitialState.GetSize(); }
  void NumValveInitialState(int count) { m_valveInitialState.SetSize(count); }
  // The reference lets a caller assign to the entry, while the const overload returns a plain copy
  // of the number.
  int& ValveInitialState(int index) { return m_valveInitialState[index]; }
  int ValveInitialState(int index) const { return m_valveInitialState[index]; }

  int NumValveSwitchTime() const { return m_valveSwitchTime.GetSize(); }
  void NumValveSwitchTime(int count) { m_valveSwitchTime.SetSize(count); }
  double& ValveSwitchTime(int index) { return m_valveSwitchTime[index]; }
  double ValveSwitchTime(int index) const { return m_valveSwitchTime[index]; }

  int NumValveNormOpen() const { return m_valveNormOpen.GetSize(); }
  void NumValveNormOpen(int count) { m_valveNormOpen.SetSize(count); }
  int& ValveNormOpen(int index) { return m_valveNormOpen[index]; }
  int ValveNormOpen(int index) const { return m_valveNormOpen[index]; }

 private:
  void Transfer(Archive& ar) override;

  // Every field of the block starts at zero in a new method.
  gcmethod m_block;
  // Each list has its own call in Transfer; a list added here without one would not be stored or
  // read.
  QdraArray<CTempTable> m_column;
  QdraArray<CTempTable> m_injector;
  QdraArray<CTempTable> m_xferLine;
  QdraArray<CTempTable> m_auxiliary1;
  QdraArray<CTempTable> m_auxiliary2;
  QdraArray<int> m_valveInitialState;
  QdraArray<double> m_valveSwitchTime;
  QdraArray<int> m_valveNormOpen;
};

}  // namespace Vexmoor

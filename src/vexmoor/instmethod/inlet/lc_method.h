#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/instmethod/inlet/lc_tables.h"

namespace Vexmoor {

struct lcmethod {
  double totalRunTime = 10.0;
  double det1TimeConstant = 10.0;
  double det2TimeConstant = 10.0;
  double spargeRate = 5.0;
  double lowPressureUnit = 0.0;
  double highPressureUnit = 5000.0;
  double columnTemp = 25.0;
  double columnTempLimit = 60.0;
  std::int16_t spargeSolventA = 1;
  std::int16_t spargeSolventB = 1;
  std::int16_t spargeSolventC = 1;
  std::int16_t spargeSolventD = 1;
  std::int16_t detectorAutoZero = 1;
  std::int16_t reserved[3] = {};
};
static_assert(sizeof(lcmethod) == 80 && offsetof(lcmethod, spargeSolventA) == 64);

/// The settings of a liquid chromatograph, with its pump program and timed events.
///
/// The lists store copies. An index outside its list throws `std::invalid_argument`.
class CLCMethod : public CQDObject {
 public:
  static constexpr int kMaxSolvents = 4;

  /// The program pumps solvent A from the start of the run to its end.
  CLCMethod() { OnCreate(); }

  /// Restores the default settings and pump program, and keeps the events; returns 1.
  int OnCreate();

  /// The solvents up to the last one that some step uses.
  int NumSolvents() const;
  /// The channels up to the highest one that some detector event names.
  int NumDetectorChannels() const;

  /// In minutes.
  double TotalRunTime() const { return m_block.totalRunTime; }
  void TotalRunTime(double value) { m_block.totalRunTime = value; }
  double Det1TimeConstant() const { return m_block.det1TimeConstant; }
  void Det1TimeConstant(double value) { m_block.det1TimeConstant = value; }
  double Det2TimeConstant() const { return m_block.det2TimeConstant; }
  void Det2TimeConstant(double value) { m_block.det2TimeConstant = value; }
  double SpargeRate() const { return m_block.spargeRate; }
  void SpargeRate(double value) { m_block.spargeRate = value; }
  /// The pressure limits in psi.
  double LowPressureUnit() const { return m_block.lowPressureUnit; }
  void LowPressureUnit(double value) { m_block.lowPressureUnit = value; }
  double HighPressureUnit() const { return m_block.highPressureUnit; }
  void HighPressureUnit(double value) { m_block.highPressureUnit = value; }
  double ColumnTemp() const { return m_block.columnTemp; }
  void ColumnTemp(double value) { m_block.columnTemp = value; }
  double ColumnTempLimit() const { return m_block.columnTempLimit; }
  void ColumnTempLimit(double value) { m_block.columnTempLimit = value; }
  short SpargeSolventA() const { return m_block.spargeSolventA; }
  void SpargeSolventA(short value) { m_block.spargeSolventA = value; }
  short SpargeSolventB() const { return m_block.spargeSolventB; }
  void SpargeSolventB(short value) { m_block.spargeSolventB = value; }
  short SpargeSolventC() const { return m_block.spargeSolventC; }
  void SpargeSolventC(short value) { m_block.spargeSolventC = value; }
  short SpargeSolventD() const { return m_block.spargeSolventD; }
  void SpargeSolventD(short value) { m_block.spargeSolventD = value; }
  short DetectorAutoZero() const { return m_block.detectorAutoZero; }
  void DetectorAutoZero(short value) { m_block.detectorAutoZero = value; }

  /// The steps of the pump program.
  int NumTables() const { return m_steps.GetSize(); }
  void NumTables(int count) { m_steps.SetSize(count); }
  CLCTable& Column(int index) { return m_steps[index]; }
  const CLCTable& Column(int index) const { return m_steps[index]; }
  void AddColumn(const CLCTable& step) { m_steps.Add(step); }
  void InsertColumn(int index, const CLCTable& step) { m_steps.InsertAt(index, step); }
  void RemoveColumn(int index) { m_steps.RemoveAt(index); }

  int NumDetectors() const { return m_detectors.GetSize(); }
  void NumDetectors(int count) { m_detectors.SetSize(count); }
  CLCDetector& Detector(int index) { return m_detectors[index]; }
  const CLCDetector& Detector(int index) const { return m_detectors[index]; }
  void AddDetector(const CLCDetector& event) { m_detectors.Add(event); }
  void InsertDetector(int index, const CLCDetector& event) { m_detectors.InsertAt(index, event); }
  void RemoveDetector(int index) { m_detectors.RemoveAt(index); }

  int NumEvents() const { return m_events.GetSize(); }
  void NumEvents(int count) { m_events.SetSize(count); }
  CLCEvent& Event(int index) { return m_events[index]; }
  const CLCEvent& Event(int index) const { return m_events[index]; }
  void AddEvent(const CLCEvent& event) { m_events.Add(event); }
  void InsertEvent(int index, const CLCEvent& event) { m_events.InsertAt(index, event); }
  void RemoveEvent(int index) { m_events.RemoveAt(index); }

 private:
  void Transfer(Archive& ar) override;

  lcmethod m_block;
  QdraArray<CLCTable> m_steps;
  QdraArray<CLCDetector> m_detectors;
  QdraArray<CLCEvent> m_events;
};

}  // namespace Vexmoor

// The rows of an LC method's three timetables. Times are in minutes.
#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

struct lctable {
  double time = 0.0;
  double flowRate = 0.2;
  std::int32_t curve = 0;
  std::int32_t reserved = 0;
};
static_assert(sizeof(lctable) == 24);

/// One step of the pump program.
class CLCTable : public CQDObject {
 public:
  /// Restores the default flow rate and percentages, and keeps the time and curve; returns 1.
  int OnCreate();

  double Time() const { return m_block.time; }
  void Time(double value) { m_block.time = value; }
  /// In mL/min.
  double FlowRate() const { return m_block.flowRate; }
  void FlowRate(double value) { m_block.flowRate = value; }
  /// The shape of the gradient.
  int Curve() const { return m_block.curve; }
  void Curve(int value) { m_block.curve = value; }

  /// One percentage for each solvent, A first. An index outside the list throws
  /// `std::invalid_argument`.
  int NumStartPercents() const { return m_startPercents.GetSize(); }
  int& StartPercent(int solvent) { return m_startPercents[solvent]; }
  int StartPercent(int solvent) const { return m_startPercents[solvent]; }
  void AddPercent(int percent) { m_startPercents.Add(percent); }

 protected:
  void NumStartPercents(int count) { m_startPercents.SetSize(count); }

 private:
  void Transfer(Archive& ar) override;

  lctable m_block;
  QdraArray<int> m_startPercents{100, 0, 0, 0};
};

struct lcdetector {
  double time = 0.0;
  double absorbance = 0.0;
  std::int32_t channel = 0;
  std::int32_t wavelength = 0;
};
static_assert(sizeof(lcdetector) == 24);

/// A timed change of a detector channel.
class CLCDetector : public CQDObject {
 public:
  double Time() const { return m_block.time; }
  void Time(double value) { m_block.time = value; }
  double Absorbance() const { return m_block.absorbance; }
  void Absorbance(double value) { m_block.absorbance = value; }
  int Channel() const { return m_block.channel; }
  void Channel(int value) { m_block.channel = value; }
  int Wavelength() const { return m_block.wavelength; }
  void Wavelength(int value) { m_block.wavelength = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  lcdetector m_block;
};

struct lcevent {
  double time = 0.0;
  std::int32_t type = 0;
  std::int32_t externalLine = 0;
};
static_assert(sizeof(lcevent) == 16);

/// A timed signal on an external line.
class CLCEvent : public CQDObject {
 public:
  double Time() const { return m_block.time; }
  void Time(double value) { m_block.time = value; }
  int Type() const { return m_block.type; }
  void Type(int value) { m_block.type = value; }
  int ExternalLine() const { return m_block.externalLine; }
  void ExternalLine(int value) { m_block.externalLine = value; }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  lcevent m_block;
};

}  // namespace Vexmoor

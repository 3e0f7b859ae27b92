#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"

namespace Vexmoor {

struct _PelkorEvent {
  std::int32_t opCode = 0;
  std::int32_t kind = 0;
  double time = 0.0;
  double value1 = 0.0;
  double value2 = 0.0;
};
static_assert(sizeof(_PelkorEvent) == 32);

/// A setting of the integrator, in force from the start of the run or from `Time` on.
/// `CPelkorEventDefinitions` describes the codes.
class CPelkorEvent : public CQDObject {
 public:
  CPelkorEvent() = default;
  CPelkorEvent(int opCode, int kind, double time, double value1, double value2)
      : m_block{opCode, kind, time, value1, value2} {}

  int OnCreate() {
    m_block = {};
    return 1;
  }

  // The setters are const, since clients edit events through a const list.
  int OPCode() const { return m_block.opCode; }
  void OPCode(int value) const { m_block.opCode = value; }
  int Kind() const { return m_block.kind; }
  void Kind(int value) const { m_block.kind = value; }
  double Time() const { return m_block.time; }
  void Time(double value) const { m_block.time = value; }
  double Value1() const { return m_block.value1; }
  void Value1(double value) const { m_block.value1 = value; }
  double Value2() const { return m_block.value2; }
  void Value2(double value) const { m_block.value2 = value; }

  bool operator==(const CPelkorEvent& other) const { return SameBytes(m_block, other.m_block); }

 private:
  void Transfer(Archive& ar) override { ar.Block(m_block); }

  mutable _PelkorEvent m_block;
};

/// The events that steer the integrator. A new list holds the seven initial events.
class CPelkorEventList : public CQDObject {
 public:
  CPelkorEventList() { OnCreate(); }

  /// Makes it a new list again.
  int OnCreate() { return SetupDefaults(); }

  int NumEvents() const { return m_events.GetSize(); }
  void NumEvents(int count) { m_events.SetSize(count); }
  CPelkorEvent& operator[](int index) { return m_events[index]; }
  const CPelkorEvent& operator[](int index) const { return m_events[index]; }
  QdraArray<CPelkorEvent>& PelkorEventList() { return m_events; }

  /// Appends a copy, whatever its time.
  void Add(const CPelkorEvent& event) { m_events.Add(event); }
  /// Refuses, with 0, an index outside the list and an initial event.
  int Delete(int index);

  bool operator==(const CPelkorEventList&) const = default;

 protected:
  /// Replaces the events by the seven initial ones; returns 1.
  int SetupDefaults();

 private:
  void Transfer(Archive& ar) override { ar.List(m_events); }

  // Mutable, so that a const list too hands out its own events and never the shared default.
  mutable QdraArray<CPelkorEvent> m_events;
};

}  // namespace Vexmoor

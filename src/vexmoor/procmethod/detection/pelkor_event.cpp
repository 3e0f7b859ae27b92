#include "vexmoor/procmethod/detection/pelkor_event.h"

#include "vexmoor/procmethod/detection/pelkor_event_definitions.h"

namespace Vexmoor {

int CPelkorEventList::SetupDefaults() {
  const auto initial = [](int code, double value) {
    return CPelkorEvent(code, 0, 0.0, value, 0.0);
  };
  // These are not the defaults that the definitions give.
  m_events = {
      initial(PelkorCode::kInitialStartThreshold, 10000.0),
      initial(PelkorCode::kInitialEndThreshold, 10000.0),
      initial(PelkorCode::kInitialAreaThreshold, 10000.0),
      initial(PelkorCode::kInitialPPThreshold, 1.0),
      initial(PelkorCode::kInitialBunchFactor, 1.0),
      initial(PelkorCode::kInitialNegativePeaks, 0.0),
      initial(PelkorCode::kInitialTension, 1.0),
  };
  return 1;
}

int CPelkorEventList::Delete(int index) {
  if (index < 0 || index >= NumEvents()) return 0;
  if (CPelkorEventDefinitions::IsOPCodeInitialEvent(m_events[index].OPCode())) return 0;
  m_events.RemoveAt(index);
  return 1;
}

}  // namespace Vexmoor

#include "vexmoor/procmethod/detection/pelkor_event_definitions.h"

#include <algorithm>
#include <iterator>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {
namespace {

using Definition = CPelkorEventDefinitions::CEDefs;

constexpr double kMaxThreshold = 999'999'999.0;

// Code, default, minimum, maximum, value type, label.
constexpr Definition kDefinitions[] = {
    {PelkorCode::kStartThreshold, 1000, 0, kMaxThreshold, 0, StringId::kEventStartThreshold},
    {PelkorCode::kEndThreshold, 1000, 0, kMaxThreshold, 0, StringId::kEventEndThreshold},
    {PelkorCode::kAreaThreshold, 1000, 0, kMaxThreshold, 0, StringId::kEventAreaThreshold},
    {PelkorCode::kPPThreshold, 10, 0.01, 99.99, 0, StringId::kEventPPThreshold},
    {PelkorCode::kNegativePeaks, 0, 0, 1, 2, StringId::kEventNegativePeaks},
    {PelkorCode::kBunchFactor, 1, 1, 999, 0, StringId::kEventBunchFactor},
    {PelkorCode::kTension, 1, 0, 999.99, 3, StringId::kEventTension},
    {PelkorCode::kTangentSkim, 0, 0, 1, 0, StringId::kEventTangentSkim},
    {PelkorCode::kShouldersOn, 13, 0, 50, 0, StringId::kEventShouldersOn},
    {PelkorCode::kShouldersOff, 0, 1, 0, 4, StringId::kEventShouldersOff},
    {PelkorCode::kForceClusterOn, 1, 1, 1, 4, StringId::kEventForceClusterOn},
    {PelkorCode::kForceClusterOff, 0, 1, 0, 4, StringId::kEventForceClusterOff},
    {PelkorCode::kDisableClusterOn, 1, 1, 1, 4, StringId::kEventDisableClusterOn},
    {PelkorCode::kDisableClusterOff, 0, 1, 0, 4, StringId::kEventDisableClusterOff},
    {PelkorCode::kInitialStartThreshold, 1000, 0, kMaxThreshold, 0,
     StringId::kInitialStartThreshold},
    {PelkorCode::kInitialEndThreshold, 1000, 0, kMaxThreshold, 0, StringId::kInitialEndThreshold},
    {PelkorCode::kInitialAreaThreshold, 1000, 0, kMaxThreshold, 0, StringId::kInitialAreaThreshold},
    {PelkorCode::kInitialPPThreshold, 10, 0.01, 99.99, 0, StringId::kInitialPPThreshold},
    {PelkorCode::kInitialNegativePeaks, 0, 0, 1, 2, StringId::kInitialNegativePeaks},
    {PelkorCode::kInitialBunchFactor, 1, 1, 999, 0, StringId::kInitialBunchFactor},
    {PelkorCode::kInitialTension, 1, 0, 999.99, 3, StringId::kInitialTension},
};
constexpr Definition kUndefinedCode{-1, 0, 0, 1e10, -1, 0};
constexpr Definition kUndefinedItem{-1, 0, 0, 0, -1, 0};

}  // namespace

int CPelkorEventDefinitions::NumEventDefintions() { return std::ssize(kDefinitions); }

int CPelkorEventDefinitions::EventOPCode(const CString& label, int initial) {
  for (const Definition& event : kDefinitions) {
    if (IsOPCodeInitialEvent(event.code) == (initial != 0) &&
        LoadString(event.labelId).CompareNoCase(label) == 0) {
      return event.code;
    }
  }
  return kUndefinedCode.code;
}

CString CPelkorEventDefinitions::EventLabel(int code) { return LoadString(ForCode(code).labelId); }

CString CPelkorEventDefinitions::EventLabelForItem(int item) {
  return detail::Holds(kDefinitions, item) ? LoadString(kDefinitions[item].labelId)
                                           : u"Undefined Item";
}

int CPelkorEventDefinitions::EventUsesValue(int item) {
  return detail::Holds(kDefinitions, item) &&
         kDefinitions[item].minimum == kDefinitions[item].maximum;
}

Definition CPelkorEventDefinitions::ForCode(int code) {
  const auto* found = std::ranges::find(kDefinitions, code, &Definition::code);
  return found != std::end(kDefinitions) ? *found : kUndefinedCode;
}

Definition CPelkorEventDefinitions::ForItem(int item) {
  return detail::Holds(kDefinitions, item) ? kDefinitions[item] : kUndefinedItem;
}

}  // namespace Vexmoor

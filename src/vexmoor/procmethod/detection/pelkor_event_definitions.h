#pragma once

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The values of `CPelkorEvent::OPCode`.
namespace PelkorCode {
enum Code : int {
  kStartThreshold = 1,
  kEndThreshold = 2,
  kAreaThreshold = 3,
  kPPThreshold = 5,
  kNegativePeaks = 6,
  kBunchFactor = 7,
  kTension = 8,
  kTangentSkim = 10,
  kShouldersOn = 11,
  kShouldersOff = 12,
  kForceClusterOn = 15,
  kForceClusterOff = 16,
  kDisableClusterOn = 17,
  kDisableClusterOff = 18,
  kLastTimed = kDisableClusterOff,

  kInitialStartThreshold = 21,
  kInitialEndThreshold = 22,
  kInitialAreaThreshold = 23,
  kInitialPPThreshold = 25,
  kInitialNegativePeaks = 26,
  kInitialBunchFactor = 27,
  kInitialTension = 28,
};
}  // namespace PelkorCode

/// What an editor needs to know of each integrator event, by code or by its place (item) in the
/// table. The value types are the integrator's.
class CPelkorEventDefinitions {
 public:
  struct CEDefs {
    int code;
    double defaultValue;
    double minimum;
    double maximum;
    int valueType;
    int labelId;
  };

  static int NumEventDefintions();
  static int IsOPCodeInitialEvent(int code) { return code > PelkorCode::kLastTimed; }
  /// The code of the initial or of the timed event with that label, whatever its case; else -1.
  static int EventOPCode(const CString& label, int initial);

  /// An undefined code has no label, the type -1, the default 0 and the range 0 to 1e10.
  static CString EventLabel(int code);
  static int EventType(int code) { return ForCode(code).valueType; }
  static double EventDefault(int code) { return ForCode(code).defaultValue; }
  static double EventMinVal(int code) { return ForCode(code).minimum; }
  static double EventMaxVal(int code) { return ForCode(code).maximum; }

  /// An item outside the table is an "Undefined Item", with the code and type -1 and the values 0.
  static CString EventLabelForItem(int item);
  static int EventOPCodeForItem(int item) { return ForItem(item).code; }
  static int EventTypeForItem(int item) { return ForItem(item).valueType; }
  static double EventDefaultForItem(int item) { return ForItem(item).defaultValue; }
  static double EventMinForItem(int item) { return ForItem(item).minimum; }
  static double EventMaxForItem(int item) { return ForItem(item).maximum; }
  /// Whether the item allows exactly one value.
  static int EventUsesValue(int item);

 private:
  static CEDefs ForCode(int code);
  static CEDefs ForItem(int item);
};

}  // namespace Vexmoor

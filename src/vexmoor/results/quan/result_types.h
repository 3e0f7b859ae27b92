#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The kind of sample that a result belongs to, which is also the number of its slot.
enum class eResultsType : std::int32_t {
  Standard = 0,
  QC = 1,
  Blank = 2,
  Unknown = 3,
  /// For queries: the four slots, one after the other.
  All = 5,
};

/// How a peak was obtained.
enum class ePeakType : std::int32_t { MethodSettings = 0, UserSettings = 1, ManualIntegration = 2 };

/// Clients set and interpret it; the library has its labels.
enum class ePeakStatus : std::int32_t {
  NotFound = 0,
  Found = 1,
  QCFailed = 2,
  QCPassed = 3,
  ResponseHigh = 4,
  ResponseLow = 5,
  Excluded = 6,
  AlsoExcluded = 7,
};

/// These make `text` the value's label, empty for a value that has none, and return it.
CString& TranslateResultsTypeToString(eResultsType type, CString& text);
CString& TranslatePeakTypeToString(ePeakType type, CString& text);
/// `Found` and `QCPassed`, which call for no remark, have none.
CString& TranslatePeakStatusToString(ePeakStatus status, CString& text);

/// A parameter that callers give as an enumerator or, from a loop or a grid, as its number.
template <class Enum>
struct IntOr {
  IntOr(int given) : number(given) {}
  IntOr(Enum given) : number(static_cast<int>(given)) {}

  Enum Value() const { return Enum{number}; }

  int number;
};

}  // namespace Vexmoor

#pragma once

#include "vexmoor/platform/clock.h"
#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// Who did something and when, as headers, audit entries and calibration tables store it.
struct user_stamp {
  static constexpr int kNameUnits = 25;

  /// The local wall-clock time and the current user, under both names.
  static user_stamp Now();

  FILETIME time{};  ///< local wall-clock time, not UTC
  char16_t logon[kNameUnits]{};
  char16_t id[kNameUnits]{};
};
static_assert(sizeof(user_stamp) == 108);

/// The current user's name, or "Invalid User" when it is unknown or does not fit a stamp.
CString CurrentLogon();

}  // namespace Vexmoor

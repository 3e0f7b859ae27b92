#pragma once

#include <cstdint>

#include "vexmoor/platform/types.h"

namespace Vexmoor {

inline constexpr double kSecondsPerMinute = 60;

/// A count of 100 ns ticks since the start of 1601. Two halves, so that stored structs align it to
/// four bytes.
struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;

  bool operator==(const FILETIME&) const = default;
};
static_assert(sizeof(FILETIME) == 8 && alignof(FILETIME) == 4);

/// A date and time of the Gregorian calendar.
struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      ///< January is 1.
  WORD wDayOfWeek = 0;  ///< Sunday is 0.
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;

  bool operator==(const SYSTEMTIME&) const = default;
};
static_assert(sizeof(SYSTEMTIME) == 16);

constexpr std::uint64_t TicksOf(FILETIME time) {
  return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}
constexpr FILETIME FileTimeFromTicks(std::uint64_t ticks) {
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

/// The present, in the computer's time zone and in UTC.
SYSTEMTIME LocalTime();
SYSTEMTIME UniversalTime();

/// Applies no time zone and ignores the day of the week. A date that does not exist gives 0.
FILETIME ToFileTime(const SYSTEMTIME& time);

/// Applies no time zone. A count with its top bit set is no date and gives all zeros.
SYSTEMTIME ToSystemTime(FILETIME time);

}  // namespace Vexmoor

/*
 * Converts between the system clock, calendar fields and counts of 100 ns ticks since the start of
 * 1601. Both readings of the clock and ToSystemTime end in FromTicks; ToFileTime goes the other
 * way once it has checked its fields.
 */
#include "vexmoor/platform/clock.h"

#include <chrono>
#include <ctime>

namespace Vexmoor {
namespace {

namespace chrono = std::chrono;

using Ticks = chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr int kFirstYear = 1601;
// Up to the end of this year a tick count stays below 2^63, so ToSystemTime can read it as signed.
constexpr int kLastYear = 30827;
constexpr chrono::sys_days kEpoch = chrono::year{kFirstYear} / 1 / 1;

SYSTEMTIME FromTicks(Ticks ticks) {
  // What remains after whole days is the time of day: 864,000,010,000 ticks are one day and 1 ms,
  // thus 00:00:00.001 on Tuesday, 2 January 1601.
  const auto days = chrono::floor<chrono::days>(ticks);
  const chrono::year_month_day date{kEpoch + days};
  const chrono::hh_mm_ss time{chrono::floor<chrono::milliseconds>(ticks - days)};
  return {static_cast<WORD>(static_cast<int>(date.year())),
          static_cast<WORD>(static_cast<unsigned>(date.month())),
          static_cast<WORD>(chrono::weekday{kEpoch + days}.c_encoding()),
          static_cast<WORD>(static_cast<unsigned>(date.day())),
          static_cast<WORD>(time.hours().count()),
          static_cast<WORD>(time.minutes().count()),
          static_cast<WORD>(time.seconds().count()),
          static_cast<WORD>(time.subseconds().count())};
}

Ticks TicksAt(chrono::system_clock::time_point moment) {
  return chrono::floor<Ticks>(moment) - kEpoch;
}

}  // namespace

SYSTEMTIME LocalTime() {
  const auto now = chrono::system_clock::now();
  const std::time_t seconds = chrono::system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // The offset is added before the split into fields, so that crossing midnight also moves the
  // date and the weekday.
  return FromTicks(TicksAt(now) + chrono::seconds{local.tm_gmtoff});
}

SYSTEMTIME UniversalTime() { return FromTicks(TicksAt(chrono::system_clock::now())); }

FILETIME ToFileTime(const SYSTEMTIME& time) {
  if (time.wYear < kFirstYear || time.wYear > kLastYear || time.wMonth > 12 || time.wDay > 31 ||
      time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59 || time.wMilliseconds > 999) {
    return {};
  }
  const auto date = chrono::year{time.wYear} / time.wMonth / time.wDay;
  // Catches what the ranges above let through, such as month 0, day 0 or 30 February.
  if (!date.ok()) return {};
  const Ticks ticks = chrono::sys_days{date} - kEpoch + chrono::hours{time.wHour} +
                      chrono::minutes{time.wMinute} + chrono::seconds{time.wSecond} +
                      chrono::milliseconds{time.wMilliseconds};
  return FileTimeFromTicks(static_cast<std::uint64_t>(ticks.count()));
}

SYSTEMTIME ToSystemTime(FILETIME time) {
  const auto ticks = static_cast<std::int64_t>(TicksOf(time));
  return ticks < 0 ? SYSTEMTIME{} : FromTicks(Ticks{ticks});
}

}  // namespace Vexmoor

/*
 * Checks the conversions between calendar fields and 100 ns ticks since 1601 in both directions,
 * at their limits, and across a time zone.
 */
#include "vexmoor/platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/process.h"

namespace Vexmoor::test {
namespace {

TEST(Clock, ConvertsKnownMomentsBothWays) {
  const struct {
    SYSTEMTIME time;
    std::uint64_t ticks;
  } cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 1}, 10'000},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116'444'736'000'000'000},
      {{2000, 2, 2, 29, 23, 59, 59, 999}, 125'963'423'999'990'000},
  };
  for (const auto& [time, ticks] : cases) {
    EXPECT_EQ(TicksOf(ToFileTime(time)), ticks);
    // The 9,999 extra ticks are just short of a millisecond and must be dropped, not rounded up.
    EXPECT_EQ(ToSystemTime(FileTimeFromTicks(ticks + 9'999)), time);
  }
}

TEST(Clock, WhatIsNoDateGivesZeros) {
  // Month 257 would pass as January if it were cut to a byte, and 1900 was no leap year.
  for (const SYSTEMTIME& time :
       {SYSTEMTIME{}, {1900, 2, 0, 29}, {2000, 257, 0, 1}, {2000, 1, 0, 1, 24}, {65535, 1, 0, 1}}) {
    EXPECT_EQ(ToFileTime(time), FILETIME{});
  }
  EXPECT_EQ(ToSystemTime({0, 0x8000'0000}), SYSTEMTIME{});
  EXPECT_EQ(ToSystemTime({0xFFFF'FFFF, 0x7FFF'FFFF}).wYear, 30828);
}

TEST(Clock, LocalTimeFollowsTheTimeZone) {
  EXPECT_TRUE(RunInChild([] {
    ::setenv("TZ", "EAST-5:30", 1);
    ::tzset();
    // POSIX writes zones east of Greenwich with a minus sign. Universal time is read first, so the
    // delay between the readings only adds to the 330 minutes, and the division drops it.
    const std::uint64_t universal = TicksOf(ToFileTime(UniversalTime()));
    const std::uint64_t ahead = TicksOf(ToFileTime(LocalTime())) - universal;
    EXPECT_EQ(ahead / 600'000'000, 330U);
  }));
}

}  // namespace
}  // namespace Vexmoor::test

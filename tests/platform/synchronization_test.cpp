/*
 * Checks that timed waits on a mutex and an event run out when nothing ends them, and succeed once
 * the other thread acts.
 */
#include "vexmoor/platform/synchronization.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vexmoor {
namespace {

using namespace std::chrono_literals;

TEST(Threads, WaitsRunOutOrAreEndedByAnotherThread) {
  TimedMutex mutex;
  ManualResetEvent refused;
  std::unique_lock held(mutex);
  // The thread that already holds the mutex can lock it again.
  EXPECT_TRUE(std::unique_lock(mutex, 0ms));
  EXPECT_FALSE(refused.Wait(1ms));

  std::thread other([&] {
    EXPECT_FALSE(std::unique_lock(mutex, 1ms));
    refused.Set();
    EXPECT_TRUE(std::unique_lock(mutex, 60s));
  });
  EXPECT_TRUE(refused.Wait(60s));
  held.unlock();
  other.join();

  // The earlier successful wait has left the event set.
  EXPECT_TRUE(refused.Wait(0ms));
  refused.Reset();
  EXPECT_FALSE(refused.Wait(0ms));
}

}  // namespace
}  // namespace Vexmoor

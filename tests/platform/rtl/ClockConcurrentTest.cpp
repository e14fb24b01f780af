#include "platform/rtl/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

// A test installs its clock while worker threads of an earlier step still read "now".
TEST(ClockConcurrent, SwappingTheClockWhileAnotherThreadReadsIsSafe) {
  TFixedClock fixed(1.0, 1);
  std::thread reader([] {
    for (int i = 0; i < 10000; ++i) EXPECT_GE(Clock().TickMs(), 0);
  });
  for (int i = 0; i < 1000; ++i) SetClock(i % 2 ? &fixed : nullptr);
  reader.join();
  SetClock(nullptr);
}

}  // namespace

namespace {

// A sleep on the virtual clock ends exactly when the clock has been moved past its end.
TEST(ClockConcurrent, ASleepOnTheVirtualClockEndsWhenTheClockIsAdvancedFarEnough) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    Sleep(500);
    woke = true;
  });
  clock.WaitForSleepers(1);
  clock.Advance(499);
  EXPECT_EQ(clock.SleeperCount(), 1);
  clock.Advance(1);
  EXPECT_EQ(clock.SleeperCount(), 0);
  sleeper.join();
  EXPECT_TRUE(woke);
}

}  // namespace

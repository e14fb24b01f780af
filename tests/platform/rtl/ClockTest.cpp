/*
 * Compares the system clock with the C library and checks how a replacement clock takes over.
 * Clock() hands out whichever clock is in force, and SetClock(nullptr) brings back the system
 * clock. The virtual clock moves by Advance alone, so its tests need no real waiting.
 */
#include "platform/rtl/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include "tests/platform/rtl/RtlTestSupport.h"

namespace {

TEST(Clock, SystemClockAgreesWithTheCLibrary) {
  const std::time_t before = std::time(nullptr);
  const TDateTime now = Clock().Now();
  std::tm local{};
  localtime_r(&before, &local);
  // tm_gmtoff turns the UTC seconds into local time, because Now is local.
  const double expected = UnixDateDelta + (before + local.tm_gmtoff) / 86400.0;
  EXPECT_NEAR(now, expected, 5.0 / 86400.0);  // within 5 s
}

TEST(Clock, SystemUtcClockAgreesWithTheCLibrary) {
  const std::time_t before = std::time(nullptr);
  EXPECT_NEAR(Clock().NowUTC(), UnixDateDelta + before / 86400.0, 5.0 / 86400.0);  // within 5 s
}

TEST(Clock, AClockWithoutItsOwnUtcRunsOnUtc) {
  TFixedClock fixed(45000.5, 7);
  EXPECT_EQ(fixed.NowUTC(), 45000.5);
}

TEST(Clock, InstalledClockReplacesTheSystemClockUntilRestored) {
  TFixedClock fixed(45000.5, 7);
  SetClock(&fixed);
  EXPECT_EQ(Clock().Now(), 45000.5);
  EXPECT_EQ(Clock().TickMs(), 7);
  // Must run before fixed goes out of scope, or Clock() would refer to a dead object.
  SetClock(nullptr);
  EXPECT_NE(Clock().Now(), 45000.5);
}

TEST(Clock, TicksNeverGoBack) {
  const int64_t first = Clock().TickMs();
  EXPECT_LE(first, Clock().TickMs());
}

// 2025-01-01 00:00 is day 45658; 90 minutes are 0.0625 days.
TEST(Clock, TheVirtualClockStandsStillUntilAdvanced) {
  TVirtualClock clock(45658.0);
  EXPECT_EQ(clock.TickMs(), 0);
  EXPECT_EQ(clock.Now(), 45658.0);
  clock.Advance(90 * 60 * 1000);
  EXPECT_EQ(clock.TickMs(), 5400000);
  EXPECT_DOUBLE_EQ(clock.Now(), 45658.0625);
  clock.Advance(-5);  // time never goes back
  EXPECT_EQ(clock.TickMs(), 5400000);
}

TEST(Clock, SleepsOfNoTimeReturnAtOnceOnTheVirtualClock) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  // Nobody advances this clock, so a Sleep that waited would hang the test.
  Sleep(0);
  Sleep(-1);
  EXPECT_EQ(clock.SleeperCount(), 0);
}

TEST(Clock, DeadlinesCountOnTheClockInForce) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  clock.Advance(1000);
  EXPECT_EQ(DeadlineTick(250), 1250);
  // INFINITE is passed through; adding the current tick would turn it into an ordinary deadline.
  EXPECT_EQ(DeadlineTick(INFINITE), INFINITE);
}

}  // namespace

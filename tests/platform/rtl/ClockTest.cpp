#include "platform/rtl/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class TFixedClock final : public TClock {
 public:
  TDateTime Now() const override { return 45000.5; }
  int64_t TickMs() const override { return 7; }
  void SleepMs(int64_t) override {}
};

TEST(Clock, SystemClockAgreesWithTheCLibrary) {
  const std::time_t before = std::time(nullptr);
  const TDateTime now = Clock().Now();
  std::tm local{};
  localtime_r(&before, &local);
  const double expected = UnixDateDelta + (before + local.tm_gmtoff) / 86400.0;
  EXPECT_NEAR(now, expected, 5.0 / 86400.0);  // within 5 s
}

TEST(Clock, InstalledClockReplacesTheSystemClockUntilRestored) {
  TFixedClock fixed;
  SetClock(&fixed);
  EXPECT_EQ(Clock().Now(), 45000.5);
  EXPECT_EQ(Clock().TickMs(), 7);
  SetClock(nullptr);
  EXPECT_NE(Clock().Now(), 45000.5);
}

TEST(Clock, TicksNeverGoBack) {
  const int64_t first = Clock().TickMs();
  EXPECT_LE(first, Clock().TickMs());
}

}  // namespace

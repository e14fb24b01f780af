#include "platform/rtl/Timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"

namespace {

// One step of a timer script: a change to the timer, then the clock moved on, then one pump.
struct TTimerStep {
  enum TAction { None, Enable, Disable, SetInterval } Action;
  int32_t Value;  // the interval for SetInterval
  int64_t AdvanceMs;  // how far the clock moves before the pump
  int FiredSoFar;  // expected count of OnTimer calls after the pump
};

struct TTimerScript {
  const char* Name;
  int32_t IntervalMs;
  bool OneShot;  // the handler disables its timer, as the message timer does
  std::vector<TTimerStep> Steps;
};

// Expected counts worked out by hand from the intervals and the advances.
const TTimerScript kScripts[] = {
    {"OneShotOf3000",
     3000,
     true,
     {{TTimerStep::Enable, 0, 2999, 0},
      {TTimerStep::None, 0, 1, 1},
      {TTimerStep::None, 0, 6000, 1}}},
    {"EnablingARunningTimerDoesNotRestartIt",
     3000,
     true,
     {{TTimerStep::Enable, 0, 2000, 0},
      {TTimerStep::Enable, 0, 999, 0},
      {TTimerStep::None, 0, 1, 1}}},
    {"DisableThenEnableRestarts",
     3000,
     true,
     {{TTimerStep::Enable, 0, 2000, 0},
      {TTimerStep::Disable, 0, 0, 0},
      {TTimerStep::Enable, 0, 2999, 0},  // due 3000 ms after the restart
      {TTimerStep::None, 0, 1, 1}}},
    {"RepeatsEvery10s",
     10000,
     false,
     {{TTimerStep::Enable, 0, 9999, 0},
      {TTimerStep::None, 0, 1, 1},
      {TTimerStep::None, 0, 10000, 2},
      {TTimerStep::None, 0, 10000, 3},
      {TTimerStep::None, 0, 35000, 4},  // missed periods are dropped, not caught up
      {TTimerStep::None, 0, 4999, 4},  // the period keeps its phase: due at 70000
      {TTimerStep::None, 0, 1, 5},
      {TTimerStep::Disable, 0, 30000, 5}}},
    {"ANewIntervalRestartsARunningTimer",
     10000,
     false,
     {{TTimerStep::Enable, 0, 6000, 0},
      {TTimerStep::SetInterval, 1000, 999, 0},
      {TTimerStep::None, 0, 1, 1},
      {TTimerStep::SetInterval, 0, 5000, 1}}},
};

class TimerScript : public testing::TestWithParam<TTimerScript> {};

TEST_P(TimerScript, FiresOnTheVirtualClock) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  const TTimerScript& script = GetParam();
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(script.IntervalMs);
  int fired = 0;
  timer.OnTimer = [&](TObject* sender) {
    ASSERT_EQ(sender, &timer);
    ASSERT_TRUE(TDispatcher::IsMainThread());
    ++fired;
    if (script.OneShot) timer.SetEnabled(false);
  };
  for (size_t i = 0; i < script.Steps.size(); ++i) {
    const TTimerStep& step = script.Steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    switch (step.Action) {
      case TTimerStep::None:
        break;
      case TTimerStep::Enable:
        timer.SetEnabled(true);
        break;
      case TTimerStep::Disable:
        timer.SetEnabled(false);
        break;
      case TTimerStep::SetInterval:
        timer.SetInterval(step.Value);
        break;
    }
    clock.Advance(step.AdvanceMs);
    TDispatcher::ProcessMessages();
    EXPECT_EQ(fired, step.FiredSoFar);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, TimerScript, testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Timers, ANewTimerIsEnabledWithASecondAsOnThePlatform) {
  TTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000);
}

// Two timers due in the same pump fire in the order of their due times.
TEST(Timers, DueTimersFireInTheOrderOfTheirDueTimes) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  std::vector<int> order;
  TTimer late;
  late.SetInterval(300);
  late.OnTimer = [&](TObject*) { order.push_back(300); };
  TTimer early;
  early.SetInterval(200);
  early.OnTimer = [&](TObject*) { order.push_back(200); };
  clock.Advance(300);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{200, 300}));
}

TEST(Timers, ATimerMayFreeItselfInItsHandler) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  auto* timer = new TTimer;
  int fired = 0;
  timer->OnTimer = [&fired](TObject* sender) {
    ++fired;
    delete sender;
  };
  clock.Advance(1000);
  TDispatcher::ProcessMessages();
  clock.Advance(1000);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(fired, 1);
}

TEST(Timers, RunUntilWakesForADueTimer) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  TTimer timer;
  timer.SetInterval(250);
  bool fired = false;
  timer.OnTimer = [&](TObject*) { fired = true; };
  clock.Advance(250);
  EXPECT_TRUE(TDispatcher::RunUntil([&] { return fired; }, 0));
}

TEST(Timers, AnExceptionOfOnTimerGoesToTheExceptionHandlerAndTheTimerRunsOn) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  int handled = 0;
  TDispatcher::SetExceptionHandler([&](std::exception_ptr) { ++handled; });
  TTimer timer;
  timer.OnTimer = [](TObject*) { throw ERangeError("Range check error"); };
  for (int i = 0; i < 2; ++i) {
    clock.Advance(1000);
    EXPECT_NO_THROW(TDispatcher::ProcessMessages());
  }
  TDispatcher::SetExceptionHandler(nullptr);
  EXPECT_EQ(handled, 2);
}

}  // namespace

#include "platform/rtl/Timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"

namespace {

// The message line enables its timer from a worker; the timer still fires on the UI thread.
TEST(TimersConcurrent, ATimerEnabledFromAWorkerFiresOnTheUiThread) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(3000);
  std::atomic<int> firedOnUi{0};
  timer.OnTimer = [&](TObject*) {
    if (TDispatcher::IsMainThread()) ++firedOnUi;
    timer.SetEnabled(false);
  };
  std::thread worker([&] { timer.SetEnabled(true); });
  worker.join();
  clock.Advance(3000);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(firedOnUi, 1);
}

// The UI thread idles in its loop; a test thread moves the clock on until the timer fires.
TEST(TimersConcurrent, AnIdleLoopWakesWhenTheClockReachesATimer) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  TTimer timer;
  timer.SetInterval(10000);
  std::atomic<bool> fired{false};
  timer.OnTimer = [&](TObject*) { fired = true; };
  std::thread mover([&] {
    while (!fired) {
      clock.Advance(100);
      std::this_thread::yield();
    }
  });
  EXPECT_TRUE(TDispatcher::RunUntil([&] { return fired.load(); }));
  mover.join();
  EXPECT_GE(clock.TickMs(), 10000);
}

// A timer freed on a worker while nothing fires it goes without waiting.
TEST(TimersConcurrent, ATimerCreatedAndFreedOnAWorkerLeavesNoSchedule) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  std::atomic<int> fired{0};
  std::thread worker([&] {
    TTimer timer;
    timer.OnTimer = [&](TObject*) { ++fired; };
  });
  worker.join();
  clock.Advance(5000);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(fired, 0);
}

}  // namespace

// A control's one-shot timer, on the virtual clock: the message line's pattern of a timer that
// clears an edit once and stops itself.
#include <gtest/gtest.h>

#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Timers.h"

TEST(ControlTimer, OneShotTimerClearsTheEditOnceAndIsNotRestartedWhileRunning) {
  TVirtualClock clock;
  TScopedClock installed(clock);
  TEdit edit;
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(3000);
  int fired = 0;
  timer.OnTimer = [&](TObject*) {
    ++fired;
    timer.SetEnabled(false);
    edit.SetText("");
  };
  edit.SetText("Export ready");
  timer.SetEnabled(true);
  clock.Advance(2000);
  TDispatcher::ProcessMessages();
  edit.SetText("Second message");
  timer.SetEnabled(true);  // already running: the period is not restarted
  clock.Advance(999);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(edit.Text(), "Second message");
  clock.Advance(1);  // 3000 ms after the first start
  TDispatcher::ProcessMessages();
  EXPECT_EQ(edit.Text(), "");
  clock.Advance(30000);
  TDispatcher::ProcessMessages();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.Enabled());
}

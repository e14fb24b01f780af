#pragma once
// A timed dialog over a virtual clock, for the tests of the dialogs that read on a timer.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Threads.h"
#include "tests/dialogs/CTDialogRig.h"

namespace dialogtest {

template <class TDialog>
class TTimedDialogTest : public testing::Test {
 protected:
  void TearDown() override { Form.StopTimers(); }

  // Moves the clock on and lets every timer, job and end handler that became due run.
  void Pass(int64_t ms) {
    Clock.Advance(ms);
    TDispatcher::ProcessMessages();
    ASSERT_TRUE(TDialogRig::JobsEnded(Form.Job));
  }

  TVirtualClock Clock{EncodeDateTime(2026, 6, 1, 12, 0, 0, 0)};
  TScopedClock ScopedClock{Clock};
  TDialogRig Rig;
  TDialog Form;
};

}  // namespace dialogtest

/*
 * Sets up the two timers, leaving it to others to enable them, and keeps the countdown.
 */
#include "dialogs/CFormTimedMaster.h"

#include <string>

#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"

namespace {

constexpr int32_t kMsPerSecond = 1000;

}  // namespace

TForm_TimedMaster::TForm_TimedMaster(TFmxObject* owner) : TForm_Master(owner) {
  for (TTimer* timer : {&Timer_Sync, &Timer_Clock}) {
    timer->SetEnabled(false);
    timer->SetInterval(kMsPerSecond);
  }
  Timer_Sync.OnTimer = [this](TObject* s) { Timer_SyncTimer(s); };
  Timer_Clock.OnTimer = [this](TObject* s) { Timer_ClockTimer(s); };
}

// The timers' handlers capture this, so both are stopped before the members go.
TForm_TimedMaster::~TForm_TimedMaster() { StopTimers(); }

void TForm_TimedMaster::SetSyncInterval(int32_t intervalMs) {
  Timer_Sync.SetInterval(intervalMs);
  // Whole seconds: 10000 ms gives 10, and 1500 ms would give 1.
  ClockValue = intervalMs / kMsPerSecond;
}

void TForm_TimedMaster::StopTimers() {
  Timer_Sync.SetEnabled(false);
  Timer_Clock.SetEnabled(false);
}

void TForm_TimedMaster::Timer_ClockTimer(TObject*) { ShowClock(); }

void TForm_TimedMaster::ShowClock() {
  // Shown before counting down: from 10 the box reads "10 sec", then "9 sec". Edit_Clock must be
  // set by then.
  SetEdit(*ToolFactory->FormTools, Edit_Clock, std::to_string(ClockValue) + " sec");
  --ClockValue;
}

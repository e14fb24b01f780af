/*
 * Moves the display to a new time while the time controls are disabled. Routing is set to that
 * time and the tides are loaded before everything is placed, and the end handler enables the
 * controls again.
 */
#include "shell/CTThreadChangeTime.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

namespace {
const TListInteger kTimeControls = {
    UIControlsIndex::TimeEdit_TimeLocal, UIControlsIndex::Button_TimeNow,
    UIControlsIndex::Button_TimeRouting, UIControlsIndex::Button_TimeTrack};
}  // namespace

void TThreadChangeTime::SetTimeControlsEnabled(bool enabled) {
  TFormTools& tools = *ToolFactory.FormTools;
  SetRoutingButtonsEnabled(enabled);
  tools.SetEnabledThreadSafe(&DataFactory.UIControls, &kTimeControls, enabled);
  // The time-shift buttons have a registry of their own, so it is switched as a whole, without a
  // list of indexes.
  tools.SetEnabledThreadSafe(&DataFactory.UITimeShift, enabled);
}

void TThreadChangeTime::Execute() {
  SetTimeControlsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().SetRoutingInTime(RoutingFactory);
  ShellSteps().LoadTidesFromFile(PackageFactory, DataFactory);
  PlaceAtShownTime(*this);
}

void TThreadChangeTime::CustomOnTerminate() { SetTimeControlsEnabled(true); }

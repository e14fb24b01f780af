/*
 * Takes the synthetic current from the shown boat by clearing flags on its two cubes and setting
 * the current source to none. The dialog's controls stay disabled from the start of Execute until
 * CustomOnTerminate.
 */
#include "dialogs/CTThreadClearSynthCurrent.h"

#include "dialogs/CFormCurrentSynthetic.h"
#include "shell/CTMainJobTools.h"

void TThreadClearSynthCurrent::Execute() {
  SetCustomEnabled(TForm_CurrentSynthetic::BusyControls, false);
  SetRoutingButtonsEnabled(false);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  routing.SynthCurrentDataCube[Boat]->SetIsLoaded(false);
  routing.SynthCurrentCube[Boat]->SetIsApplied(false);
  routing.SynthCurrentCube[Boat]->SetIsActive(false);
  SetIndexCurrent(TCurrentSource::None);
}

void TThreadClearSynthCurrent::CustomOnTerminate() {
  SetCustomEnabled(TForm_CurrentSynthetic::BusyControls, true);
}

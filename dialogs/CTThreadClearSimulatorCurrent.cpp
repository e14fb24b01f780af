/*
 * Switches off the shown boat's measured current field and sets its current source to none. The
 * field stays in ListCurrentField; only its flags change, and CustomOnTerminate shows the applied
 * flag from there.
 */
#include "dialogs/CTThreadClearSimulatorCurrent.h"

#include <mutex>

#include "dialogs/CFormCurrentField.h"
#include "shell/CTMainJobTools.h"

void TThreadClearSimulatorCurrent::Execute() {
  SetCustomEnabled(TForm_CurrentField::BusyControls, false);
  BeginFieldChange();
  {
    // Both flags change under one lock, and the braces release it before SetIndexCurrent runs.
    std::lock_guard state(DataFactory.SharedStateLock);
    TSimulatorField& field = DataFactory.InterfaceCoachBoat.ListCurrentField.Items(Boat);
    field.IsActive = false;
    field.IsApplied = false;
  }
  SetIndexCurrent(TCurrentSource::None);
}

void TThreadClearSimulatorCurrent::CustomOnTerminate() {
  TForm_CurrentField::ShowApplied(
      UICustom, ToolFactory, DataFactory.InterfaceCoachBoat.ListCurrentField.Items(Boat).IsApplied);
  SetCustomEnabled(TForm_CurrentField::BusyControls, true);
}

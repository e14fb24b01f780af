/*
 * Builds the coach boats' current for the shown boat, interpolates it and makes it the boat's
 * source, with the controls disabled until the end handler runs.
 */
#include "dialogs/CTThreadApplySimulatorCurrent.h"

#include "dialogs/CFormCurrentField.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadApplySimulatorCurrent::Execute() {
  SetCustomEnabled(TForm_CurrentField::BusyControls, false);
  BeginFieldChange();
  PackageFactory.PackageMaps->BuildSimulatorCurrentCube(Boat, DataFactory);
  PackageFactory.PackageMaps->IntpSimulatorCurrent(Boat, DataFactory);
  SetIndexCurrent(TCurrentSource::CoachBoats);
  PlaceBoatsAtShownTime();
}

void TThreadApplySimulatorCurrent::CustomOnTerminate() {
  // Reads the applied mark of the field itself, so the dialog shows the outcome and not merely
  // that the job ran.
  TForm_CurrentField::ShowApplied(
      UICustom, ToolFactory, DataFactory.InterfaceCoachBoat.ListCurrentField.Items(Boat).IsApplied);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  SetCustomEnabled(TForm_CurrentField::BusyControls, true);
}

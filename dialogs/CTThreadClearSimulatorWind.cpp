/*
 * Switches off the coach boats' wind field for the shown boat and puts its static wind back.
 * Execute clears the flags, selects the static source, then rebuilds and interpolates the field;
 * CustomOnTerminate shows the result.
 */
#include "dialogs/CTThreadClearSimulatorWind.h"

#include "dialogs/CFormSimulatorWind.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadClearSimulatorWind::Execute() {
  SetCustomEnabled(TForm_SimulatorWind::JobControls, false);
  BeginFieldChange();
  TSimulatorField& field = DataFactory.InterfaceCoachBoat.ListWindField.Items(Boat);
  field.IsActive = false;
  field.IsApplied = false;
  SetIndexWind(TWindSource::TrueWind);
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  // Must follow BuildTrueWindCube, because the interpolation has to work on the rebuilt field.
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
}

void TThreadClearSimulatorWind::CustomOnTerminate() {
  TForm_SimulatorWind::ShowApplied(
      UICustom, ToolFactory, DataFactory.InterfaceCoachBoat.ListWindField.Items(Boat).IsApplied);
  SetCustomEnabled(TForm_SimulatorWind::JobControls, true);
}

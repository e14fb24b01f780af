/*
 * Carries changed tide tables through to the current fields: tides first, then the high-water
 * times, then the coach-boat data, whose currents are filtered and interpolated last.
 */
#include "dialogs/CTThreadLoadTides.h"

#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

void TThreadLoadTides::Execute() {
  BeginFieldChange();
  TShellSteps& steps = ShellSteps();
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllTides(PackageFactory, DataFactory);
  steps.RecalcTimeToHW(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.SetFilterCurrent(PackageFactory, DataFactory);
  PackageFactory.PackageMaps->IntpAllSimulatorCurrent(DataFactory);
}

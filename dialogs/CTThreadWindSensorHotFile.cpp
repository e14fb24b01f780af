/*
 * Runs its steps in a fixed order: routing is reset before the data changes, and interpolation
 * comes last so that it follows the reload.
 */
#include "dialogs/CTThreadWindSensorHotFile.h"

#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

void TThreadWindSensorHotFile::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().ResetRouting(RoutingFactory);
  PackageFactory.PackageMeasurement->ReadHotFileWind(UICustom, GridPosition, DataFactory);
  ShellSteps().LoadAllDataCoachBoats(PackageFactory, DataFactory);
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
}

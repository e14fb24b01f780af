/*
 * Brings the sensor's hot file through to the interpolated current fields.
 */
#include "dialogs/CTThreadCurrentSensorHotFile.h"

#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

void TThreadCurrentSensorHotFile::Execute() {
  SetRoutingButtonsEnabled(false);
  ReadHotFile();
}

// Each step uses the result of the one before: store, reloaded list, filtered list, fields.
// Changing the order would interpolate old measurements.
void TThreadCurrentSensorHotFile::ReadHotFile() {
  PackageFactory.PackageMeasurement->ReadHotFileCurrent(UICustom, GridPosition, DataFactory);
  ShellSteps().LoadListMeasuredCurrent(PackageFactory, DataFactory);
  ShellSteps().SetFilterCurrent(PackageFactory, DataFactory);
  PackageFactory.PackageMaps->IntpAllSimulatorCurrent(DataFactory);
}

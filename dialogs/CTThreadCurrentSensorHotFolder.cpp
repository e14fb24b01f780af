/*
 * Stores the hot folder's files, then reuses the inherited ReadHotFile.
 */
#include "dialogs/CTThreadCurrentSensorHotFolder.h"

#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"

void TThreadCurrentSensorHotFolder::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  // Cleared before the folder is read, so a change flagged afterwards is not wiped out.
  DataFactory.InterfaceMeasured.MeasuredCurrentChanged.store(false);
  PackageFactory.PackageMeasurement->ReadHotFolderCurrent(DataFactory);
  ReadHotFile();
}

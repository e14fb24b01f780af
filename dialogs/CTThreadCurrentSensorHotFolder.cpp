#include "dialogs/CTThreadCurrentSensorHotFolder.h"

#include <mutex>

#include "measurements/CTPackageMeasurement.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"

void TThreadCurrentSensorHotFolder::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  DataFactory.InterfaceMeasured.MeasuredCurrentChanged.store(false);
  PackageFactory.PackageMeasurement->ReadHotFolderCurrent(DataFactory);
  ReadHotFile();
}

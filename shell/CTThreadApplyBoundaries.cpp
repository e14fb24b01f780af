/*
 * Lays the chosen boundary, saves the boundary list and passes the outcome on for a message to the
 * user. The map settings are saved separately, in the end handler.
 */
#include "shell/CTThreadApplyBoundaries.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadApplyBoundaries::Execute() {
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  ShellSteps().SetBoundary(PackageFactory, DataFactory);
  SayWhyNotSaved(ToolFactory, DataFactory, DataFactory.InterfaceMap.MapListBoundary,
                 JobSteps().SaveListBoundary(PackageFactory, DataFactory.InterfaceMap));
}

void TThreadApplyBoundaries::CustomOnTerminate() {
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
}

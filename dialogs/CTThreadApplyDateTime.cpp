#include "dialogs/CTThreadApplyDateTime.h"

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

// Every boat's fields follow the new time, not only the shown boat's: a boat left at the old
// time would be routed in a wind of another hour.
void TThreadApplyDateTime::Execute() {
  SetRoutingButtonsEnabled(false);
  JobSteps().ResetRouting(RoutingFactory);
  DataFactory.InterfaceMeasured.MeasuredWindLine = 1;
  TShellSteps& steps = ShellSteps();
  steps.SaveSettings(ToolFactory, DataFactory);
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  ReloadTracks();
  JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
}

void TThreadApplyDateTime::CustomOnTerminate() {
  DataFactory.StoreDateTime();
  ToolFactory.FileTools->LoadSettings(DataFactory);
}

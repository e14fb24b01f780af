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
  // A file that cannot take the new time (a full disk, a read-only data folder) is said, not
  // raised: the tides, tracks and fields follow the time shown all the same.
  SaveSettingsOrSay(&TFileTools::SaveSettings, ToolFactory, DataFactory);
  TShellSteps& steps = ShellSteps();
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  ReloadTracks();
  JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
}

void TThreadApplyDateTime::CustomOnTerminate() {
  DataFactory.StoreDateTime();
  // The file's "DATE" is older than the applied time when the save above failed.
  ToolFactory.FileTools->LoadSettingsKeepingShownTime(DataFactory);
}

#include "dialogs/CTThreadLoadMapDesktop.h"

#include <mutex>

#include "measurements/CTPackageStripCharts.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

void TThreadLoadMapDesktop::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  TShellSteps& steps = ShellSteps();
  steps.LoadMapFromFile(PackageFactory, DataFactory);
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllTides(PackageFactory, DataFactory);
  steps.RecalcTimeToHW(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.SetStartBox(PackageFactory, DataFactory);
  ReloadTracks();
  steps.BuildTrueWindCubeAllBoats(PackageFactory, DataFactory);
  steps.IntpWindAllBoats(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
  PackageFactory.PackageMaps->ClearAllCurrent(DataFactory);
  LoadCourseSets();
  TPackageStripCharts::ResetPosition(DataFactory);
}

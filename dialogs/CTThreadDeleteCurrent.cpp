#include "dialogs/CTThreadDeleteCurrent.h"

#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

namespace {

// SetDeleteSelectedCurrent's mode: the index names a place in the filtered list.
constexpr int32_t kFromFilteredList = 0;

}  // namespace

void TThreadDeleteCurrent::Execute() {
  DisableControls();
  NotSaved =
      PackageFactory.PackageCoachBoat->SetDeleteSelectedCurrent(kFromFilteredList, DataFactory);
  TShellSteps& steps = ShellSteps();
  // Read again, a file the delete could not reach loaded nothing: the grid showed no row at all.
  if (NotSaved.empty()) steps.LoadListMeasuredCurrent(PackageFactory, DataFactory);
  steps.SetFilterCurrent(PackageFactory, DataFactory);
  PackageFactory.PackageMaps->IntpAllSimulatorCurrent(DataFactory);
}

void TThreadDeleteCurrent::CustomOnTerminate() {
  RefillGrid();
  EnableControlsAndCount();
}

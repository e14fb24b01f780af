#include "shell/CTTaskLoadData.h"

#include <utility>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageMeasurement.h"
#include "shell/CTShellControlLists.h"
#include "shell/CTShellSteps.h"
#include "shell/CTSuperTask.h"

namespace {

// Current measurements first, then the older measured-wind files of the same folder.
constexpr const char* kMigratedExtensions[] = {"msr", "msw"};

}  // namespace

void TTaskLoadData::EnableApp(bool enabled) {
  TFormTools& tools = *ToolFactory.FormTools;
  tools.SetEnabledThreadSafe(&DataFactory.UIExpander, enabled);
  tools.SetEnabledThreadSafe(&DataFactory.UIControls, &kMenusAndChart, enabled);
}

void TTaskLoadData::Execute() {
  try {
    LoadData();
  } catch (...) {
    LogTaskFailure();
  }
  // A window left disabled would accept nothing for the rest of the run.
  EnableApp(true);
  TShellSteps& steps = ShellSteps();
  try {
    steps.SyncAllOnDisplay(PackageFactory, DataFactory);
    steps.GetMigrationCourseAreas(PackageFactory, DataFactory);
  } catch (...) {
    LogTaskFailure();
  }
}

void TTaskLoadData::LoadData() {
  TShellSteps& steps = ShellSteps();
  steps.LoadCoachBoatIDs(ToolFactory, DataFactory.InterfaceSystem, DataFactory.InterfaceCloudMain);
  // Imports and the user's own file names need the key as soon as the coach boats are known.
  steps.SetAccountID(ToolFactory, DataFactory);
  // Only now is the key known that the older measurement files are to be named with; before
  // it every name would stay as it was.
  if (ToolFactory.FileTools->doMigration) {
    for (const char* ext : kMigratedExtensions) {
      steps.MigrateFileNames(ToolFactory, TPackageMeasurement::CurrentFolder, ext,
                             DataFactory.InterfaceSystem.AccountID);
    }
  }
  steps.LoadListCoachBoat(DataFactory.InterfaceCloudMain, DataFactory.InterfaceCoachBoat);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.BuildTrueWindCubeAllBoats(PackageFactory, DataFactory);
  steps.ApplyStoredGRIBWind(PackageFactory, DataFactory);
  steps.ApplyStoredGRIBCurrent(PackageFactory, DataFactory);
  steps.IntpWindAllBoats(PackageFactory, DataFactory.InterfaceRouting, DataFactory.InterfaceTime);
  steps.SetMigrationPolars(PackageFactory, DataFactory);
  TFormTools& tools = *ToolFactory.FormTools;
  TControlRegistry* controls = &DataFactory.UIControls;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const int32_t shownBoat = DataFactory.IndexBoat;
  steps.LoadListOfPolarsORC(PackageFactory, routing, shownBoat,
                            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsORC));
  steps.LoadListOfPolarsHIR(PackageFactory, routing, shownBoat,
                            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRP),
                            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRS));
  steps.LoadAllPolars(PackageFactory, routing);
}

ITask TTaskLoadData::CreateTask(ITask previous) {
  return TTask::Create([this, previous = std::move(previous)] {
    TTask::WaitForAll({previous});
    Execute();
  });
}

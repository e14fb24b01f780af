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
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  try {
    RunSteps({[&p, &d] { ShellSteps().SyncAllOnDisplay(p, d); },
              [&p, &d] { ShellSteps().GetMigrationCourseAreas(p, d); }});
  } catch (...) {
    LogTaskFailure();
  }
}

void TTaskLoadData::LoadData() {
  TToolFactory& t = ToolFactory;
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  TFormTools& tools = *ToolFactory.FormTools;
  TControlRegistry* controls = &DataFactory.UIControls;
  RunSteps({
      [&t, &d] { ShellSteps().LoadCoachBoatIDs(t, d); },
      // Imports and the user's own file names need the key as soon as the coach boats are known.
      [&t, &d] { ShellSteps().SetAccountID(t, d); },
      // Only now is the key known that the older measurement files are to be named with; before
      // it every name would stay as it was.
      [&t, &d] {
        if (!t.FileTools->doMigration) return;
        for (const char* ext : kMigratedExtensions) {
          ShellSteps().MigrateFileNames(t, TPackageMeasurement::CurrentFolder, ext,
                                        d.InterfaceSystem.AccountID);
        }
      },
      [&d] { ShellSteps().LoadListCoachBoat(d.InterfaceCloudMain, d.InterfaceCoachBoat); },
      [&p, &d] { ShellSteps().LoadAllDataCoachBoats(p, d); },
      [&p, &d] { ShellSteps().BuildTrueWindCubeAllBoats(p, d); },
      [&p, &d] { ShellSteps().ApplyStoredGRIBWind(p, d); },
      [&p, &d] { ShellSteps().ApplyStoredGRIBCurrent(p, d); },
      [&p, &d] { ShellSteps().IntpWindAllBoats(p, d.InterfaceRouting, d.InterfaceTime); },
      [&p, &d] { ShellSteps().SetMigrationPolars(p, d); },
      [&p, &d, &tools, controls] {
        TInterfaceRouting& routing = d.InterfaceRouting;
        const int32_t shownBoat = d.IndexBoat;
        ShellSteps().LoadListOfPolarsORC(
            p, routing, shownBoat,
            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsORC));
        ShellSteps().LoadListOfPolarsHIR(
            p, routing, shownBoat,
            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRP),
            tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRS));
      },
      [&p, &d] { ShellSteps().LoadAllPolars(p, d); },
  });
}

ITask TTaskLoadData::CreateTask(ITask previous) {
  return TTask::Create([this, previous = std::move(previous)] {
    TTask::WaitForAll({previous});
    Execute();
  });
}

#include "dialogs/CTThreadLoadMaps.h"

#include "data/CTFormTools.h"
#include "dialogs/CFormMaps.h"
#include "measurements/CTPackageStripCharts.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageWind.h"

TThreadLoadMaps::TThreadLoadMaps(std::string chartFile, TControlRegistry* uiCustom,
                                 TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                 TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      ChartFile(std::move(chartFile)) {}

// Without a chart name the job still leaves the chart as a new chart would be entered: the
// routing reset, the display switches back to their defaults and the chart's settings saved.
// A name that is no sound chart of the folder is refused by name before anything of the loaded
// chart changes: the settings would name it at the next start, and the window would show an
// empty chart under its name with the last chart's zone and declination.
void TThreadLoadMaps::Execute() {
  SetRoutingButtonsEnabled(false);
  JobSteps().ResetRouting(RoutingFactory);
  DataFactory.InterfaceMeasured.MeasuredWindLine = 1;
  TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
  coach.DisplayCurrentAll = true;
  coach.DisplayCurrentDay = false;
  coach.DisplayCurrentDayTime = false;
  coach.DisplayCurrentHWTime = false;
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  if (ChartFile.empty()) return;
  const std::string refusal = PackageFactory.PackageMaps->MapReader->WhyNotLoadable(ChartFile);
  if (!refusal.empty()) {
    ToolFactory.FormTools->SetMessage(UICustom, TForm_Maps::Message, refusal,
                                      TMessageKind::Refusal);
    return;
  }
  DataFactory.InterfaceMap.MapFileName = ChartFile;
  LoadChart();
  // The shown time the chart's zone held at the edge of the years is said where the chart was
  // chosen, not only in the main window's line behind the dialog.
  const std::string& held = PackageFactory.PackageMaps->ShownTimeHeld;
  if (!held.empty()) {
    ToolFactory.FormTools->SetMessage(UICustom, TForm_Maps::Message, held, TMessageKind::Refusal);
  }
}

void TThreadLoadMaps::LoadChart() {
  TShellSteps& steps = ShellSteps();
  steps.SaveSettings(ToolFactory, DataFactory);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  TInterfaceCoachBoat& coachBoat = DataFactory.InterfaceCoachBoat;
  PackageFactory.PackageWind->ResetCubes(routing, coachBoat);
  PackageFactory.PackageCurrent->ResetCubes(routing, coachBoat);
  LoadChartWithTides();
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.RecalcTimeToHW(PackageFactory, DataFactory);
  steps.SetStartBox(PackageFactory, DataFactory);
  ReloadTracks();
  RebuildTrueWinds();
  PackageFactory.PackageMaps->ClearAllCurrent(DataFactory);
  steps.SetBoatTracksAtTime(PackageFactory, DataFactory);
  steps.RunBowlineRouting(RoutingFactory);
  LoadCourseSets();
  steps.LoadAllPolars(PackageFactory, DataFactory);
  TPackageStripCharts::ResetPosition(DataFactory.InterfaceAnalytics);
}

void TThreadLoadMaps::CustomOnTerminate() {
  TForm_Maps::ShowMapSettings(UICustom, ToolFactory, DataFactory.InterfaceTime,
                              DataFactory.InterfaceMap);
}

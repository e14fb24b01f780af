/*
 * Reloads the chart and then its dependent data in a fixed order: chart and tides come first,
 * because the high-water times, tracks, winds and boat positions that follow are worked out for
 * that chart.
 */
#include "dialogs/CTThreadLoadMapDesktop.h"

#include "measurements/CTPackageStripCharts.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

void TThreadLoadMapDesktop::Execute() {
  SetRoutingButtonsEnabled(false);
  TShellSteps& steps = ShellSteps();
  LoadChartWithTides();
  steps.RecalcTimeToHW(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.SetStartBox(PackageFactory, DataFactory);
  ReloadTracks();
  RebuildTrueWinds();
  PlaceBoatsAtShownTime();
  PackageFactory.PackageMaps->ClearAllCurrent(DataFactory);
  LoadCourseSets();
  TPackageStripCharts::ResetPosition(DataFactory.InterfaceAnalytics);
}

/*
 * Filters the measured currents again and shows the result in the manager's grid. The constructor
 * empties the grid before the job runs, Execute ends chart edits, resets the routing, filters and
 * interpolates, and CustomOnTerminate refills the grid and gives the controls back.
 */
#include "dialogs/CTThreadManageCurrent.h"

#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

TThreadManageCurrent::TThreadManageCurrent(std::shared_ptr<const void> token,
                                           TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TManageCurrentJob(std::move(token), uiCustom, toolFactory, packageFactory, dataFactory,
                        routingFactory) {
  // A row count of 1 keeps just the header, so no rows of the previous filter stay visible while
  // the job works.
  SetGridRowCountThreadSafe(*toolFactory.FormTools, uiCustom, ManageCurrentIndex::TMSFMXGrid_Filter,
                            1);
}

void TThreadManageCurrent::Execute() {
  DisableControls();
  TShellSteps& steps = ShellSteps();
  steps.GestureOff(PackageFactory, DataFactory);
  steps.ResetRouting(RoutingFactory);
  steps.SetFilterCurrent(PackageFactory, DataFactory);
  PackageFactory.PackageMaps->IntpAllSimulatorCurrent(DataFactory);
}

void TThreadManageCurrent::CustomOnTerminate() {
  RefillGrid();
  EnableControlsAndCount();
}

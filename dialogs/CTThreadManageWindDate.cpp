/*
 * Loads the data of a newly chosen day and brings the whole wind manager up to date with it. The
 * constructor cuts both grids to their headers; Execute resets the display state, loads tides,
 * coach boats and tracks, then interpolates the fields and places the boats. CustomOnTerminate
 * copies the shared state into the dialog. Both methods touch that state under SharedStateLock.
 */
#include "dialogs/CTThreadManageWindDate.h"

#include <mutex>

#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

using namespace ManageWindIndex;

TThreadManageWindDate::TThreadManageWindDate(std::shared_ptr<const void> token,
                                             TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                             TPackageFactory& packageFactory,
                                             TDataFactory& dataFactory,
                                             TRoutingFactory& routingFactory)
    : TManageWindJob(std::move(token), uiCustom, toolFactory, packageFactory, dataFactory,
                     routingFactory) {
  for (int32_t grid : {TMSFMXGrid_Filter, TMSFMXGrid_CoachBoats}) {
    SetGridRowCountThreadSafe(*toolFactory.FormTools, uiCustom, grid, 1);
  }
}

void TThreadManageWindDate::Execute() {
  DisableControls();
  TShellSteps& steps = ShellSteps();
  steps.GestureOff(PackageFactory, DataFactory);
  steps.ResetRouting(RoutingFactory);
  {
    // The lock covers just these assignments and is released before the long loading steps below.
    std::lock_guard state(DataFactory.SharedStateLock);
    TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
    // The list may hold other coach boats for the new day, so an index kept from the old day could
    // point at the wrong boat or past the end.
    coach.ListCoachBoat.Index = 0;
    coach.DisplayWindBarbs = true;
    coach.DisplayCoachBoats = true;
    // Marks the filtered tracks as out of date before LoadFilteredListTracks runs below.
    DataFactory.InterfaceTracks.FilterValid = false;
  }
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllDataCoachBoats(PackageFactory, DataFactory);
  steps.LoadFilteredListTracks(PackageFactory, DataFactory);
  // Fields are interpolated before the boats are placed and the bowline routing runs, so both
  // follow the new day's data.
  JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  steps.SetBoatTracksAtTime(PackageFactory, DataFactory);
  steps.RunBowlineRouting(RoutingFactory);
}

void TThreadManageWindDate::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  {
    std::lock_guard guard(DataFactory.SharedStateLock);
    TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
    TListCoachBoat& boats = coach.ListCoachBoat;
    SetCheckBoxChecked(tools, UICustom, CheckBox_DataFrom, coach.DisplayWindFrom);
    SetTimeEdit(tools, UICustom, TimeEdit_DataFrom, coach.DisplayTimeFrom);
    SetCheckBoxChecked(tools, UICustom, CheckBox_DataTo, coach.DisplayWindTo);
    SetTimeEdit(tools, UICustom, TimeEdit_DataTo, coach.DisplayTimeTo);
    SetTabControlTabsWind(tools, UICustom, TabControl_Data, boats);
    // The tabs are rebuilt first, then the index is read back from the tab control's tag. The grid
    // and the hide check box below therefore describe the tab on show, even if it differs from the
    // 0 set in Execute.
    boats.Index = GetTabControlTag(tools, UICustom, TabControl_Data);
    SetGridListFilterCoachBoat(tools, UICustom, TMSFMXGrid_CoachBoats, boats);
    SetCheckBoxChecked(tools, UICustom, CheckBox_Barbs, coach.DisplayWindBarbs);
    SetCheckBoxChecked(tools, UICustom, CheckBox_Boats, coach.DisplayCoachBoats);
    SetCheckBoxChecked(tools, UICustom, CheckBox_HideWind, boats.GetHideWind(boats.Index));
  }
  // Called after the block has released the lock, with the boat index already matching the tab.
  ShowSamplesAndEnable();
}

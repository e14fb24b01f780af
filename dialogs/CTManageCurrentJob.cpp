/*
 * Carries the measured-current manager's jobs through their common frame. The constructor notes
 * the grid's place, DisableControls turns the controls off, and RefillGrid and
 * EnableControlsAndCount bring the grid, the count and the messages up to date. The last two read
 * the shared coach-boat data under SharedStateLock.
 */
#include "dialogs/CTManageCurrentJob.h"

#include <mutex>
#include <string>

#include "core/CTFileLines.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTPackageFactory.h"

namespace {

using namespace ManageCurrentIndex;

// Collects a closed range of the enum, positions 2 to 23, which makes 22 entries. A control
// inserted between CheckBox_Control and Edit_Dir joins by itself, while the grid, the count label
// and Edit_Sync stay outside.
TListInteger ManagedControls() {
  TListInteger indexes;
  for (int32_t index = CheckBox_Control; index <= Edit_Dir; ++index) indexes.push_back(index);
  return indexes;
}

}  // namespace

// Both rows are read in the initializer list, before the job can run, so that RefillGrid can later
// restore the user's place in the grid.
TManageCurrentJob::TManageCurrentJob(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                                     TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                     TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TTrackedDialogJob(std::move(token), uiCustom, toolFactory, packageFactory, dataFactory,
                        routingFactory),
      TopRow(GetGridTopRow(*toolFactory.FormTools, uiCustom, TMSFMXGrid_Filter)),
      SelectedRow(GetGridRowSelected(*toolFactory.FormTools, uiCustom, TMSFMXGrid_Filter)) {}

// Takes no lock itself; EnableControlsAndCount calls it while holding SharedStateLock.
std::string TManageCurrentJob::CountText(const TInterfaceCoachBoat& coach) {
  const TListCoachBoat& boats = coach.ListCoachBoat;
  return "Count=" +
         std::to_string(boats.GetCountDataI(TListCoachBoat::kSourceCurrent, boats.Index));
}

void TManageCurrentJob::DisableControls() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(ManagedControls(), false);
}

void TManageCurrentJob::EnableControlsAndCount() {
  SetCustomEnabled(ManagedControls(), true);
  TFormTools& tools = *ToolFactory.FormTools;
  const std::string said =
      JoinNotes(NotSaved, PackageFactory.PackageCoachBoat->SkippedCurrentLines(DataFactory));
  // With nothing to report, the message line keeps the text it already shows.
  if (!said.empty()) tools.SetMessage(UICustom, Edit_Sync, said, TMessageKind::Refusal);
  std::lock_guard guard(DataFactory.SharedStateLock);
  SetLabel(tools, UICustom, Label_Count, CountText(DataFactory.InterfaceCoachBoat));
}

void TManageCurrentJob::RefillGrid() {
  // The lock spans the whole fill, so writers that take it cannot change the list or the units
  // halfway.
  std::lock_guard guard(DataFactory.SharedStateLock);
  const TInterfaceSystem& system = DataFactory.InterfaceSystem;
  SetGridListFilterCurrent(*ToolFactory.FormTools, UICustom, TMSFMXGrid_Filter, GridRows, TopRow,
                           SelectedRow, DataFactory.InterfaceTime.TimeZone, system.IndexUnit,
                           system.IndexDefAngle, DataFactory.InterfaceCoachBoat.ListCoachBoat);
}

/*
 * Applies the track filter in two halves: Execute disables the dialog's controls and recomputes
 * tracks, boats and bowline routing, and CustomOnTerminate gives the controls back and shows the
 * result. ShowManageTracksAtEnd is the part of that ending shared with other track manager jobs.
 */
#include "shell/CTThreadManageFilterTracks.h"

#include <algorithm>
#include <mutex>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTToolFactory.h"
#include "shell/CTShellSteps.h"

namespace {

using namespace ManageTracksIndex;

// Rows of the track grid shown at once.
constexpr int32_t kTrackGridRows = 21;

}  // namespace

TListInteger ManageTracksControls() {
  TListInteger indexes;
  // ControlCount closes the enum, so the list runs from 0 to 16 and a control added before it is
  // included by itself.
  for (int32_t index = 0; index < ControlCount; ++index) indexes.push_back(index);
  return indexes;
}

void ShowManageTracksAtEnd(TSuperThreadUI& job) {
  TFormTools& tools = *job.ToolFactory.FormTools;
  TListInteger controls = ManageTracksControls();
  // Left out here because its state depends on two flags, read under the lock below.
  std::erase(controls, Button_SetTime);
  tools.SetEnabledThreadSafe(job.UICustom, &controls, true);
  // Held to the end of the function, so the flags and the track list stay under the lock while the
  // grid is filled.
  std::lock_guard guard(job.DataFactory.SharedStateLock);
  const TInterfaceTracks& tracks = job.DataFactory.InterfaceTracks;
  const TListInteger setTime = {Button_SetTime};
  tools.SetEnabledThreadSafe(job.UICustom, &setTime,
                             tracks.FilterStartBox && tracks.FilterSyncStartBox);
  SetGridAsListTrackThreadSafe(tools, job.UICustom, TMSFMXGrid_Filter, kTrackGridRows,
                               tracks.FilterListTrack);
}

void TThreadManageFilterTracks::Execute() {
  const TListInteger controls = ManageTracksControls();
  ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, &controls, false);
  TShellSteps& steps = ShellSteps();
  steps.ResetRouting(RoutingFactory);
  steps.GestureOff(PackageFactory, DataFactory);
  steps.SetStartBox(PackageFactory, DataFactory);
  steps.LoadFilteredListTracks(PackageFactory, DataFactory);
  steps.SetBoatRoutingAtTime(PackageFactory, DataFactory);
  steps.SetBoatTracksAtTime(PackageFactory, DataFactory);
  steps.RunBowlineRouting(RoutingFactory);
}

void TThreadManageFilterTracks::CustomOnTerminate() {
  ShowManageTracksAtEnd(*this);
  TFormTools& tools = *ToolFactory.FormTools;
  // Must come after ShowManageTracksAtEnd, which takes and releases the same mutex itself.
  std::lock_guard guard(DataFactory.SharedStateLock);
  const TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  // Only the two tracking layouts have a start box.
  const TListInteger startBox = {CheckBox_StartBox};
  // That call has just enabled this box with the others, so this one has to follow it to disable
  // the box for other courses.
  tools.SetEnabledThreadSafe(UICustom, &startBox,
                             IsSpecialCourse(DataFactory.InterfaceCourse.CourseType));
  // The items go in before the index that selects among them.
  SetComboBoxItems(tools, UICustom, ComboBox_Class, tracks.FilterListClass);
  SetComboBoxItemIndex(tools, UICustom, ComboBox_Class, tracks.FilterClass);
}

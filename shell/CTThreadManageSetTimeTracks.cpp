/*
 * Takes tides, coach boats, filtered tracks and fields again at the shown time, then places the
 * boats and reruns the bowline routing. It shares its control list and its ending with the track
 * filter job.
 */
#include "shell/CTThreadManageSetTimeTracks.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"
#include "shell/CTThreadManageFilterTracks.h"

void TThreadManageSetTimeTracks::Execute() {
  const TListInteger controls = ManageTracksControls();
  ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, &controls, false);
  TShellSteps& shell = ShellSteps();
  shell.GestureOff(PackageFactory, DataFactory);
  shell.LoadTidesFromFile(PackageFactory, DataFactory);
  shell.GetCoachBoatsAtTime(PackageFactory, DataFactory, kCoachBoatsShownTime,
                            DataFactory.InterfaceTime.DateTimeLOC);
  // Cleared before the load below, so the filtered list from the earlier time no longer counts as
  // valid.
  DataFactory.InterfaceTracks.FilterValid = false;
  shell.LoadFilteredListTracks(PackageFactory, DataFactory);
  JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  shell.SetBoatRoutingAtTime(PackageFactory, DataFactory);
  shell.SetBoatTracksAtTime(PackageFactory, DataFactory);
  JobSteps().RunBowlineRouting(RoutingFactory);
}

// Enables the controls that Execute disabled.
void TThreadManageSetTimeTracks::CustomOnTerminate() { ShowManageTracksAtEnd(*this); }

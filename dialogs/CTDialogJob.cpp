/*
 * Gives dialog jobs their shared sequences by chaining the shell's steps. No step's return value
 * is used: what one leaves for the next sits in the factories they are handed, so the order of
 * calls within a method matters. The shared flag and wind index written here are set under
 * SharedStateLock.
 */
#include "dialogs/CTDialogJob.h"

#include <mutex>

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTShellSteps.h"

// Boat is a const copy of IndexBoat, so the job keeps its boat even if another one is shown before
// it ends.
TDialogJob::TDialogJob(TControlRegistry* uiCustom, TToolFactory& toolFactory,
                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                       TRoutingFactory& routingFactory)
    : TSuperThreadUI(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      Boat(dataFactory.IndexBoat) {}

void TDialogJob::PlaceBoatsAtShownTime() {
  ShellSteps().SetBoatRoutingAtTime(PackageFactory, DataFactory);
  ShellSteps().SetBoatTracksAtTime(PackageFactory, DataFactory);
  ShellSteps().RunBowlineRouting(RoutingFactory);
}

void TDialogJob::LoadChartWithTides() {
  TShellSteps& steps = ShellSteps();
  // The map comes first, since the tide steps work for the chart just loaded.
  steps.LoadMapFromFile(PackageFactory, DataFactory);
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.LoadAllTides(PackageFactory, DataFactory);
}

void TDialogJob::RebuildTrueWinds() {
  ShellSteps().BuildTrueWindCubeAllBoats(PackageFactory, DataFactory);
  // Interpolating at the shown time needs the wind fields built just before.
  ShellSteps().IntpWindAllBoats(PackageFactory, DataFactory.InterfaceRouting,
                                DataFactory.InterfaceTime);
}

void TDialogJob::ReloadTracks() {
  {
    // The flag is cleared before the load so that the tracks are filtered afresh. The scope ends
    // here so that the lock is not held across the load.
    std::lock_guard guard(DataFactory.SharedStateLock);
    DataFactory.InterfaceTracks.FilterValid = false;
  }
  ShellSteps().LoadFilteredListTracks(PackageFactory, DataFactory);
}

void TDialogJob::LoadCourseSets() {
  TShellSteps& steps = ShellSteps();
  // The list of sets is loaded before the active set, for course areas and then for boundaries.
  // SetBoundary runs last because it rebuilds from the boundary set just loaded.
  steps.LoadListOfListCourseArea(PackageFactory, DataFactory);
  steps.LoadListCourseArea(PackageFactory, DataFactory);
  steps.LoadListOfListBoundary(PackageFactory, DataFactory);
  steps.LoadListBoundary(PackageFactory, DataFactory);
  steps.SetBoundary(PackageFactory, DataFactory);
}

void TDialogJob::SetIndexWind(TWindSource source) {
  std::lock_guard guard(DataFactory.SharedStateLock);
  DataFactory.InterfaceRouting.IndexWind[static_cast<size_t>(Boat)] = SourceCode(source);
}

void TDialogJob::SetCustomEnabled(const TListInteger& positions, bool enabled) {
  ToolFactory.FormTools->SetEnabledThreadSafe(UICustom, &positions, enabled);
}

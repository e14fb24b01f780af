/*
 * Lays out the loading of the chart desktop as three step lists, run as tasks between a preparing
 * and a finalizing one. The steps are lambdas that hold references to the package and data
 * factories, so both must outlive the tasks. Execute creates the whole chain before it starts any
 * of it.
 */
#include "shell/CTTaskLoadMapDesktop.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

namespace {

// Slots 0 and 4 belong to the prepare and finalize tasks, which leaves 1 to 3 for the step lists
// below.
constexpr int32_t kSlotCount = 5;
constexpr int32_t kSlotMapDesktop = 1;
constexpr int32_t kSlotTides = 2;
constexpr int32_t kSlotTracks = 3;

}  // namespace

void TTaskLoadMapDesktop::Execute() {
  CreateTasks(kSlotCount);
  CreateTaskPrepare();
  CreateTaskLoadMapDesktop();
  CreateTaskLoadTides();
  CreateTaskLoadTracks();
  CreateTaskFinalize();
  StartTasks();
}

void TTaskLoadMapDesktop::CreateTaskLoadMapDesktop() {
  // References to the factories themselves, so the captures stay valid when a step runs after this
  // method has returned.
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  CreateTaskDomain(kSlotMapDesktop, {[&p, &d] { ShellSteps().LoadRegions(p, d.InterfaceMap); },
                                     [&p, &d] { ShellSteps().LoadMapFromFile(p, d); },
                                     [&p, &d] { ShellSteps().LoadListOfListCourseArea(p, d); },
                                     [&p, &d] { ShellSteps().LoadListCourseArea(p, d); },
                                     [&p, &d] { ShellSteps().LoadListOfListBoundary(p, d); },
                                     [&p, &d] { ShellSteps().LoadListBoundary(p, d); },
                                     [&p, &d] { ShellSteps().SetBoundary(p, d); },
                                     [&p, &d] { ShellSteps().QueueAllOnDisplay(p, d); }});
}

void TTaskLoadMapDesktop::CreateTaskLoadTides() {
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  CreateTaskDomain(kSlotTides, {[&p, &d] { ShellSteps().LoadTidesFromFile(p, d); },
                                [&p, &d] { ShellSteps().SetFilterCurrent(p, d); },
                                [&p, &d] { ShellSteps().LoadAllTides(p, d); },
                                [&p, &d] { ShellSteps().RecalcTimeToHW(p, d); }});
}

void TTaskLoadMapDesktop::CreateTaskLoadTracks() {
  TPackageFactory& p = PackageFactory;
  TDataFactory& d = DataFactory;
  CreateTaskDomain(
      kSlotTracks,
      {[&p] { ShellSteps().TrackMigration(p); },
       [&p, &d] {
         // DateTimeLOC is read when the step runs, not when the list is built.
         ShellSteps().GetCoachBoatsAtTime(p, d, kCoachBoatsShownTime, d.InterfaceTime.DateTimeLOC);
       },
       [&p, &d] { ShellSteps().SetStartBox(p, d); }, [&p, &d] { ShellSteps().SetBoundary(p, d); },
       [&d] {
         // The guard ends with this step, so the track load after it starts without the lock held
         // by this step.
         std::lock_guard guard(d.SharedStateLock);
         d.InterfaceTracks.FilterValid = false;
       },
       [&p, &d] { ShellSteps().LoadFilteredListTracks(p, d); },
       [&p, &d] { ShellSteps().SetBoatTracksAtTime(p, d); }});
}

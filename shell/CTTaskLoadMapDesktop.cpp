#include "shell/CTTaskLoadMapDesktop.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

namespace {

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
  CreateTaskDomain(kSlotMapDesktop, [this] {
    TShellSteps& steps = ShellSteps();
    steps.LoadRegions(PackageFactory, DataFactory.InterfaceMap);
    steps.LoadMapFromFile(PackageFactory, DataFactory);
    steps.LoadListOfListCourseArea(PackageFactory, DataFactory);
    steps.LoadListCourseArea(PackageFactory, DataFactory);
    steps.LoadListOfListBoundary(PackageFactory, DataFactory);
    steps.LoadListBoundary(PackageFactory, DataFactory);
    steps.SetBoundary(PackageFactory, DataFactory);
    steps.QueueAllOnDisplay(PackageFactory, DataFactory);
  });
}

void TTaskLoadMapDesktop::CreateTaskLoadTides() {
  CreateTaskDomain(kSlotTides, [this] {
    TShellSteps& steps = ShellSteps();
    steps.LoadTidesFromFile(PackageFactory, DataFactory);
    steps.SetFilterCurrent(PackageFactory, DataFactory);
    steps.LoadAllTides(PackageFactory, DataFactory);
    steps.RecalcTimeToHW(PackageFactory, DataFactory);
  });
}

void TTaskLoadMapDesktop::CreateTaskLoadTracks() {
  CreateTaskDomain(kSlotTracks, [this] {
    TShellSteps& steps = ShellSteps();
    steps.TrackMigration(PackageFactory);
    steps.GetCoachBoatsAtTime(PackageFactory, DataFactory, kCoachBoatsShownTime,
                              DataFactory.InterfaceTime.DateTimeLOC);
    steps.SetStartBox(PackageFactory, DataFactory);
    steps.SetBoundary(PackageFactory, DataFactory);
    {
      std::lock_guard guard(DataFactory.SharedStateLock);
      DataFactory.InterfaceTracks.FilterValid = false;
    }
    steps.LoadFilteredListTracks(PackageFactory, DataFactory);
    steps.SetBoatTracksAtTime(PackageFactory, DataFactory);
  });
}

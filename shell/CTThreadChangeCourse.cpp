/*
 * Rebuilds the course from its stored settings, then renews what depends on it: tracks, cubes,
 * boats at the shown time and the bowline routing. Old routing and course data are reset first, so
 * that the new course does not start from them.
 */
#include "shell/CTThreadChangeCourse.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeCourse::Execute() {
  SetRoutingButtonsEnabled(false);
  TShellSteps& shell = ShellSteps();
  TJobSteps& steps = JobSteps();
  shell.GestureOff(PackageFactory, DataFactory);
  steps.ResetRouting(RoutingFactory);
  steps.ResetCourseData(PackageFactory, DataFactory);
  steps.LoadSettingsCourse(ToolFactory, DataFactory);
  steps.GetCourseBySettings(PackageFactory, DataFactory);
  steps.SetPreViewCourseMarks(PackageFactory, DataFactory);
  steps.GetCourseTracks(PackageFactory, DataFactory);
  steps.SaveSettingsCourse(ToolFactory, DataFactory);
  if (IsOpenWaters(DataFactory.InterfaceMap))
    steps.CheckCourseOpenWaters(PackageFactory, DataFactory);
  steps.IntpAllCubes(PackageFactory, DataFactory);
  // The former leg number need not exist in the new course.
  DataFactory.IndexLeg = 0;
  // Marks the filtered list as stale before the load that follows.
  DataFactory.InterfaceTracks.FilterValid = false;
  shell.LoadFilteredListTracks(PackageFactory, DataFactory);
  steps.SetListBoatRoutingAtTime(PackageFactory, DataFactory);
  shell.SetBoatRoutingAtTime(PackageFactory, DataFactory);
  shell.SetBoatTracksAtTime(PackageFactory, DataFactory);
  steps.RunBowlineRouting(RoutingFactory);
}

void TThreadChangeCourse::CustomOnTerminate() { ShowLeg(*this); }

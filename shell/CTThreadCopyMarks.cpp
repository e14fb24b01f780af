#include "shell/CTThreadCopyMarks.h"

#include "data/CTDataFactory.h"
#include "platform/rtl/ListIndex.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

/// The marks whose positions go to the other layouts: mark 8 and the finish mark (11, or 2 in
/// the special beat and run layouts).
constexpr int32_t kMark8 = 8;
constexpr int32_t kMark11 = 11;
constexpr int32_t kMark2 = 2;
/// Course layouts 1..6 in the order they are visited; 0 (way points) has no such marks.
constexpr int32_t kFirstLayout = 1;
constexpr int32_t kLastLayout = 6;
constexpr int32_t kSpecialBeat = 1;
constexpr int32_t kSpecialRun = 2;

}  // namespace

void TThreadCopyMarks::Execute() {
  FormDisableUI();
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  const int32_t shownType = course.CourseType;
  if (shownType == 0) return;
  TJobSteps& steps = JobSteps();
  steps.SaveSettingsCourse(ToolFactory, DataFactory);
  const TListTextItem& buoys = DataFactory.InterfaceMap.MapListBuoys;
  const TMinutes position8 = ItemAt(buoys, kMark8).Position;
  const TMinutes position11 = ItemAt(buoys, kMark11).Position;
  for (int32_t type = kFirstLayout; type <= kLastLayout; ++type) {
    if (type != shownType) ChangeCourse(type, position8, position11);
  }
  course.CourseType = shownType;
  steps.ResetCourseData(PackageFactory, DataFactory);
  steps.LoadSettingsCourse(ToolFactory, DataFactory);
  steps.SetPreViewCourseMarks(PackageFactory, DataFactory);
  steps.GetCourseBySettings(PackageFactory, DataFactory);
  steps.GetCourseTracks(PackageFactory, DataFactory);
}

void TThreadCopyMarks::CustomOnTerminate() { FormEnableUI(); }

void TThreadCopyMarks::ChangeCourse(int32_t courseType, const TMinutes& position8,
                                    const TMinutes& position11) {
  DataFactory.InterfaceCourse.CourseType = courseType;
  TJobSteps& steps = JobSteps();
  steps.ResetCourseData(PackageFactory, DataFactory);
  steps.LoadSettingsCourse(ToolFactory, DataFactory);
  MoveMark(kMark8, position8);
  const bool special = courseType == kSpecialBeat || courseType == kSpecialRun;
  MoveMark(special ? kMark2 : kMark11, position11);
  steps.SaveSettingsCourse(ToolFactory, DataFactory);
}

// The mark put back is the one that was moved: remembering one mark and restoring it after
// another was refused would leave the refused one half-moved.
void TThreadCopyMarks::MoveMark(int32_t index, const TMinutes& position) {
  TJobSteps& steps = JobSteps();
  steps.StorePosition(PackageFactory, DataFactory.InterfaceMap, index);
  if (!steps.GetSettingsByMarkPositions(PackageFactory, DataFactory, index, position)) {
    steps.RestorePosition(PackageFactory, DataFactory.InterfaceMap, index);
  }
}

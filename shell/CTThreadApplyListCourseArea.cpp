/*
 * Saves the course-area list with the routing buttons disabled and passes the outcome on for a
 * message to the user. The map settings follow in the end handler.
 */
#include "shell/CTThreadApplyListCourseArea.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadApplyListCourseArea::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  SayWhyNotSaved(ToolFactory, DataFactory, DataFactory.InterfaceCourse.ListCourseArea,
                 JobSteps().SaveListCourseArea(PackageFactory, DataFactory.InterfaceCourse));
}

void TThreadApplyListCourseArea::CustomOnTerminate() {
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
}

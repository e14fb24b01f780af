/*
 * Opens a field change, then has the job steps turn the course to the wind.
 */
#include "shell/CTThreadLinkCourseToWind.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"

void TThreadLinkCourseToWind::Execute() {
  BeginFieldChange();
  JobSteps().SetLinkCourseToWind(PackageFactory, DataFactory);
}

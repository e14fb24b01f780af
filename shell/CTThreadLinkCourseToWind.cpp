#include "shell/CTThreadLinkCourseToWind.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"

void TThreadLinkCourseToWind::Execute() {
  std::lock_guard guard(ThreadCS);
  BeginFieldChange();
  JobSteps().SetLinkCourseToWind(PackageFactory, DataFactory);
}

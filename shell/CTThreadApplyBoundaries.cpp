#include "shell/CTThreadApplyBoundaries.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadApplyBoundaries::Execute() {
  std::lock_guard guard(ThreadCS);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  ShellSteps().SetBoundary(PackageFactory, DataFactory);
  JobSteps().SaveListBoundary(PackageFactory, DataFactory);
}

void TThreadApplyBoundaries::CustomOnTerminate() {
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
}

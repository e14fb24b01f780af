#include "shell/CTThreadChangeCurrent.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
  ShellSteps().IntpCurrent(PackageFactory, DataFactory);
}

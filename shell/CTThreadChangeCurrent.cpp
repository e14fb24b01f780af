#include "shell/CTThreadChangeCurrent.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  BeginFieldChange();
  ShellSteps().IntpCurrent(PackageFactory, DataFactory);
}

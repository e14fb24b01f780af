#include "shell/CTThreadCopyWind.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"

void TThreadCopyWind::Execute() {
  std::lock_guard guard(ThreadCS);
  if (DataFactory.InterfaceRouting.IndexWind[ShownBoat(DataFactory)] != kWindStatic) return;
  BeginCopyToOtherBoats(*this);
  JobSteps().CopyTrueWindCube(PackageFactory, DataFactory);
}

void TThreadCopyWind::CustomOnTerminate() { FormEnableUI(); }

#include "shell/CTThreadCopyModelCurrent.h"

#include <mutex>

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyModelCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexCurrent[shown] != kCurrentModel) return;
  BeginCopyToOtherBoats(*this);
  SetRoutingButtonsEnabled(false);
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexCurrent[b] = kCurrentModel;
    cubes.AssignTo(*r.ModelCurrentDataCube[shown], *r.ModelCurrentDataCube[b]);
    cubes.AssignTo(*r.ModelCurrentCube[shown], *r.ModelCurrentCube[b]);
    r.ModelCurrentFileName[b] = r.ModelCurrentFileName[shown];
    r.ModelCurrentGrid[b] = r.ModelCurrentGrid[shown];
    r.ModelCurrentTimeShift[b] = r.ModelCurrentTimeShift[shown];
    r.ModelCurrentSpeedChange[b] = r.ModelCurrentSpeedChange[shown];
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::ModelCurrent, other, DataFactory);
    r.ModelCurrentDataCube[b]->SetIsActive(true);
    r.ModelCurrentDataCube[b]->SetIsApplied(true);
  }
}

void TThreadCopyModelCurrent::CustomOnTerminate() { FormEnableUI(); }

#include "shell/CTThreadCopyGRIBCurrent.h"

#include <mutex>

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyGRIBCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexCurrent[shown] != kCurrentGRIB) return;
  BeginCopyToOtherBoats(*this);
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexCurrent[b] = kCurrentGRIB;
    cubes.AssignTo(*r.GRIBCurrentDataCube[shown], *r.GRIBCurrentDataCube[b]);
    cubes.AssignTo(*r.GRIBCurrentCube[shown], *r.GRIBCurrentCube[b]);
    r.GRIBCurrentFileName[b] = r.GRIBCurrentFileName[shown];
    r.GRIBCurrentGrid[b] = r.GRIBCurrentGrid[shown];
    r.GRIBCurrentTimeShift[b] = r.GRIBCurrentTimeShift[shown];
    r.GRIBCurrentSpeedChange[b] = r.GRIBCurrentSpeedChange[shown];
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::GRIBCurrent, other, DataFactory);
  }
}

void TThreadCopyGRIBCurrent::CustomOnTerminate() { FormEnableUI(); }

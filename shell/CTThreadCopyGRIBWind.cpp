#include "shell/CTThreadCopyGRIBWind.h"

#include <mutex>

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyGRIBWind::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexWind[shown] != kWindGRIB) return;
  BeginCopyToOtherBoats(*this);
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexWind[b] = kWindGRIB;
    cubes.AssignTo(*r.GRIBWindDataCube[shown], *r.GRIBWindDataCube[b]);
    cubes.AssignTo(*r.GRIBWindCube[shown], *r.GRIBWindCube[b]);
    r.GRIBWindGrid[b] = r.GRIBWindGrid[shown];
    r.GRIBWindFileName[b] = r.GRIBWindFileName[shown];
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::GRIBWind, other, DataFactory);
  }
}

void TThreadCopyGRIBWind::CustomOnTerminate() { FormEnableUI(); }

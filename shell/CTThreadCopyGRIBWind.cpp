/*
 * Gives the other boats the shown boat's GRIB wind once the opening check has accepted the source.
 * Both cubes are copied by content, and each boat keeps its own cube objects.
 */
#include "shell/CTThreadCopyGRIBWind.h"

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyGRIBWind::Execute() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  if (!BeginCopyOfSource(*this, TWindSource::GRIB)) return;
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  CopySourceToOtherBoats(*this, TWindSource::GRIB, TFieldSource::GRIBWind,
                         [&](size_t shown, size_t b) {
                           cubes.AssignTo(*r.GRIBWindDataCube[shown], *r.GRIBWindDataCube[b]);
                           cubes.AssignTo(*r.GRIBWindCube[shown], *r.GRIBWindCube[b]);
                           // Grid and file name describe the cubes just copied; leaving them out
                           // would pair new wind with the boat's former description.
                           r.GRIBWindGrid[b] = r.GRIBWindGrid[shown];
                           r.GRIBWindFileName[b] = r.GRIBWindFileName[shown];
                         });
}

void TThreadCopyGRIBWind::CustomOnTerminate() { FormEnableUI(); }

/*
 * Gives the other boats the shown boat's GRIB current, one target boat per call of the callback.
 * If the opening check refuses, Execute returns before any cube is touched.
 */
#include "shell/CTThreadCopyGRIBCurrent.h"

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyGRIBCurrent::Execute() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  if (!BeginCopyOfSource(*this, TCurrentSource::GRIB)) return;
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  CopySourceToOtherBoats(*this, TCurrentSource::GRIB, TFieldSource::GRIBCurrent,
                         [&](size_t shown, size_t b) {
                           // The source comes first and the target second: with shown 1 and b 2,
                           // the cubes of entry 2 take the content of entry 1.
                           cubes.AssignTo(*r.GRIBCurrentDataCube[shown], *r.GRIBCurrentDataCube[b]);
                           cubes.AssignTo(*r.GRIBCurrentCube[shown], *r.GRIBCurrentCube[b]);
                           // The file name, grid, time shift and speed change go along, so that
                           // they keep matching the copied cubes.
                           r.GRIBCurrentFileName[b] = r.GRIBCurrentFileName[shown];
                           r.GRIBCurrentGrid[b] = r.GRIBCurrentGrid[shown];
                           r.GRIBCurrentTimeShift[b] = r.GRIBCurrentTimeShift[shown];
                           r.GRIBCurrentSpeedChange[b] = r.GRIBCurrentSpeedChange[shown];
                         });
}

void TThreadCopyGRIBCurrent::CustomOnTerminate() { FormEnableUI(); }

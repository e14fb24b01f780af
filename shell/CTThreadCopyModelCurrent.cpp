/*
 * Gives the other boats the shown boat's tidal-model current: two cubes and the values that
 * describe them. The source is checked before the routing buttons are disabled, so a refused copy
 * does not reach that step.
 */
#include "shell/CTThreadCopyModelCurrent.h"

#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyModelCurrent::Execute() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  if (!BeginCopyOfSource(*this, TCurrentSource::TidalModel)) return;
  SetRoutingButtonsEnabled(false);
  const TCubeTools& cubes = *ToolFactory.CubeTools;
  CopySourceToOtherBoats(
      *this, TCurrentSource::TidalModel, TFieldSource::ModelCurrent, [&](size_t shown, size_t b) {
        cubes.AssignTo(*r.ModelCurrentDataCube[shown], *r.ModelCurrentDataCube[b]);
        cubes.AssignTo(*r.ModelCurrentCube[shown], *r.ModelCurrentCube[b]);
        r.ModelCurrentFileName[b] = r.ModelCurrentFileName[shown];
        r.ModelCurrentGrid[b] = r.ModelCurrentGrid[shown];
        r.ModelCurrentTimeShift[b] = r.ModelCurrentTimeShift[shown];
        r.ModelCurrentSpeedChange[b] = r.ModelCurrentSpeedChange[shown];
        // Set after the cubes are assigned, so the target's data cube ends up active and applied
        // whatever flags it had before.
        r.ModelCurrentDataCube[b]->SetIsActive(true);
        r.ModelCurrentDataCube[b]->SetIsApplied(true);
      });
}

void TThreadCopyModelCurrent::CustomOnTerminate() { FormEnableUI(); }

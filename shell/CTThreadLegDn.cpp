/*
 * Steps the shared leg index back by one and has that leg drawn and shown.
 */
#include "shell/CTThreadLegDn.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadLegDn::Execute() {
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  if (ToolFactory.FormTools->GetLockUI()) return;
  // Index 0 is the first leg: 1 becomes 0, 0 stays.
  if (DataFactory.IndexLeg <= 0) return;
  --DataFactory.IndexLeg;
  JobSteps().SetDrawLeg(PackageFactory, DataFactory.IndexLeg, DataFactory.InterfaceCourse);
  ShowLeg(*this);
}

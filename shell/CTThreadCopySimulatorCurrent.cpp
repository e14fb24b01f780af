#include "shell/CTThreadCopySimulatorCurrent.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadCopySimulatorCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexCurrent[shown] != kCurrentMeasured) return;
  FormDisableUI();
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListCurrentField;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexCurrent[b] = kCurrentMeasured;
    fields.Items(other).CopyFrom(fields.Items(DataFactory.IndexBoat));
    r.ModelCurrentCube[b]->SetIsActive(false);
    r.GRIBCurrentCube[b]->SetIsActive(false);
    r.SynthCurrentCube[b]->SetIsActive(false);
  }
}

void TThreadCopySimulatorCurrent::CustomOnTerminate() { FormEnableUI(); }

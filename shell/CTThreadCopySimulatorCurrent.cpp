#include "shell/CTThreadCopySimulatorCurrent.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopySimulatorCurrent::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexCurrent[shown] != kCurrentMeasured) return;
  BeginCopyToOtherBoats(*this);
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListCurrentField;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexCurrent[b] = kCurrentMeasured;
    fields.Items(other).CopyFrom(fields.Items(DataFactory.IndexBoat));
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::SimulatorCurrent, other, DataFactory);
  }
}

void TThreadCopySimulatorCurrent::CustomOnTerminate() { FormEnableUI(); }

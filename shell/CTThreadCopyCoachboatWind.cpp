#include "shell/CTThreadCopyCoachboatWind.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyCoachboatWind::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexWind[shown] != kWindCoachBoat) return;
  BeginCopyToOtherBoats(*this);
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListWindField;
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexWind[b] = kWindCoachBoat;
    fields.Items(other).CopyFrom(fields.Items(DataFactory.IndexBoat));
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::SimulatorWind, other, DataFactory);
  }
}

void TThreadCopyCoachboatWind::CustomOnTerminate() { FormEnableUI(); }

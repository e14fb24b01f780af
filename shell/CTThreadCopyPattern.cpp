#include "shell/CTThreadCopyPattern.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyPattern::Execute() {
  std::lock_guard guard(ThreadCS);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const size_t shown = ShownBoat(DataFactory);
  if (r.IndexWind[shown] != kWindPattern) return;
  BeginCopyToOtherBoats(*this);
  for (int32_t other : OtherBoats(DataFactory.IndexBoat)) {
    const size_t b = static_cast<size_t>(other);
    r.IndexWind[b] = kWindPattern;
    r.PatternWind[b] = r.PatternWind[shown];
    r.PatternWindCube[b]->SetIsLoaded(r.PatternWindCube[shown]->GetIsLoaded());
    r.PatternWindTemporalName[b] = r.PatternWindTemporalName[shown];
    r.PatternWindCube[b]->SetIsApplied(false);
    JobSteps().BuildPatternWindCube(PackageFactory, DataFactory, other);
    JobSteps().IntpWind(PackageFactory, DataFactory, other);
    PackageFactory.PackageMaps->SetSourceActive(TFieldSource::PatternWind, other, DataFactory);
  }
}

void TThreadCopyPattern::CustomOnTerminate() { FormEnableUI(); }

/*
 * Gives the other boats the shown boat's wind pattern. Unlike a plain cube copy, only the pattern
 * and its state are taken over, and each boat's cube is then built from them.
 */
#include "shell/CTThreadCopyPattern.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyPattern::Execute() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  if (!BeginCopyOfSource(*this, TWindSource::Pattern)) return;
  CopySourceToOtherBoats(
      *this, TWindSource::Pattern, TFieldSource::PatternWind, [&](size_t shown, size_t b) {
        const auto other = static_cast<int32_t>(b);
        r.PatternWind[b] = r.PatternWind[shown];
        r.PatternWindCube[b]->SetIsLoaded(r.PatternWindCube[shown]->GetIsLoaded());
        r.PatternWindTemporalName[b] = r.PatternWindTemporalName[shown];
        // Cleared before the build, so that the target does not enter it still marked as applied.
        r.PatternWindCube[b]->SetIsApplied(false);
        JobSteps().BuildPatternWindCube(PackageFactory, DataFactory, other);
        // Comes after the build because the interpolated wind is to reflect the new cube.
        JobSteps().IntpWind(PackageFactory, DataFactory, other);
      });
}

void TThreadCopyPattern::CustomOnTerminate() { FormEnableUI(); }

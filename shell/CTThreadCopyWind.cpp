/*
 * Copies the true wind through the shared job steps, once the opening check has accepted the
 * source.
 */
#include "shell/CTThreadCopyWind.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"

void TThreadCopyWind::Execute() {
  if (!BeginCopyOfSource(*this, TWindSource::TrueWind)) return;
  JobSteps().CopyTrueWindCube(PackageFactory, DataFactory);
}

void TThreadCopyWind::CustomOnTerminate() { FormEnableUI(); }

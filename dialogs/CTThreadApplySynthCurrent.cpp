/*
 * Makes a loaded synthetic current the shown boat's source, times its fields, builds them onto the
 * cube and interpolates; the end handler only gives the controls back.
 */
#include "dialogs/CTThreadApplySynthCurrent.h"

#include "dialogs/CFormCurrentSynthetic.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"

void TThreadApplySynthCurrent::Execute() {
  SetCustomEnabled(TForm_CurrentSynthetic::BusyControls, false);
  BeginFieldChange();
  if (DataFactory.InterfaceRouting.SynthCurrentDataCube[Boat]->GetIsLoaded()) {
    SetIndexCurrent(TCurrentSource::Synthetic);
    // The fields get their times before the build, which would otherwise work with those of an
    // earlier apply.
    PackageFactory.PackageCurrent->SetSynthCurrentTimeField(
        DataFactory.IndexBoat, DataFactory.InterfaceRouting, DataFactory.InterfaceTime);
    PackageFactory.PackageMaps->BuildSynthCurrentCube(DataFactory);
    ShellSteps().IntpCurrent(PackageFactory, DataFactory);
  }
  PlaceBoatsAtShownTime();
}

void TThreadApplySynthCurrent::CustomOnTerminate() {
  SetCustomEnabled(TForm_CurrentSynthetic::BusyControls, true);
}

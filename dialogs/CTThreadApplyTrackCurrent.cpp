/*
 * Builds the current derived from the tracks for the shown boat, interpolates it and makes it the
 * boat's source, with the controls disabled until the end handler runs.
 */
#include "dialogs/CTThreadApplyTrackCurrent.h"

#include "dialogs/CFormCurrentField.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadApplyTrackCurrent::Execute() {
  SetCustomEnabled(TForm_CurrentField::BusyControls, false);
  BeginFieldChange();
  PackageFactory.PackageMaps->BuildTrackCurrentCube(Boat, DataFactory);
  PackageFactory.PackageMaps->IntpTrackCurrent(Boat, DataFactory);
  SetIndexCurrent(TCurrentSource::Tracks);
  PlaceBoatsAtShownTime();
}

void TThreadApplyTrackCurrent::CustomOnTerminate() {
  // Reads the applied mark from the boat's own track current, so the dialog shows the outcome of
  // the build.
  TForm_CurrentField::ShowApplied(UICustom, ToolFactory,
                                  DataFactory.InterfaceRouting.TrackCurrent[Boat].IsApplied);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  SetCustomEnabled(TForm_CurrentField::BusyControls, true);
}

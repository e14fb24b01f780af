/*
 * Hands the shown boat's coach-boat wind field to the other boats through a callback that copies
 * one boat at a time. The end handler enables the window without asking whether anything was
 * copied.
 */
#include "shell/CTThreadCopyCoachboatWind.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopyCoachboatWind::Execute() {
  if (!BeginCopyOfSource(*this, TWindSource::CoachBoats)) return;
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListWindField;
  CopySourceToOtherBoats(
      *this, TWindSource::CoachBoats, TFieldSource::SimulatorWind, [&](size_t shown, size_t b) {
        fields.Items(static_cast<int32_t>(b)).CopyFrom(fields.Items(static_cast<int32_t>(shown)));
      });
}

void TThreadCopyCoachboatWind::CustomOnTerminate() { FormEnableUI(); }

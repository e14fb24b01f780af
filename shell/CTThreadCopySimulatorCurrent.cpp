/*
 * Leaves the choice of boats to the shared copy helper and supplies only the step that copies one
 * boat's field.
 */
#include "shell/CTThreadCopySimulatorCurrent.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopySimulatorCurrent::Execute() {
  // On false the job ends before a field is touched.
  if (!BeginCopyOfSource(*this, TCurrentSource::CoachBoats)) return;
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListCurrentField;
  CopySourceToOtherBoats(
      *this, TCurrentSource::CoachBoats, TFieldSource::SimulatorCurrent,
      [&](size_t shown, size_t b) {
        // The helper counts boats as size_t, the list as int32_t.
        fields.Items(static_cast<int32_t>(b)).CopyFrom(fields.Items(static_cast<int32_t>(shown)));
      });
}

void TThreadCopySimulatorCurrent::CustomOnTerminate() { FormEnableUI(); }

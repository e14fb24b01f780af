#include "shell/CTThreadCopySimulatorCurrent.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

void TThreadCopySimulatorCurrent::Execute() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  if (!BeginCopyOfSource(*this, r.IndexCurrent, kCurrentMeasured)) return;
  TListSimulatorField& fields = DataFactory.InterfaceCoachBoat.ListCurrentField;
  CopySourceToOtherBoats(
      *this, r.IndexCurrent, kCurrentMeasured, TFieldSource::SimulatorCurrent,
      [&](size_t shown, size_t b) {
        fields.Items(static_cast<int32_t>(b)).CopyFrom(fields.Items(static_cast<int32_t>(shown)));
      });
}

void TThreadCopySimulatorCurrent::CustomOnTerminate() { FormEnableUI(); }

#include "dialogs/CTThreadClearSimulatorWind.h"

#include <mutex>

#include "dialogs/CFormSimulatorWind.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

namespace {
const TListInteger kBusyControls = {TForm_SimulatorWind::Apply, TForm_SimulatorWind::Clear,
                                    TForm_SimulatorWind::CloseButton};
}  // namespace

void TThreadClearSimulatorWind::Execute() {
  std::lock_guard guard(ThreadCS);
  SetCustomEnabled(kBusyControls, false);
  BeginFieldChange();
  TSimulatorField& field = DataFactory.InterfaceCoachBoat.ListWindField.Items(Boat);
  field.IsActive = false;
  field.IsApplied = false;
  SetIndexWind(kWindStatic);
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
}

void TThreadClearSimulatorWind::CustomOnTerminate() {
  TForm_SimulatorWind::ShowApplied(
      UICustom, ToolFactory, DataFactory.InterfaceCoachBoat.ListWindField.Items(Boat).IsApplied);
  SetCustomEnabled(kBusyControls, true);
}

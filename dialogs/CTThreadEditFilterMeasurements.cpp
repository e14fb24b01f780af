/*
 * Writes an edited speed and direction to the selected measured current and updates what is
 * computed from it. Execute edits, filters and interpolates, keeping the edit's outcome in
 * NotSaved; CustomOnTerminate then rewrites two cells of the selected row instead of refilling the
 * grid.
 */
#include "dialogs/CTThreadEditFilterMeasurements.h"

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr int32_t kSpeedColumn = 3;
constexpr int32_t kDirColumn = 4;

}  // namespace

void TThreadEditFilterMeasurements::Execute() {
  DisableControls();
  NotSaved = PackageFactory.PackageCoachBoat->SetEditSelectedCurrent(DataFactory);
  // The currents are filtered again without reloading them from file, since the edit has already
  // changed them in memory.
  ShellSteps().SetFilterCurrent(PackageFactory, DataFactory);
  PackageFactory.PackageMaps->IntpAllSimulatorCurrent(DataFactory);
}

void TThreadEditFilterMeasurements::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TStringTools& texts = *ToolFactory.StringTools;
  const TInterfaceSystem& system = DataFactory.InterfaceSystem;
  const TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
  using ManageCurrentIndex::TMSFMXGrid_Filter;
  SetGridCellAsStringThreadSafe(tools, UICustom, TMSFMXGrid_Filter, kSpeedColumn, SelectedRow,
                                texts.FormatSpeed(coach.SelectedCurrentSpeed, system.IndexUnit));
  // The stored direction is turned into text by the user's angle convention, as the speed above is
  // by the chosen unit.
  SetGridCellAsStringThreadSafe(
      tools, UICustom, TMSFMXGrid_Filter, kDirColumn, SelectedRow,
      texts.FormatDirByConvention(coach.SelectedCurrentDir, system.IndexDefAngle));
  EnableControlsAndCount();
}

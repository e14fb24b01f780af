/*
 * Puts the shown boat on its static wind: the cube is built, interpolated and made the source
 * before the boats are placed again.
 */
#include "dialogs/CTThreadApplyWind.h"

#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

namespace {
constexpr int32_t kGridCombo = 0;
}  // namespace

TThreadApplyWind::TThreadApplyWind(TControlRegistry* uiCustom, std::function<void()> onDone,
                                   TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                   TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      OnDone(std::move(onDone)) {}

void TThreadApplyWind::Execute() {
  BeginFieldChange();
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
  SetIndexWind(TWindSource::TrueWind);
  PlaceBoatsAtShownTime();
}

void TThreadApplyWind::CustomOnTerminate() {
  // The callback is optional; calling an empty std::function would throw.
  if (OnDone) OnDone();
  // Shows the grid stored for the boat, which this job does not change itself.
  SetComboBoxItemIndex(*ToolFactory.FormTools, UICustom, kGridCombo,
                       DataFactory.InterfaceRouting.TrueWindGrid[static_cast<size_t>(Boat)]);
}

/*
 * Supplies the steps that differ for a wind in the GRIB apply job, whose order and refusals belong
 * to the base class. Unlike a current, a wind always has a field to fall back on, so the fallback
 * does real work here.
 */
#include "dialogs/CTThreadApplyGRIBWind.h"

#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTGRIBSource.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

TThreadApplyGRIBWind::TThreadApplyGRIBWind(std::string fileName, bool linkDateTime,
                                           TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TThreadApplyGRIB(GRIBWindSource, std::move(fileName), linkDateTime, uiCustom, toolFactory,
                       packageFactory, dataFactory, routingFactory) {}

// The result of the build goes to the base unchanged; false means that there is no field on the
// chart grid.
bool TThreadApplyGRIBWind::BuildCube(TProgressBar* progress) {
  return PackageFactory.PackageMaps->BuildGRIBWindCube(progress, Boat, DataFactory);
}

// The fallback is the static wind, rebuilt; with the link every cube is interpolated later.
void TThreadApplyGRIBWind::SetSource(bool applied) {
  if (!applied) {
    PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
    // Without the link no later step is counted on, so the rebuilt cube is brought to the shown
    // GMT time here.
    if (!LinkDateTime) {
      ToolFactory.CubeTools->IntpCubeAtTime(
          nullptr, DataFactory.InterfaceRouting.TrueWindCube[static_cast<size_t>(Boat)].get(),
          DataFactory.InterfaceTime.DateTimeGMT);
    }
  }
  SetIndexWind(applied ? TWindSource::GRIB : TWindSource::TrueWind);
}

/*
 * Binds the common GRIB clearing to the wind source. A boat always needs some wind, so SetFallBack
 * rebuilds the static wind field and brings it to the shown time before the boat is switched to
 * it.
 */
#include "dialogs/CTThreadClearGRIBWind.h"

#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTGRIBSource.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

TThreadClearGRIBWind::TThreadClearGRIBWind(TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TThreadClearGRIB(GRIBWindSource, uiCustom, toolFactory, packageFactory, dataFactory,
                       routingFactory) {}

void TThreadClearGRIBWind::SetFallBack() {
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  ToolFactory.CubeTools->IntpCubeAtTime(
      nullptr, DataFactory.InterfaceRouting.TrueWindCube[static_cast<size_t>(Boat)].get(),
      DataFactory.InterfaceTime.DateTimeGMT);
  // Switched last: by now the static cube is built and interpolated at DateTimeGMT, so the index
  // does not point at a stale field.
  SetIndexWind(TWindSource::TrueWind);
}

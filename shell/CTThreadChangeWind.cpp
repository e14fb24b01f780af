/*
 * Drops the routing before the shown boat's wind is interpolated anew, since a routing computed
 * with the former wind no longer fits.
 */
#include "shell/CTThreadChangeWind.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeWind::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
  JobSteps().IntpWind(PackageFactory, DataFactory, DataFactory.IndexBoat);
}

/*
 * Places the routing boats and the track boats before running the bowline routing, with the
 * routing buttons disabled from the start.
 */
#include "shell/CTThreadChangeJumbos.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadChangeJumbos::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().SetBoatRoutingAtTime(PackageFactory, DataFactory);
  ShellSteps().SetBoatTracksAtTime(PackageFactory, DataFactory);
  JobSteps().RunBowlineRouting(RoutingFactory);
}

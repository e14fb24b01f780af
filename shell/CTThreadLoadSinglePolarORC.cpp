/*
 * The constructor fixes the boat and the list entry, and Execute then clears or loads that boat's
 * ORC table after resetting the routing. A successful load also empties both HIR tables, so the
 * boat ends with one kind of polar.
 */
#include "shell/CTThreadLoadSinglePolarORC.h"

#include "data/CTDataFactory.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

TThreadLoadSinglePolarORC::TThreadLoadSinglePolarORC(TToolFactory& toolFactory,
                                                     TPackageFactory& packageFactory,
                                                     TDataFactory& dataFactory,
                                                     TRoutingFactory& routingFactory)
    : TSuperThread(toolFactory, packageFactory, dataFactory, routingFactory) {
  Boat = dataFactory.IndexBoat;
  // Entry 0 of the combo box is the empty choice.
  Entry = GetComboBoxItemIndex(*toolFactory.FormTools, &dataFactory.UIControls,
                               UIControlsIndex::ComboBox_PolarsORC) -
          1;
}

void TThreadLoadSinglePolarORC::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  TPolars& orc = routing.ListPolarsORC.Items(Boat);
  // The empty choice, item 0 less 1, removes the ORC polar only; the HIR tables are left alone.
  if (Entry < 0) {
    orc.Clear();
    return;
  }
  if (!JobSteps().LoadPolarsEntry(PackageFactory, DataFactory, Entry, true, orc)) return;
  orc.IsActive = true;
  // Reached only after a successful load, so a failed one does not cost the boat its HIR polars.
  routing.ListPolarsHIRP.Items(Boat).Clear();
  routing.ListPolarsHIRS.Items(Boat).Clear();
}

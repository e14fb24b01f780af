/*
 * The constructor takes the boat and both combo box choices, and Execute later loads them one side
 * at a time through LoadSide. Routing is reset before either table changes.
 */
#include "shell/CTThreadLoadSinglePolarHIR.h"

#include "data/CTDataFactory.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

void TThreadLoadSinglePolarHIR::LoadSide(int32_t entry, TPolars& side) {
  if (entry < 0) {
    side.Clear();
    return;
  }
  // A failed load returns here, so the side is not made active and the ORC table stays.
  if (!JobSteps().LoadPolarsEntry(PackageFactory, DataFactory, entry, false, side)) return;
  side.IsActive = true;
  // One loaded side is enough to drop the ORC table; with both sides empty it stays.
  DataFactory.InterfaceRouting.ListPolarsORC.Items(Boat).Clear();
}

TThreadLoadSinglePolarHIR::TThreadLoadSinglePolarHIR(TToolFactory& toolFactory,
                                                     TPackageFactory& packageFactory,
                                                     TDataFactory& dataFactory,
                                                     TRoutingFactory& routingFactory)
    : TSuperThread(toolFactory, packageFactory, dataFactory, routingFactory) {
  // Kept from construction, so a later change of the shown boat does not redirect the load.
  Boat = dataFactory.IndexBoat;
  TFormTools& tools = *toolFactory.FormTools;
  // Entry 0 of each combo box is the empty choice.
  EntryPort =
      GetComboBoxItemIndex(tools, &dataFactory.UIControls, UIControlsIndex::ComboBox_PolarsHIRP) -
      1;
  // Item 3 gives entry 2; item 0 gives -1, which LoadSide takes as clear.
  EntryStarboard =
      GetComboBoxItemIndex(tools, &dataFactory.UIControls, UIControlsIndex::ComboBox_PolarsHIRS) -
      1;
}

void TThreadLoadSinglePolarHIR::Execute() {
  SetRoutingButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  JobSteps().ResetRouting(RoutingFactory);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  LoadSide(EntryPort, routing.ListPolarsHIRP.Items(Boat));
  LoadSide(EntryStarboard, routing.ListPolarsHIRS.Items(Boat));
}

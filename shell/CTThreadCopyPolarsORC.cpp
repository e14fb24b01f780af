/*
 * Replaces the ORC polar of each boat other than the shown one, then empties that boat's port and
 * starboard HIR tables.
 */
#include "shell/CTThreadCopyPolarsORC.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTMainJobTools.h"

void TThreadCopyPolarsORC::Execute() {
  BeginCopyToOtherBoats(*this);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // Read once, so source and targets refer to the same boat throughout the loop.
  const int32_t shown = DataFactory.IndexBoat;
  for (int32_t boat : OtherBoats(shown)) {
    routing.ListPolarsORC.Items(shown).CopyTo(routing.ListPolarsORC.Items(boat));
    routing.ListPolarsHIRP.Items(boat).Clear();
    routing.ListPolarsHIRS.Items(boat).Clear();
  }
}

void TThreadCopyPolarsORC::CustomOnTerminate() { FormEnableUI(); }

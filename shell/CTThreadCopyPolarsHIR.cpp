/*
 * Copies both HIR polar lists of the shown boat to the other boats, without a check of the source
 * first.
 */
#include "shell/CTThreadCopyPolarsHIR.h"

#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "shell/CTMainJobTools.h"

void TThreadCopyPolarsHIR::Execute() {
  BeginCopyToOtherBoats(*this);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const int32_t shown = DataFactory.IndexBoat;
  for (int32_t boat : OtherBoats(shown)) {
    routing.ListPolarsHIRP.Items(shown).CopyTo(routing.ListPolarsHIRP.Items(boat));
    routing.ListPolarsHIRS.Items(shown).CopyTo(routing.ListPolarsHIRS.Items(boat));
    // Leaves the target boat with the copied HIR polars and no ORC ones beside them.
    routing.ListPolarsORC.Items(boat).Clear();
  }
}

void TThreadCopyPolarsHIR::CustomOnTerminate() { FormEnableUI(); }

#pragma once
// The HIR polar job: the chosen port and starboard tables become the shown boat's polars.
#include "shell/CTSuperThread.h"

class TPolars;

class TThreadLoadSinglePolarHIR : public TSuperThread {
 public:
  /// Takes its inputs from the main window's controls, on the UI thread.
  TThreadLoadSinglePolarHIR(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                            TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}

 private:
  /// Loads entry into the side's table, made active, and clears the ORC table; entry -1 clears
  /// the side's table only.
  void LoadSide(int32_t entry, TPolars& side);
  int32_t Boat = 0;
  int32_t EntryPort = -1;
  int32_t EntryStarboard = -1;
};

#pragma once
// The ORC polar job: the chosen ORC table becomes the shown boat's polar, or none.
#include "shell/CTSuperThread.h"

class TThreadLoadSinglePolarORC : public TSuperThread {
 public:
  /// Takes its inputs from the main window's controls, on the UI thread.
  TThreadLoadSinglePolarORC(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                            TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}

 private:
  int32_t Boat = 0;
  /// The polar list's entry; -1 for none.
  int32_t Entry = -1;
};

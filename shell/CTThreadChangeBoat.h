#pragma once
// The boat-selection job: the new shown boat is already set; the common end shows it.
#include "platform/rtl/System.h"
#include "shell/CTSuperThread.h"

class TThreadChangeBoat : public TSuperThread {
 public:
  /// afterEnd (may be empty) runs on the UI thread once the job's end handler is done: a routing
  /// run that needs the new shown boat starts only then, so the two never work at once.
  TThreadChangeBoat(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                    TDataFactory& dataFactory, TRoutingFactory& routingFactory,
                    TProc afterEnd = {});

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  TProc afterEnd_;
};

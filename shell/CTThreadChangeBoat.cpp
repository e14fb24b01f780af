#include "shell/CTThreadChangeBoat.h"

#include <utility>

#include "platform/rtl/Threads.h"

TThreadChangeBoat::TThreadChangeBoat(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                     TDataFactory& dataFactory, TRoutingFactory& routingFactory,
                                     TProc afterEnd)
    : TSuperThread(toolFactory, packageFactory, dataFactory, routingFactory),
      afterEnd_(std::move(afterEnd)) {}

void TThreadChangeBoat::Execute() { SetRoutingButtonsEnabled(false); }

// Queued, the follow-up runs after the whole end handler, refresh and player included.
void TThreadChangeBoat::CustomOnTerminate() {
  if (afterEnd_) TThread::Queue(nullptr, std::move(afterEnd_));
}

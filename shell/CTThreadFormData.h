#pragma once
// The refresh job: no work of its own, only the common end of every job (chart, data views,
// strip charts, routing buttons and player). Handlers that store a plain setting start it.
#include "shell/CTSuperThread.h"

class TThreadFormData : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  /// Disables the routing buttons; the end handler enables them again.
  void Execute() override;
  void CustomOnTerminate() override {}
};

#pragma once
// The current-source job: the shown boat's current at the shown time from its new source.
#include "shell/CTSuperThread.h"

class TThreadChangeCurrent : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

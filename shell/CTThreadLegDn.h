#pragma once
// Shows the leg before; nothing on the first leg or while the UI is locked.
#include "shell/CTSuperThread.h"

class TThreadLegDn : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

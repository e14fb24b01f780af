#pragma once
// Shows the next leg; nothing on the last leg or while the UI is locked.
#include "shell/CTSuperThread.h"

class TThreadLegUp : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

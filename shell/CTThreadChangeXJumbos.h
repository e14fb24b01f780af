#pragma once
// The extra-panel job: the tracks chosen for the extra panels are placed at the shown time and
// the panels' parameter lists follow them.
#include "shell/CTSuperThread.h"

class TThreadChangeXJumbos : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

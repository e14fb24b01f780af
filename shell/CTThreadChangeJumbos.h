#pragma once
// The instrument-panel job: the boats chosen for the panels are placed at the shown time.
#include "shell/CTSuperThread.h"

class TThreadChangeJumbos : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

#pragma once
// The wind-source job: the shown boat's wind at the shown time from its new source.
#include "shell/CTSuperThread.h"

class TThreadChangeWind : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

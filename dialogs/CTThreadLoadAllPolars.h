#pragma once
// The job that reloads every polar list and every boat's polars after the master polars came
// down; the routing waits meanwhile.
#include "shell/CTSuperThread.h"

class TThreadLoadAllPolars : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  /// Saves the chart's settings, which record each boat's polars.
  void CustomOnTerminate() override;
};

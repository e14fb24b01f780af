#pragma once
// Copies the shown boat's ORC polar to the other boats, whose HIR polars go.
#include "shell/CTSuperThread.h"

class TThreadCopyPolarsORC : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

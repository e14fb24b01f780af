#pragma once
// Copies the shown boat's HIR polars to the other boats, whose ORC polar goes.
#include "shell/CTSuperThread.h"

class TThreadCopyPolarsHIR : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

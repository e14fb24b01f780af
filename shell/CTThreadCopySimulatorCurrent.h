#pragma once
// Copies the shown boat's measured current field to the other boats; nothing unless that is
// its source.
#include "shell/CTSuperThread.h"

class TThreadCopySimulatorCurrent : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

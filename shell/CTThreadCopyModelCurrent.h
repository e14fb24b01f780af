#pragma once
// Copies the shown boat's tidal-model current to the other boats; nothing unless that is its
// source.
#include "shell/CTSuperThread.h"

class TThreadCopyModelCurrent : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

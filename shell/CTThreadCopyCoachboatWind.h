#pragma once
// Copies the shown boat's coach-boat wind field to the other boats; nothing unless that is
// its source.
#include "shell/CTSuperThread.h"

class TThreadCopyCoachboatWind : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

#pragma once
// The boundary job: the chosen boundary set is laid around the course and stored.
#include "shell/CTSuperThread.h"

class TThreadApplyBoundaries : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

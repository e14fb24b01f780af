#pragma once
// The course job: a new course type is drawn from its settings; the routing goes, the
// shown leg starts again at the first.
#include "shell/CTSuperThread.h"

class TThreadChangeCourse : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

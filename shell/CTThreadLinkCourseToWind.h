#pragma once
// The job of "Set course angle to windward": the course turns to the wind.
#include "shell/CTSuperThread.h"

class TThreadLinkCourseToWind : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

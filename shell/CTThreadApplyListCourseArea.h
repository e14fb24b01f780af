#pragma once
// The course-area job: the chosen course-area set is stored.
#include "shell/CTSuperThread.h"

class TThreadApplyListCourseArea : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

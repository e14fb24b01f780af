#pragma once
// Copies the shown boat's GRIB current to the other boats; nothing unless that is its source.
#include "shell/CTSuperThread.h"

class TThreadCopyGRIBCurrent : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

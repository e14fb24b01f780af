#pragma once
// Copies the shown boat's GRIB wind to the other boats; nothing unless that is its source.
#include "shell/CTSuperThread.h"

class TThreadCopyGRIBWind : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

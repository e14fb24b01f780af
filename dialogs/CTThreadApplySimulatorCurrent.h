#pragma once
// Makes the coach boats' measured current field the shown boat's current (source 3), whatever
// it holds: the build decides that.
#include "dialogs/CTCurrentJob.h"

class TThreadApplySimulatorCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

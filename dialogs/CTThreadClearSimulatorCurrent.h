#pragma once
// Takes the coach boats' measured current field away from the shown boat: no current.
#include "dialogs/CTCurrentJob.h"

class TThreadClearSimulatorCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

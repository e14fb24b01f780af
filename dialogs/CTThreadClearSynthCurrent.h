#pragma once
// Takes the synthetic current away from the shown boat: no current, nothing rebuilt.
#include "dialogs/CTCurrentJob.h"

class TThreadClearSynthCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

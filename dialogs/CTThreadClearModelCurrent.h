#pragma once
// Takes the tidal-model current away from the shown boat: no current, the time shift and speed
// change back to "0 min" and "0 %"; nothing is rebuilt.
#include "dialogs/CTCurrentJob.h"

class TThreadClearModelCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

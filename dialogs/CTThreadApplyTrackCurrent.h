#pragma once
// Makes the currents derived from the recorded tracks the shown boat's current (source 4).
#include "dialogs/CTCurrentJob.h"

class TThreadApplyTrackCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

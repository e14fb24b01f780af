#pragma once
// Makes the loaded synthetic current the shown boat's current (source 5), its three fields timed
// from the shown time on; without a loaded file only the boats are placed again.
#include "dialogs/CTCurrentJob.h"

class TThreadApplySynthCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

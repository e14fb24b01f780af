#pragma once
// Takes the coach boats' wind field from the shown boat: it sails in its static wind again.
#include "dialogs/CTDialogJob.h"

class TThreadClearSimulatorWind : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

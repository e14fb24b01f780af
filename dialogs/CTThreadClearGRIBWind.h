#pragma once
// Takes the GRIB wind from the shown boat: the boat falls back to its static wind.
#include "dialogs/CTDialogJob.h"

class TThreadClearGRIBWind : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

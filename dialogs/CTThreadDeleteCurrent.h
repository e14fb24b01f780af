#pragma once
// The measured-current manager's delete job: the selected measurement (SelectedCurrentIndex of
// the filtered list) marked deleted in memory and in its file, the currents reloaded and
// filtered, every coach-boat current field interpolated; at its end the grid is refilled.
#include "dialogs/CTManageCurrentJob.h"

class TThreadDeleteCurrent : public TManageCurrentJob {
 public:
  using TManageCurrentJob::TManageCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

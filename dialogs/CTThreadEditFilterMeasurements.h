#pragma once
// The measured-current manager's edit job: the selected measurement gets the edited speed and
// direction in memory and in its file, the currents are filtered again and every coach-boat
// current field interpolated; at its end the selected row shows the new values.
#include "dialogs/CTManageCurrentJob.h"

class TThreadEditFilterMeasurements : public TManageCurrentJob {
 public:
  using TManageCurrentJob::TManageCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

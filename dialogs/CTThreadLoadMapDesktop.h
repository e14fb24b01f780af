#pragma once
// Reloads everything that depends on the chart after the chart named in the settings changed
// (an open-water area applied, or the chart a synthetic current needs): the chart, its tides,
// coach-boat data, tracks, wind fields, course areas and boundaries, at the shown time.
#include "dialogs/CTDialogJob.h"

class TThreadLoadMapDesktop : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

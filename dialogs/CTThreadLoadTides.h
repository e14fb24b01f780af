#pragma once
// Reloads the tides after the tide tables changed: the shown year's table and day, the
// high-water times of all the chart's tables, and what depends on them.
#include "dialogs/CTDialogJob.h"

class TThreadLoadTides : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

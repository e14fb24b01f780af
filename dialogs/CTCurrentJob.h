#pragma once
// The base of the current source dialogs' jobs: a dialog job that also sets the shown boat's
// current source.
#include <cstdint>

#include "dialogs/CTDialogJob.h"

class TCurrentJob : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  /// The boat's current source (IndexCurrent), written under the shared-state lock: the routing
  /// and player threads read it.
  void SetIndexCurrent(int32_t source);
};

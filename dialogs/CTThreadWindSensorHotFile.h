#pragma once
// The wind sensor's hot-file job: the routing reset, the lines the wind log gained read into
// the day file and the dialog's data grid, the coach boats' data reloaded and the shown boat's
// wind interpolated.
#include "dialogs/CTTrackedDialogJob.h"

class TThreadWindSensorHotFile : public TTrackedDialogJob {
 public:
  /// Position of the data grid in the sensor dialog's control list.
  static constexpr int32_t GridPosition = 0;

  using TTrackedDialogJob::TTrackedDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
};

#pragma once
// The current sensor's hot-file job: the buoy's hot file read into the store and the dialog's
// data grid, the measured currents reloaded and filtered, every coach-boat current field
// interpolated at the shown time.
#include "dialogs/CTTrackedDialogJob.h"

class TThreadCurrentSensorHotFile : public TTrackedDialogJob {
 public:
  /// Position of the data grid in the sensor dialog's control list.
  static constexpr int32_t GridPosition = 0;

  using TTrackedDialogJob::TTrackedDialogJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override {}
  /// The reading itself, without the job's lock and routing buttons.
  void ReadHotFile();
};

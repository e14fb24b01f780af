#pragma once
// Applies a new shown time: the date saved, the day's tides, the coach boats' data and the
// tracks of the date loaded, every boat's fields interpolated at the time, boats placed and the
// bowline routing run.
#include "dialogs/CTDialogJob.h"

class TThreadApplyDateTime : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

 protected:
  void Execute() override;
  /// The applied time becomes the one the dialog's Close puts back; the settings are read back.
  void CustomOnTerminate() override;
};

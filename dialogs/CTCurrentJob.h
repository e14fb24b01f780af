#pragma once
// The base of the current source dialogs' jobs: a dialog job that also sets the shown boat's
// current source.
#include <cstdint>

#include "dialogs/CTDialogJob.h"

/// Item indexes of the time-shift and speed-change lists that change nothing: what a clear
/// resets them to.
inline constexpr int32_t kNoTimeShift = 6;
inline constexpr int32_t kNoSpeedChange = 10;

class TCurrentJob : public TDialogJob {
 public:
  using TDialogJob::TDialogJob;

  /// The refusal of a field read for another chart than the loaded one.
  static constexpr const char* kInvalidRegion = "Invalid region";

 protected:
  /// The boat's current source (IndexCurrent), written under the shared-state lock: the routing
  /// and player threads read it.
  void SetIndexCurrent(TCurrentSource source);
  /// The boat's entries of a source's time-shift and speed-change indexes reset to kNoTimeShift
  /// and kNoSpeedChange.
  void ResetTimeShiftAndSpeed(TListBoatInteger& timeShift, TListBoatInteger& speedChange);
  /// The combos at the two positions of the dialog's list select the boat's entries.
  void ShowTimeShiftAndSpeed(int32_t timeShiftPosition, const TListBoatInteger& timeShift,
                             int32_t speedChangePosition, const TListBoatInteger& speedChange);
};

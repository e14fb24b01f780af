#pragma once
// Takes the tidal-model current away from the shown boat: no current, the time shift and speed
// change back to "0 min" and "0 %"; nothing is rebuilt.
#include <cstdint>

#include "dialogs/CTCurrentJob.h"

class TInterfaceRouting;

/// The boat's tidal-model current dropped: its cubes neither loaded, applied nor active, its file
/// "not available". The caller sets the boat's current source.
void DropBoatModelCurrent(TInterfaceRouting& routing, int32_t boat);

class TThreadClearModelCurrent : public TCurrentJob {
 public:
  using TCurrentJob::TCurrentJob;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

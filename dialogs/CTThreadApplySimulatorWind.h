#pragma once
// Makes the coach boats' measured wind the shown boat's wind field over the chosen data area;
// the shown time may first move into the measurements. Without coach-boat wind the boat falls
// back to its static wind.
#include "dialogs/CTDialogJob.h"

class TThreadApplySimulatorWind : public TDialogJob {
 public:
  /// The dialog's choices, read on the UI thread.
  struct TArea {
    bool AdjustTime = true;
    int32_t CenterArea = 0;
    int32_t DimensionArea = 0;
  };

  TThreadApplySimulatorWind(TArea area, TControlRegistry* uiCustom, TToolFactory& toolFactory,
                            TPackageFactory& packageFactory, TDataFactory& dataFactory,
                            TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  const TArea Area;

  /// Moves the shown time to the first whole minute of the measurements when it lies outside
  /// them, and brings what depends on the time there. A minute outside the valid years is
  /// refused in the main window's routing message line (the dialog has none), the shown time
  /// kept.
  void AdjustTimeToData();
};

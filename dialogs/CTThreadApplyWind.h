#pragma once
// Applies the shown boat's static wind: its field rebuilt on the chart grid at the shown time,
// the boat's wind source set to it, boats, tracks and the bowline routing brought up to date.
#include <functional>

#include "dialogs/CTDialogJob.h"

class TThreadApplyWind : public TDialogJob {
 public:
  /// uiCustom: the static-wind dialog's list (position 0 its grid combo box). onDone runs on
  /// the UI thread when the job has ended.
  TThreadApplyWind(TControlRegistry* uiCustom, std::function<void()> onDone,
                   TToolFactory& toolFactory, TPackageFactory& packageFactory,
                   TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  /// The grid combo box shows the boat's grid; onDone.
  void CustomOnTerminate() override;

 private:
  std::function<void()> OnDone;
};

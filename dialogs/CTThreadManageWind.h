#pragma once
// The measured-wind manager's display job: the samples filtered and averaged again, the coach
// boats placed at the shown time, the shown boat's wind interpolated and each coach boat's first
// and last sample found; at its end the samples of the coach boat chosen are shown.
#include "dialogs/CTManageWindJob.h"

class TThreadManageWind : public TManageWindJob {
 public:
  /// Also cuts the sample grid to its header row (UI thread).
  TThreadManageWind(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                    TToolFactory& toolFactory, TPackageFactory& packageFactory,
                    TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  /// Also selects the shown day in "Data available on" while wind is loaded, else no day.
  void CustomOnTerminate() override;
};

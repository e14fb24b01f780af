#pragma once
// The measured-current manager's filter job: the grid emptied, the routing reset, the currents
// filtered again and every coach-boat current field interpolated; at its end the grid shows the
// filtered currents of the coach boat chosen.
#include "dialogs/CTManageCurrentJob.h"

class TThreadManageCurrent : public TManageCurrentJob {
 public:
  /// Also cuts the grid to its header row (UI thread).
  TThreadManageCurrent(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                       TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

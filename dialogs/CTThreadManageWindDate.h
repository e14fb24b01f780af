#pragma once
// The measured-wind manager's new-day job: the first coach boat chosen with barbs and boats
// shown, then the tides, the coach boats' data and the filtered tracks of the new day loaded and
// every field interpolated; at its end the whole dialog shows the new day.
#include "dialogs/CTManageWindJob.h"

class TThreadManageWindDate : public TManageWindJob {
 public:
  /// Also cuts both grids to their header rows (UI thread).
  TThreadManageWindDate(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                        TToolFactory& toolFactory, TPackageFactory& packageFactory,
                        TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;
};

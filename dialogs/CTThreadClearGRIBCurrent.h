#pragma once
// Takes the GRIB current from the shown boat: the boat has no current, its time shift and speed
// change are reset.
#include "dialogs/CTThreadClearGRIB.h"

class TThreadClearGRIBCurrent : public TThreadClearGRIB {
 public:
  TThreadClearGRIBCurrent(TControlRegistry* uiCustom, TToolFactory& toolFactory,
                          TPackageFactory& packageFactory, TDataFactory& dataFactory,
                          TRoutingFactory& routingFactory);

 protected:
  void SetFallBack() override;
  /// The reset time shift and speed change shown, then the common end.
  void CustomOnTerminate() override;
};

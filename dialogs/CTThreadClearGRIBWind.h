#pragma once
// Takes the GRIB wind from the shown boat: the boat falls back to its static wind.
#include "dialogs/CTThreadClearGRIB.h"

class TThreadClearGRIBWind : public TThreadClearGRIB {
 public:
  TThreadClearGRIBWind(TControlRegistry* uiCustom, TToolFactory& toolFactory,
                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                       TRoutingFactory& routingFactory);

 protected:
  void SetFallBack() override;
};

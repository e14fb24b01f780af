#pragma once
// Applies a GRIB wind file to the shown boat; a field that cannot be built onto the chart grid
// leaves the boat on its static wind, rebuilt.
#include "dialogs/CTThreadApplyGRIB.h"

class TThreadApplyGRIBWind : public TThreadApplyGRIB {
 public:
  TThreadApplyGRIBWind(std::string fileName, bool linkDateTime, TControlRegistry* uiCustom,
                       TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  bool BuildCube(TProgressBar* progress) override;
  void SetSource(bool applied) override;
};

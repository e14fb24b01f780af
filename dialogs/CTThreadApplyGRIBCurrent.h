#pragma once
// Applies a GRIB current file to the shown boat, with the boat's time shift and speed change; a
// field that cannot be built onto the chart grid leaves the boat without current.
#include "dialogs/CTThreadApplyGRIB.h"

class TThreadApplyGRIBCurrent : public TThreadApplyGRIB {
 public:
  /// numeric: the dialog's "Show numeric currents" box, read on the UI thread.
  TThreadApplyGRIBCurrent(std::string fileName, bool linkDateTime, bool numeric,
                          TControlRegistry* uiCustom, TToolFactory& toolFactory,
                          TPackageFactory& packageFactory, TDataFactory& dataFactory,
                          TRoutingFactory& routingFactory);

 protected:
  void BeforeRead(TCube2D& data) override;
  bool BuildCube(TProgressBar* progress) override;
  void SetSource(bool applied) override;

 private:
  const bool Numeric;
};

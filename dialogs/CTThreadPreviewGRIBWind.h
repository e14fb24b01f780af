#pragma once
// Shows what a GRIB wind file holds in the GRIB dialog's preview grid, without keeping its data.
#include <string>

#include "dialogs/CTDialogJob.h"

class TThreadPreviewGRIBWind : public TDialogJob {
 public:
  /// fileName: the file named in the dialog, read there on the UI thread; uiCustom: the GRIB
  /// dialog's list.
  TThreadPreviewGRIBWind(std::string fileName, TControlRegistry* uiCustom,
                         TToolFactory& toolFactory, TPackageFactory& packageFactory,
                         TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  const std::string FileName;
};

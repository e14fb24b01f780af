#pragma once
// Shows what a GRIB file of a GRIB source dialog holds in its preview grid, without keeping its
// data.
#include <string>

#include "dialogs/CTDialogJob.h"

struct TGRIBSource;

class TThreadPreviewGRIB : public TDialogJob {
 public:
  /// fileName: the file named in the dialog, read there on the UI thread; uiCustom: the dialog's
  /// list.
  TThreadPreviewGRIB(const TGRIBSource& source, std::string fileName, TControlRegistry* uiCustom,
                     TToolFactory& toolFactory, TPackageFactory& packageFactory,
                     TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  /// Previews the file at path into the dialog, with what Apply would refuse it for.
  void Preview(const std::string& path);

  const TGRIBSource& Source;
  const std::string FileName;
};

#pragma once
// Shows the header of a tidal-model file of folder "Models" in the model dialog's preview.
#include <string>

#include "dialogs/CTDialogJob.h"

class TThreadPreviewModelCurrent : public TDialogJob {
 public:
  /// fileName: the text of the dialog's file edit, read on the UI thread.
  TThreadPreviewModelCurrent(std::string fileName, TControlRegistry* uiCustom,
                             TToolFactory& toolFactory, TPackageFactory& packageFactory,
                             TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  const std::string FileName;
};

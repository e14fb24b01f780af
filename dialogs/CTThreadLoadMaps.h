#pragma once
// Loads a sea chart: every source back to its default, the chart and all that belongs to it
// (tides, coach-boat data, tracks, course areas, boundaries, polars) loaded, the fields and the
// boats brought to the shown time.
#include <string>

#include "dialogs/CTDialogJob.h"

class TThreadLoadMaps : public TDialogJob {
 public:
  /// chartFile: the chart dialog's file edit, read on the UI thread; uiCustom: the chart
  /// dialog's list.
  TThreadLoadMaps(std::string chartFile, TControlRegistry* uiCustom, TToolFactory& toolFactory,
                  TPackageFactory& packageFactory, TDataFactory& dataFactory,
                  TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  /// The chart's zone, offsets and declination into the dialog.
  void CustomOnTerminate() override;

 private:
  const std::string ChartFile;

  void LoadChart();
};

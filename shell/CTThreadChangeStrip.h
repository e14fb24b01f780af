#pragma once
// The strip-chart job: the positions and the fetch radius chosen for the strip charts are
// stored; the common end redraws them.
#include "shell/CTSuperThread.h"

class TThreadChangeStrip : public TSuperThread {
 public:
  /// Takes its inputs from the main window's controls, on the UI thread.
  TThreadChangeStrip(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                     TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  /// The routing buttons and the wind and current strips' "Time from" arrows.
  void SetStripButtonsEnabled(bool enabled);
  int32_t WindPosition = 0;
  int32_t CurrentsPosition = 0;
  int32_t CurrentsFetch = 0;
};

#pragma once
// Reads a tidal-model file of folder "Models" and makes it the shown boat's current (source 1),
// shifted in time and scaled in speed as the boat's choices say; a missing, damaged or foreign
// file leaves the boat without current.
#include <string>

#include "dialogs/CTCurrentJob.h"

class TThreadApplyModelCurrent : public TCurrentJob {
 public:
  /// fileName and numeric: the dialog's file edit and "Show numeric currents", read on the UI
  /// thread.
  TThreadApplyModelCurrent(std::string fileName, bool numeric, TControlRegistry* uiCustom,
                           TToolFactory& toolFactory, TPackageFactory& packageFactory,
                           TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  /// The refusal message, or empty when the file was read for the shown chart.
  std::string ReadFile();
  void ApplyModelCurrent();

  const std::string FileName;
  const bool Numeric;
};

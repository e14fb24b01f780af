#pragma once
// Reads a tidal-model file of folder "Models" and makes it the shown boat's current (source 1),
// shifted in time and scaled in speed as the boat's choices say. A missing or damaged file, or
// one of another chart, is refused with a message and changes nothing: the boat keeps what was
// applied before.
#include <string>

#include "dialogs/CTCurrentJob.h"

class TCube2D;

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
  /// Reads the file into read; the refusal message, or empty when it was read for the shown
  /// chart.
  std::string ReadFile(TCube2D& read);
  void ApplyModelCurrent();

  const std::string FileName;
  const bool Numeric;
};

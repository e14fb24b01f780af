#pragma once
// Applies a stored timed wind pattern to the shown boat: the pattern read from its file and
// copied to the boat, its field built and interpolated at the shown time.
#include <string>

#include "dialogs/CTDialogJob.h"

class TThreadApplyPatternWind : public TDialogJob {
 public:
  /// The dialog's choices, read on the UI thread. Temporal 0 is no pattern; otherwise Name and
  /// OwnerKey name the pattern's file.
  struct TChoice {
    int32_t Temporal = 0;
    int32_t Regional = 0;
    int32_t Grid = -1;
    std::string Name;
    std::string OwnerKey;
  };

  TThreadApplyPatternWind(TChoice choice, TControlRegistry* uiCustom, TToolFactory& toolFactory,
                          TPackageFactory& packageFactory, TDataFactory& dataFactory,
                          TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  const TChoice Choice;

  /// Reads the chosen pattern into the boat's wind; a damaged file gives a message and leaves
  /// the boat's wind as it was.
  void ApplyTemporalPattern();
};

#pragma once
// The installer's main window with its install logic: the window of the user-interface
// folder, whose Open, Install and Info handlers start the engine's steps.
#include <cstdint>

#include "installer/ui/BootpackWindow.h"

namespace bootpack {

/// The main window the engine runs in. Besides the configuration it carries what one install
/// learns on its way, so that later steps act only on what earlier ones really did.
class BootpackEngineWindow : public BootpackWindow {
 public:
  /// True once this instance has handed the install over to a relocated copy of itself.
  bool fHandedOver = false;
  /// True once the payload has been placed, expanded and put at the destination.
  bool fInstalled = false;
  /// Seconds a download may take before it counts as failed.
  int32_t fDownloadTimeoutS = 20;

 protected:
  void DoStartup() override;
  void OKBtnClicked() override;
  void InfoBtnClicked() override;
};

}  // namespace bootpack

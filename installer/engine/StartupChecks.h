#pragma once
// The start-up: front, administrator check, configuration, the clearing of what an ended install
// left in the Applications folder, machine checks, then either the relocated copy's install or
// the execute-before application and the filling of the window.
#include "installer/engine/BootpackEngineWindow.h"

namespace bootpack {

/// Runs from the main window's open event. Every failed check shows its message and quits; the
/// relocated copy of a split payload installs at once, with its window hidden, and quits.
void DoStartup(BootpackEngineWindow& window);
/// True when a new file can be made in the Applications folder: a probe "X-<unique>.txt" that
/// nothing else can be named, made and deleted again. A missing Applications folder passes when
/// it can be made; the probe leaves it missing. Otherwise shows "Cannot Install".
bool CheckAdminAccount();
/// True when neither the configured minimum system version nor the minimum memory is missed;
/// shows the message of each one that is (both checks run).
bool CheckMinOSorRAM(const BootpackWindow& window);

}  // namespace bootpack

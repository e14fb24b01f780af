#pragma once
// The execute-before application: launched at start-up, it answers through the clipboard's text
// with "PackwellWait" (keep waiting), "PackwellAbort:" or "PackwellDone:" followed by a message.
#include "installer/ui/BootpackWindow.h"

namespace bootpack {

/// Launches the configured execute-before application from "Resources" and follows its answer.
/// False only when it asked to abort; true when none is configured, its name is no valid file
/// name, it cannot be found, or it gave no answer within one second of the launch.
bool DoExecuteBefore(BootpackWindow& window);

}  // namespace bootpack

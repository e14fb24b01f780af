#pragma once
// The Install and Info buttons of the main window.
#include "installer/engine/BootpackEngineWindow.h"

namespace bootpack {

/// The Install button's sequence: pre-installation notes, licence agreement, choices and
/// options, the install, the choice and option archives; declining any window ends it. The
/// caller quits afterwards.
void OKBtnClicked(BootpackEngineWindow& window);
/// Shows the information text with its one button; nothing else changes.
void InfoBtnClicked(const BootpackWindow& window);

}  // namespace bootpack

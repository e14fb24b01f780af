#pragma once
// The installer's one menu bar, shared by the application and its windows: File > Quit and the
// Edit menu.
#include "platform/installer/Menus.h"

namespace bootpack {

/// File ("&Quit", Cmd+Q, the framework's quit item) and Edit (Undo, Cut, Copy, Paste, Delete,
/// Select All with their separators).
class MenuBar1 : public ifw::TMenuBar {
 public:
  MenuBar1();
};

/// The shared instance, made on first use.
MenuBar1& TheMenuBar1();

}  // namespace bootpack

#pragma once
// The desktop alias of one installed item: never, always, or when the main window's alias
// check box is ticked.
#include <string>

#include "installer/ui/BootpackWindow.h"
#include "platform/installer/FolderItem.h"

namespace bootpack {

/// Makes the alias named fAliasName on the Desktop of the item fAliasTarget inside
/// fTargetFolder, when fDesktopAlias is 2, or 1 with AliasCheckBox ticked. An older alias of
/// that name is replaced. A message says that no alias was made, and why, for an alias name that
/// is no valid file name, a target path with a component that is none, a target or a Desktop
/// folder that is not there, and a file or folder of that name on the Desktop, which stays.
void CreateAlias(BootpackWindow& window);
/// Places on the desktop an alias named name of target: a symbolic link.
void RunMakeAliasScript(const ifw::TFolderItem& target, const ifw::TFolderItem& desktop,
                        const std::string& name);

}  // namespace bootpack

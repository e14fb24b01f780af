#include "installer/engine/DesktopAlias.h"

#include "installer/engine/InstallerConfiguration.h"
#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/Tools.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

static bool IsAliasWanted(BootpackWindow& window) {
  if (window.fDesktopAlias == 2) return true;
  return window.fDesktopAlias == 1 && window.AliasCheckBox().Value;
}

// The alias may go to its place on the desktop: nothing is there, or an older alias that it
// replaces. A file or folder of the user's own stays, and the installer says why it made none.
static bool IsPlaceForAlias(const ifw::TFolderItem& desktop, const std::string& name) {
  const auto place = desktop.Child(name);
  if (!place || !place->Exists() || place->IsAlias()) return true;
  ifw::MsgBox("Alias Not Created\n\n" + place->NativePath() +
              " already exists and is not an alias.");
  return false;
}

void RunMakeAliasScript(const ifw::TFolderItem& target, const ifw::TFolderItem& desktop,
                        const std::string& name) {
  ifw::MakeAlias(target, desktop, name);
}

void CreateAlias(BootpackWindow& window) {
  if (!IsAliasWanted(window)) return;
  if (!IsValidPathName(window.fAliasName)) return;
  if (!window.fAliasTarget.empty() && !IsValidRelativePath(window.fAliasTarget)) return;
  const std::string path = window.fTargetFolder + "/" + window.fAliasTarget;
  WaitTicks(60);
  const auto target = PosixPathToItem(path);
  const auto desktop = ifw::DesktopFolder();
  if (target && target->Exists() && desktop && desktop->IsDirectory() &&
      IsPlaceForAlias(*desktop, window.fAliasName))
    RunMakeAliasScript(*target, *desktop, window.fAliasName);
  WaitTicks(30);
}

}  // namespace bootpack

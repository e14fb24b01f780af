#include "installer/engine/DesktopAlias.h"

#include <optional>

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

const std::string kNotCreated = "Alias Not Created\n\n";

// The alias may go to its place on the desktop: nothing is there, or an older alias that it
// replaces. A file or folder of the user's own stays, and the installer says why it made none.
static bool IsPlaceForAlias(const ifw::TFolderItem& desktop, const std::string& name) {
  const auto place = desktop.Child(name);
  if (!place || !place->Exists() || place->IsAlias()) return true;
  ifw::MsgBox(kNotCreated + place->NativePath() + " already exists and is not an alias.");
  return false;
}

// Why the configured alias cannot be made at all; empty when its name and target can be used.
static std::string ConfiguredAliasRefusal(const BootpackWindow& window) {
  if (!IsValidPathName(window.fAliasName))
    return "The alias name \"" + window.fAliasName + "\" is no file name.";
  if (!window.fAliasTarget.empty() && !IsValidRelativePath(window.fAliasTarget))
    return "The alias target \"" + window.fAliasTarget + "\" is no path inside the installation.";
  return "";
}

// Both the item and the Desktop folder are there; else the installer says which is not, as the
// person who asked for the alias finds none.
static bool AliasEndsExist(const std::optional<ifw::TFolderItem>& target, const std::string& path,
                           const std::optional<ifw::TFolderItem>& desktop) {
  if (!target || !target->Exists()) {
    ifw::MsgBox(kNotCreated + path + " does not exist.");
    return false;
  }
  if (desktop && desktop->Exists() && !desktop->IsDirectory()) {
    ifw::MsgBox(kNotCreated + "The Desktop " + desktop->NativePath() + " is not a folder.");
    return false;
  }
  if (!desktop || !desktop->IsDirectory()) {
    ifw::MsgBox(kNotCreated + "The Desktop folder " + (desktop ? desktop->NativePath() + " " : "") +
                "does not exist.");
    return false;
  }
  return true;
}

void RunMakeAliasScript(const ifw::TFolderItem& target, const ifw::TFolderItem& desktop,
                        const std::string& name) {
  ifw::MakeAlias(target, desktop, name);
}

void CreateAlias(BootpackWindow& window) {
  if (!IsAliasWanted(window)) return;
  if (const std::string refusal = ConfiguredAliasRefusal(window); !refusal.empty()) {
    ifw::MsgBox(kNotCreated + refusal);
    return;
  }
  const std::string path = window.fTargetFolder + "/" + window.fAliasTarget;
  WaitTicks(60);
  const auto target = PosixPathToItem(path);
  const auto desktop = ifw::DesktopFolder();
  if (AliasEndsExist(target, path, desktop) && IsPlaceForAlias(*desktop, window.fAliasName))
    RunMakeAliasScript(*target, *desktop, window.fAliasName);
  WaitTicks(30);
}

}  // namespace bootpack

#include "installer/engine/InstallationPatches.h"

#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"
#include "platform/rtl/IOUtils.h"

namespace bootpack {

using ifw::App;

constexpr const char* kDeleteMarker = "*Delete*";

// The name with the first deletion marker (letter case ignored) taken out.
static std::string EffectiveName(const std::string& name) {
  const int at = FindInText(kDeleteMarker, name);
  if (at == 0) return name;
  return name.substr(0, static_cast<size_t>(at - 1)) +
         name.substr(static_cast<size_t>(at - 1) + std::string(kDeleteMarker).size());
}

// A target whose real path leaves the installation (a link in it leads out, to a folder of the
// user's own) is not touched: the patch fails there, after saying so.
static bool LeavesInstallation(const std::string& target, const std::string& destination) {
  if (LiesInsideFolder(target, destination)) return false;
  ifw::MsgBox("Patch Failed: " + target);
  return true;
}

// A file that cannot be copied is reported and left as it is.
static void ApplyPatchFile(const ifw::TFolderItem& item, bool marked, const std::string& target,
                           const std::string& destination) {
  if (marked && !FileExists(target)) return;
  if (LeavesInstallation(target, destination)) return;
  if (marked) {
    if (!FolderExists(target)) DeleteFileAtPath(target);
    return;
  }
  const std::string folder = FolderPartOfPath(target);
  if (!FolderExists(folder)) ForceFolderPath(folder);
  if (!CopyPatchItem(item.NativePath(), target)) ifw::MsgBox("Patch Failed: " + target);
}

// Deletes the folder a marker names, unless it lies outside the installation.
static void DeleteMarkedFolder(const std::string& target, const std::string& destination) {
  if (!FolderExists(target) || LeavesInstallation(target, destination)) return;
  DeleteFolderTree(target);
}

void ApplyPatchFolder(const std::optional<ifw::TFolderItem>& folder, const std::string& relative,
                      const std::string& destination) {
  if (!folder) return;
  for (int32_t i = 1; i <= folder->Count(); ++i) {
    const auto item = folder->TrueItem(i);
    if (!item) continue;
    const std::string name = EffectiveName(item->Name());
    const bool marked = name != item->Name();
    const std::string path = relative.empty() ? name : relative + "/" + name;
    const std::string target = destination + "/" + path;
    if (!IsValidPathName(name)) continue;
    if (item->IsDirectory()) {
      if (!marked) ApplyPatchFolder(item, path, destination);
      else DeleteMarkedFolder(target, destination);
    } else if (!name.starts_with('.') && item->Visible()) {
      ApplyPatchFile(*item, marked, target, destination);
    }
    App().DoEvents();
  }
}

bool ApplyInstallationPatch(const std::string& patchFolder, const std::string& destination) {
  if (!FolderExists(patchFolder)) {
    ifw::MsgBox("Patch Not Found\n\nPatch folder not created at specified location.");
    return false;
  }
  HideItem(patchFolder);
  ApplyPatchFolder(PosixPathToItem(patchFolder), "", destination);
  for (int attempt = 1; attempt <= kPatchDeleteAttempts && FolderExists(patchFolder); ++attempt) {
    OpenPermissions(patchFolder);
    DeleteFolderTree(patchFolder);
    if (FolderExists(patchFolder)) WaitSeconds(2);
    App().DoEvents();
  }
  if (FolderExists(patchFolder)) ifw::MsgBox("Could not delete " + patchFolder);
  return true;
}

}  // namespace bootpack

#pragma once
// In-process stand-ins for the macOS command-line tools the installer runs: archive expansion
// ("ditto -xk"), opening permissions ("chmod ugo+rwx"), ejecting a disc ("drutil tray eject")
// and making a desktop alias.
#include <string>
#include <vector>

#include "platform/installer/FolderItem.h"

namespace ifw {

/// How an expansion ended.
enum class TExpandOutcome {
  Expanded,  ///< every entry was written
  Damaged,  ///< no zip archive, or one that does not read whole
  Refused,  ///< an entry was refused
  WriteFailed,  ///< an entry could not be written
};
/// The outcome of an expansion and the entry it concerns (empty when none does).
struct TExpandResult {
  TExpandOutcome Outcome = TExpandOutcome::Damaged;
  std::string Entry;
  bool Expanded() const { return Outcome == TExpandOutcome::Expanded; }
};
/// Expands the zip archive into folder (created when missing), merging with what is there.
/// Refused entries: absolute names, names with a ".." component, anything that would be
/// written through a symbolic link; set-user-ID and set-group-ID bits are dropped, and the
/// "__MACOSX" metadata folder is skipped. Every other entry is written; the first write that
/// fails (a full disk) ends the expansion.
TExpandResult ExpandZipArchive(const TFolderItem& archive, const TFolderItem& folder);
/// Gives the owner read, write and execute access to the item about to be removed (not
/// recursive). A symbolic link is never changed (nor what it points at); false then, and when
/// the change fails.
bool OpenOwnerPermissions(const TFolderItem& item);
/// Ejects the internal optical drive's tray: there is none here, so the request is only
/// logged.
void EjectOpticalTray();
/// Makes an alias (a symbolic link) named name in folder that points at target, replacing an
/// item of that name that is not a folder. False for a name that is no valid file name, or
/// when the link cannot be made.
bool MakeAlias(const TFolderItem& target, const TFolderItem& folder, const std::string& name);
/// The tool requests logged so far (such as the eject), oldest first.
const std::vector<std::string>& ToolLog();

}  // namespace ifw

#pragma once
// The special folders and the running application's own file.
#include <optional>
#include <string>

#include "platform/installer/FolderItem.h"

namespace ifw {

/// The user's home folder: "$HOME" when absolute, else the home folder of the user's account.
std::optional<TFolderItem> HomeFolder();
/// The user's applications folder: "$HOME/Applications".
std::optional<TFolderItem> ApplicationsFolder();
/// The desktop: the XDG desktop folder ("$XDG_DESKTOP_DIR", else its line in
/// "$XDG_CONFIG_HOME/user-dirs.dirs" or "~/.config/user-dirs.dirs"), else "$HOME/Desktop".
std::optional<TFolderItem> DesktopFolder();
/// The temporary folder: "$TMPDIR" when absolute, else "/tmp".
std::optional<TFolderItem> TemporaryFolder();
/// The running program's executable file (as "/proc/self/exe" names it, unless overridden).
std::optional<TFolderItem> ExecutableFile();
/// The folder that holds the running application: the parent of the bundle ("<name>.app",
/// letter case ignored) around the executable, or the executable's own folder outside a bundle.
std::optional<TFolderItem> ApplicationFolder();
/// Makes ExecutableFile answer path (tests place a bundle layout); nullopt restores the truth.
void SetExecutablePathOverride(std::optional<std::string> path);

}  // namespace ifw

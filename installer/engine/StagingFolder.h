#pragma once
// The staging folder of one install: a hidden folder beside the destination
// (".<name>-install.XXXXXX") that takes the placed zip, its expansion and, while the new
// installation is put in place, the old one; and the staging folder of one choice or option
// archive ("<name>_Choice.XXXXXX", "<name>_Option.XXXXXX" beside the folder it merges into),
// which takes the archive's expansion. An install holds its staging folder locked and clears it
// at its end, a quit included; what a kill, a crash or a power cut left behind, a later run
// clears, putting back an old installation stranded there.
#include <functional>
#include <optional>
#include <string>

#include "platform/installer/FolderLock.h"

namespace bootpack {

/// One install's staging folder, locked while the object lives (where the folder's file system
/// takes no lock, unlocked: then no other run clears it either).
struct TStagingFolder {
  std::string Path;
  std::optional<ifw::TFolderLock> Lock;
};

/// What a staging folder stages, which gives its name: an install of the payload, or the
/// expansion of a choice's or an option's archive.
enum class TStagingKind { Install, Choice, Option };

/// A new, empty staging folder (mode 0700) in parent for kind into parent/name; nullopt when it
/// cannot be made.
std::optional<TStagingFolder> MakeStagingFolder(const std::string& parent, const std::string& name,
                                                TStagingKind kind);

/// Where the old installation waits in the staging folder while the new one is put in place.
std::string PreviousInstallation(const std::string& staging);

/// The renames that put a new installation in the place of an existing one: the old one moved
/// aside into the staging folder, the new one moved in, and, when that failed, the old one
/// moved back.
enum class TSwapStep { MoveAside, MoveIn, MoveBack };
/// Test hook: asked before each rename of the swap; false plays a failed rename. An empty hook
/// removes it.
using TSwapHook = std::function<bool(TSwapStep step)>;
void SetSwapHook(TSwapHook hook);

/// Puts the folder expanded at destination. An existing installation is moved aside into the
/// staging folder first and moved back when the new one cannot be put in place; an old one that
/// cannot come back stays in the staging folder. True when the new one is in place.
bool PutInPlace(const std::string& expanded, const std::string& destination,
                const std::string& staging);

/// Removes the staging folder of an install of destination. An old installation stranded in it
/// while no folder stands at destination is moved back there first; when that fails, the staging
/// folder stays with it. With an installation in place, the old one goes with the staging folder.
void ClearStagingFolder(const std::string& staging, const std::string& destination);

/// Clears the staging folders of kind that ended installs into parent/name left in parent:
/// folders of that naming only, never a link or a file of that name, and none that a running
/// install holds locked. An install's go by ClearStagingFolder; a choice's or an option's holds
/// only what its archive gave (a folder "previous" among it too) and goes whole.
void ClearLeftStaging(const std::string& parent, const std::string& name, TStagingKind kind);

}  // namespace bootpack

#pragma once
// Installation patches: the payload holds a folder named after the destination followed by
// "Patch", whose tree is merged into the existing installation. Files are added or replace the
// file of the same relative path; an item whose name holds "*Delete*" removes the item of the
// same relative path without the marker.
#include <optional>
#include <string>

#include "platform/installer/FolderItem.h"

namespace bootpack {

/// Tries made to delete the patch folder before the installer gives up and says so.
inline constexpr int kPatchDeleteAttempts = 10;

/// Merges the patch folder at patchFolder into destination and deletes the patch folder,
/// retrying kPatchDeleteAttempts times two seconds apart. False when there is no patch folder
/// ("Patch Not Found" is shown). A file that cannot be copied shows "Patch Failed: " and its
/// destination path; the merge goes on with the next item and the patch counts as installed, so
/// the install's later steps follow.
bool ApplyInstallationPatch(const std::string& patchFolder, const std::string& destination);
/// Merges folder, at relative path relative (empty for the patch folder itself) of the patch
/// tree, into destination. Names that are no valid file names, with the marker removed, are
/// skipped; so are files whose names begin with "." and invisible files. Nothing is written or
/// deleted whose real path (links resolved) leaves destination: "Patch Failed: " and the path
/// are shown instead.
void ApplyPatchFolder(const std::optional<ifw::TFolderItem>& folder, const std::string& relative,
                      const std::string& destination);

}  // namespace bootpack

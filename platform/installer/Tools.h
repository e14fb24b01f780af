#pragma once
// In-process stand-ins for the macOS command-line tools the installer runs: archive expansion
// ("ditto -xk"), opening permissions ("chmod ugo+rwx"), ejecting a disc ("drutil tray eject")
// and making a desktop alias.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/installer/FolderItem.h"

namespace ifw {

/// How an expansion ended.
enum class TExpandOutcome {
  Expanded,  ///< every entry was written
  Damaged,  ///< no zip archive, one that does not read whole, or an entry whose data
  ///< outgrows the size the archive declares for it
  Refused,  ///< an entry was refused
  NoSpace,  ///< the sizes the archive declares do not fit the free space of the folder's disk
  WriteFailed,  ///< an entry could not be written
};
/// The outcome of an expansion, the entry it concerns (empty when none does) and, for NoSpace,
/// the bytes the archive declares and those free on the disk.
struct TExpandResult {
  TExpandOutcome Outcome = TExpandOutcome::Damaged;
  std::string Entry;
  int64_t NeededBytes = 0;
  int64_t FreeBytes = 0;
  bool Expanded() const { return Outcome == TExpandOutcome::Expanded; }
};
/// What a zip archive's central directory declares.
struct TZipSurvey {
  /// Every entry's header and the archive's end read.
  bool Whole = false;
  /// The sizes the entries declare, added up (the "__MACOSX" metadata folder left out).
  int64_t DeclaredBytes = 0;
  /// The name of the first entry the expansion refuses (an empty name too); none when it refuses
  /// none.
  std::optional<std::string> RefusedEntry;
};
/// Reads the archive's central directory and every entry's header, without expanding anything.
TZipSurvey SurveyZipArchive(const TFolderItem& archive);
/// Bytes an unprivileged writer may still put on the disk that holds the item (or, when it does
/// not exist, its nearest existing folder); nullopt when that cannot be had.
std::optional<int64_t> FreeBytesAt(const TFolderItem& item);
/// Expands the zip archive into folder (created when missing), merging with what is there.
/// Nothing is written when an entry is refused, or when the sizes the archive declares do not
/// fit the free space of the folder's disk. Expanded are only regular files, folders and
/// symbolic links whose names are plain paths below the folder (not empty, not absolute, no
/// empty, "." or ".." component; a final "/" marks a folder) and whose
/// links stay inside the top folder of the archive that holds them (a relative target that
/// climbs with ".." only at its start and never above that folder); the "__MACOSX" metadata
/// folder is skipped. Names and link targets are the archive's bytes, also those it marks as
/// UTF-8 (which come in composed form). Items get the permissions the archive gives them less
/// the process's umask and less write access for group and others; set-user-ID and set-group-ID
/// bits are dropped.
/// The first entry that cannot be written (a full disk, a path through a link the archive made)
/// ends the expansion, and so does one whose data outgrows its declared size (Damaged), cut
/// off there.
TExpandResult ExpandZipArchive(const TFolderItem& archive, const TFolderItem& folder);
/// Gives the owner read, write and execute access to the item about to be removed (not
/// recursive). A symbolic link is never changed (nor what it points at); false then, and when
/// the change fails.
bool OpenOwnerPermissions(const TFolderItem& item);
/// Ejects the internal optical drive's tray: there is none here, so the request is only
/// logged.
void EjectOpticalTray();
/// Makes an alias (a symbolic link) named name in folder that points at target, replacing an
/// older alias of that name. False, with nothing changed, for a name that is no valid file name,
/// when a file or folder of that name is there, or when the link cannot be made.
bool MakeAlias(const TFolderItem& target, const TFolderItem& folder, const std::string& name);
/// The tool requests logged so far (such as the eject), oldest first.
const std::vector<std::string>& ToolLog();

}  // namespace ifw
